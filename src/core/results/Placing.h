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
    QString exactTime; // the row's exact time (NULL for none), or empty where rows have none
};

// Writes StortNO of every row of the group in one statement: a competing row
// is placed from its Record (the best mark is 1, equal marks share the
// better place and the next number is skipped: 1, 1, 3); every other row,
// and a competing row whose mark is empty, gets no place (""). Equal marks
// that all have an exact time are placed by it instead (10.111 before
// 10.115, both printed 10.12); when one of them has none, they share.
void writePlaces(Db& db, const PlacingScope& scope, Direction direction);

// The placing rule's parts, for a statement that reads places instead of
// writing them. placingColumns gives a row of a table holding Record its
// OrderKey and whether it is Placed, given the condition for competing, and
// its Exact time when exactTime names it; placeSql is the place ("" for
// none) over rows that carry those columns, ranked within the partition
// (columns, or empty for all rows), by the exact times when withExact.
QString placingColumns(const Dialect& dialect, const QString& competing, const QString& exactTime = {});
QString placeSql(const QString& partition, Direction direction, bool withExact = false);

} // namespace velmora
