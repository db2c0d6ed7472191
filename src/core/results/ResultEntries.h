#pragma once

#include "core/data/Db.h"

namespace velmora {

// The places of the event held by more than one entry, as "/" followed by
// each such place and "/" ("/3/5/"); just "/" when there is no tie.
QString tiedPlaces(Db& db, int eventId);

} // namespace velmora
