#pragma once

#include "core/data/Db.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace velmora {

// One column a command writes, with its value. Column and table names come
// from the caller's code; values are bound parameters.
struct ColumnValue {
    QString column;
    QVariant value;
};
using ColumnValues = QList<ColumnValue>;

// A number that may be missing, NULL then.
inline QVariant orNull(const std::optional<int>& n)
{
    return n ? QVariant(*n) : QVariant();
}

// INSERT INTO table (columns) VALUES (values).
void insertColumns(Db& db, const QString& table, const ColumnValues& columns);
// UPDATE table SET columns WHERE condition; returns the rows changed.
int updateColumns(Db& db, const QString& table, const ColumnValues& columns, const QString& condition,
                  const Params& conditionParams);

} // namespace velmora
