#pragma once

#include "core/Error.h"

#include <QHash>
#include <QList>
#include <QVariant>

namespace velmora {

// A column this window changed that another workstation changed too since
// the window read the row.
struct ColumnConflict {
    QString column;
    QString caption; // as the operator knows the column; empty: its name
    QVariant theirs; // stored now
    QVariant mine;   // typed here
};

// Refuses a save that would silently overwrite another workstation's change;
// the operator reads both values and chooses.
class RowConflict : public Error {
public:
    explicit RowConflict(const QList<ColumnConflict>& columns);

    const QList<ColumnConflict>& columns() const { return columns_; }
    // The same conflict told with the columns' captions (by column name,
    // any letter case) where given.
    RowConflict namedBy(const QHash<QString, QString>& captions) const;

private:
    QList<ColumnConflict> columns_;
};

} // namespace velmora
