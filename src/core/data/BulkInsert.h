#pragma once

#include "core/data/ColumnWrites.h"
#include "core/data/RecordTarget.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace velmora {

class Db;

// A column every row of an insert gives the same whole number, from the
// caller's code: written into the statement, not bound with each row.
struct FixedColumn {
    QString column;
    int value = 0;
};
using FixedColumns = std::vector<FixedColumn>;

// Appends many rows to one table with a few statements instead of one per
// row: full chunks of rowsPerInsert rows go as one multi-row INSERT, the
// rest in halving parts (64, 32, … 1 rows), so a table needs only a few
// statement texts. Table and column names come from the caller's code;
// every value of the rows is bound, and each fixed column takes its value
// in every row. Runs in the caller's transaction. The rows' values are moved
// into the statements.
void insertRows(Db& db, const QString& table, const QStringList& columns, std::vector<QVariantList> rows,
                const FixedColumns& fixed = {});

// The rows one full INSERT of insertRows carries for that many bound
// columns; rows handed over in batches go best in multiples of it.
int rowsPerInsert(qsizetype columnCount);

// Rows of a keyed table, new under keys allocated as one block; every row
// names the same columns, in the same order. Returns the keys in row order.
QList<int> insertKeyedRows(Db& db, const RecordTarget& table, const std::vector<ColumnValues>& rows);

} // namespace velmora
