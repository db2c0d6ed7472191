#pragma once

#include "core/data/Db.h"
#include "core/marks/Direction.h"

#include <QString>

namespace velmora {

// Rows of a result table to rank: the table, its key, and which rows compete
// (a condition with its bound values). Names are fixed by the caller's code.
struct PlacingScope {
    QString table;
    QString keyColumn;
    QString where;
    Params params;
};

// Writes StortNO of the competing rows from their Record in one statement:
// the best mark is 1, equal marks share the better place and the next number
// is skipped (1, 1, 3); a row whose mark is empty gets no place. Places of
// the other rows are left as they are. Returns the number of rows placed.
int writePlaces(Db& db, const PlacingScope& scope, Direction direction);

} // namespace velmora
