#pragma once

#include "core/data/Db.h"
#include "core/setup/EntriesList.h"

#include <QString>

namespace velmora {

// The combined-event tab's rows: each component result of the event with
// its entry's SchoolID, PlayerID, UnitName, the unit's ShortName and the
// athlete's PlayerNO; only the chosen component's rows when one is given.
// Ordered by component, flags, then place, heat and lane as numbers, unit
// and name.
ListQuery componentResultsQuery(int eventId, const QString& component = {});
Rows componentResults(Db& db, int eventId, const QString& component = {});

} // namespace velmora
