#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace velmora {

class Db;

// Writes some columns of many rows, each row by its integer key, with a few
// statements instead of one per row. Table and column names come from the
// caller's code; valueType is the SQL type every value is cast to
// ("DOUBLE PRECISION", "VARCHAR(50)"). Runs in the caller's transaction.
struct KeyedColumns {
    QString table;
    QString keyColumn;
    QStringList valueColumns;
    QString valueType;
};

struct KeyedRow {
    int key = 0;
    QVariantList values; // one per value column, in their order
};

void updateByKey(Db& db, const KeyedColumns& columns, const std::vector<KeyedRow>& rows);

} // namespace velmora
