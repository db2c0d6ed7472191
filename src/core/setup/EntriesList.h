#pragma once

#include "core/data/Db.h"
#include "core/data/ListQuery.h"
#include "core/records/RecordSource.h"

#include <QString>
#include <QStringList>

namespace velmora {

// The meet's events as the entries window lists them: by display order,
// category, age group, sex and name.
ListQuery entryEventsQuery(int meetId);

// The entries of one event with the athlete's number and the unit's short
// name, by heat and then lane, both compared as numbers (an empty heat
// counts as 0 and lists first); equal places keep the order of entry.
ListQuery entriesQuery(int meetId, int eventId);
// The entries window: that list, its rows in GameUnit (keys come with the
// entry's own save).
RecordSource entriesSource(int meetId, int eventId);
Rows listEntries(Db& db, int meetId, int eventId);

} // namespace velmora
