#pragma once

#include <QList>

namespace velmora {

class Db;

// "产生分项": gives every entry of the combined event one component result
// row (mark 'K') per component definition it lacks (matched by OrderIndex),
// in one transaction: the definition's name, unit, mask, kind, scoring key
// and order, its empty-mark template as the mark, the entry's heat and lane,
// no flags, no points, no place. Rows already there stay untouched. Returns
// the keys created, by component order and then entry. Refuses an event that
// is not a combined event.
QList<int> generateComponents(Db& db, int eventId);

} // namespace velmora
