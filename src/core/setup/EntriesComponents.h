#pragma once

#include <QList>

namespace velmora {

class Db;

// One component result row (mark 'K') for each component of the combined
// event, in component order, for the entry: the component's name, unit,
// mask, kind, scoring key and order; empty mark, place, heat and lane; no
// flags, no points. Returns the keys created. Runs in the caller's
// transaction.
QList<int> createComponentResults(Db& db, int entryId, int eventId);

} // namespace velmora
