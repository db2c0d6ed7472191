#pragma once

#include "core/data/Db.h"
#include "core/records/RecordSource.h"
#include "core/setup/EntriesList.h"

namespace velmora {

// The entries of a meet event as the results window lists them: every
// GameUnit column with the athlete's PlayerNO and the unit's ShortName;
// valid entries first, then by place, heat and lane as numbers.
ListQuery resultEntriesQuery(int meetId, int eventId);
// The results window: that list, its marks written into GameUnit.
RecordSource resultEntriesSource(int meetId, int eventId);
Rows resultEntries(Db& db, int meetId, int eventId);

// The places of the event held by more than one entry, as "/" followed by
// each such place and "/" ("/3/5/"); just "/" when there is no tie.
QString tiedPlaces(Db& db, int eventId);

} // namespace velmora
