#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace velmora {

class Db;

// Writes one column of many rows, each by its integer key, with a few
// statements instead of one per row. Table and column names come from the
// caller's code; valueType is the SQL type the values are cast to
// ("DOUBLE PRECISION", "VARCHAR(50)"). Runs in the caller's transaction.
struct KeyedColumn {
    QString table;
    QString keyColumn;
    QString valueColumn;
    QString valueType;
};

void updateByKey(Db& db, const KeyedColumn& column,
                 const std::vector<std::pair<int, QVariant>>& values);

} // namespace velmora
