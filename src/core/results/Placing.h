#pragma once

#include "core/data/Db.h"
#include "core/marks/Direction.h"

#include <QString>

namespace velmora {

// Rows of a result table to rank: the table, its key, the rows whose places
// are written (a condition with its bound values) and, among them, the ones
// that compete. Names and conditions are fixed by the caller's code.
struct PlacingScope {
    QString table;
    QString keyColumn;
    QString group;
    Params groupParams;
    QString competing;
    Params competingParams;
};

// Writes StortNO of every row of the group in one statement: a competing row
// is placed from its Record (the best mark is 1, equal marks share the
// better place and the next number is skipped: 1, 1, 3); every other row,
// and a competing row whose mark is empty, gets no place ("").
void writePlaces(Db& db, const PlacingScope& scope, Direction direction);

// The placing rule's parts, for a statement that reads places instead of
// writing them. placingColumns gives a row of a table holding Record its
// OrderKey and whether it is Placed, given the condition for competing;
// placeSql is the place ("" for none) over rows that carry those two
// columns, ranked within the partition (columns, or empty for all rows).
QString placingColumns(const Dialect& dialect, const QString& competing);
QString placeSql(const QString& partition, Direction direction);

} // namespace velmora
