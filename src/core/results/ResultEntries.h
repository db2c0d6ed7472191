#pragma once

#include "data/Db.h"

namespace velmora {

// The entries of a meet event as the results window lists them: every
// GameUnit column with the athlete's PlayerNO and the unit's ShortName;
// valid entries first, then by place, heat and lane as numbers.
Rows resultEntries(Db& db, int meetId, int eventId);

} // namespace velmora
