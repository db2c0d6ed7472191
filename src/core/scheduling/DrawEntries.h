#pragma once

#include "core/data/Row.h"

#include <QStringList>

namespace velmora {

class Db;

// The columns listDrawnEntries() returns, in order.
const QStringList& drawnEntryColumns();

// The event's entries by heat and then lane, both compared as numbers (an
// entry not yet drawn counts as heat 0 and lists first), then in order of
// entry.
Rows listDrawnEntries(Db& db, int eventId);

} // namespace velmora
