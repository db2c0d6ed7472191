#pragma once

#include "core/data/Db.h"
#include "core/data/RecordTarget.h"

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

// Text present but empty: '' in the row, where a null QString would bind NULL.
inline QVariant emptyText()
{
    return QVariant(QStringLiteral(""));
}

// A number that may be missing, NULL then.
inline QVariant orNull(const std::optional<int>& n)
{
    return n ? QVariant(*n) : QVariant();
}

// Appends the column when the value is set: a command writes only what its
// draft changes.
template <typename T>
void addIfSet(ColumnValues& columns, const QString& column, const std::optional<T>& value)
{
    if (value)
        columns.append({column, QVariant::fromValue(*value)});
}

// One row of a keyed table, new under a freshly allocated key; returns the
// key. The overload taking a key is for rows whose values need it first.
int insertRow(Db& db, const RecordTarget& table, const ColumnValues& columns);
void insertRow(Db& db, const RecordTarget& table, int key, const ColumnValues& columns);
// The row with this key (and the scope's values, when given) takes the
// columns; throws `missing` when there is no such row.
void updateRow(Db& db, const RecordTarget& table, int key, const ColumnValues& columns,
               const QString& missing, const ColumnValues& scope = {});

} // namespace velmora
