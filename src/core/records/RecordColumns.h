#pragma once

#include "core/data/Row.h"
#include "core/query/FieldKind.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace velmora {

class Db;
struct ColumnDef;
struct TableDef;

struct RecordColumn {
    QString name;          // spelled as in the schema when the schema knows it
    FieldKind kind = FieldKind::Text;
    bool writable = false; // a column of the target table
    bool local = false;    // exists only in the window (a tick column)
    QVariant initial;      // a local column's value after each open
};

// Position of name among columns, ignoring case; -1 when absent.
int columnIndexOf(const std::vector<RecordColumn>& columns, const QString& name);

// The column's value in row as a record set holds it: a date as a
// QDateTime whichever form the backend stores it in.
QVariant heldValue(const RecordColumn& column, const Row& row);

// The columns of a SELECT, also when it returns no rows. Kinds of the target
// table's columns come from the schema (bits are yes/no, date-times dates on
// both backends), the others from the driver's type. A repeated name is kept
// once. paramCount: the number of "?" placeholders in sql.
std::vector<RecordColumn> queryColumns(Db& db, const QString& sql, int paramCount,
                                       const TableDef* target);

const ColumnDef* findColumn(const TableDef& table, const QString& name);

} // namespace velmora
