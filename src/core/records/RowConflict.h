#pragma once

#include "core/Error.h"

#include <QList>
#include <QVariant>

namespace velmora {

// A column this window changed that another workstation changed too since
// the window read the row.
struct ColumnConflict {
    QString column;
    QVariant theirs; // stored now
    QVariant mine;   // typed here
};

// Refuses a save that would silently overwrite another workstation's change;
// the operator reads both values and chooses.
class RowConflict : public Error {
public:
    explicit RowConflict(const QList<ColumnConflict>& columns);

    const QList<ColumnConflict>& columns() const { return columns_; }

private:
    QList<ColumnConflict> columns_;
};

} // namespace velmora
