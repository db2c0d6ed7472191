#pragma once

#include <QString>
#include <QtGlobal>

namespace velmora {

// One row of a query read in turn (Db::forEach): its values are found by
// their position in the query's column list and read as Row reads them, so
// NULL reads as empty text, 0 or false.
class RowCursor {
public:
    virtual ~RowCursor() = default;
    virtual QString text(int column) const = 0;
    virtual double number(int column) const = 0;
    virtual bool flag(int column) const = 0;
    int whole(int column) const { return qRound(number(column)); }
};

} // namespace velmora
