/*
 * Works out the columns of a SELECT without fetching its rows. It runs the query wrapped so that
 * it returns none, reads the field names and driver types, and renames each field to the schema's
 * spelling. For columns of the target table, the kind comes from the schema and the column is
 * marked writable. heldValue then evens out dates in fetched rows, and findColumn and
 * columnIndexOf give the case-insensitive lookups that the records code relies on.
 */
#include "core/records/RecordColumns.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/data/Schema.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velmora {

namespace {

FieldKind kindOf(ColType type)
{
    switch (type) {
    case ColType::Bit:
        return FieldKind::YesNo;
    case ColType::DateTime:
        return FieldKind::Date;
    case ColType::Text:
        return FieldKind::Text;
    // Any column type not listed here reads as a number.
    default:
        return FieldKind::Number;
    }
}

// PostgreSQL hands back folded names; the schema's spelling keeps windows
// and saved layouts the same on both backends.
QString schemaSpelling(const QString& name)
{
    // The first table in schemaTables that defines the name gives its spelling; a name no table
    // knows keeps the driver's spelling.
    for (const TableDef& t : schemaTables())
        if (const ColumnDef* c = findColumn(t, name))
            return c->name;
    return name;
}

// Row carries values only, so the field types are read from the driver's
// record of the query run for no rows.
QSqlRecord emptyResult(Db& db, const QString& sql, int paramCount)
{
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    // Wrapping the query as a derived table with LIMIT 0 keeps its own columns while returning no
    // rows; the derived table needs its alias to be valid SQL.
    bool ok = q.prepare(QStringLiteral("SELECT * FROM (%1) velmora_columns LIMIT 0").arg(sql));
    if (ok) {
        // Types do not depend on the values.
        for (int i = 0; i < paramCount; ++i)
            q.bindValue(i, QVariant());
        ok = q.exec();
    }
    if (!ok)
        throw Error(messages::statementFailed(q.lastError().text()),
                    QStringLiteral("提示"), sql);
    const QSqlRecord record = q.record();
    // The record was already taken into a local value, so finishing the query here releases the
    // statement without losing the field list.
    q.finish();
    return record;
}

} // namespace

QVariant heldValue(const RecordColumn& column, const Row& row)
{
    const QVariant v = row.value(column.name);
    if (column.kind == FieldKind::Date && !v.isNull()) {
        // dateTime is tried whatever form the backend returned; when it gives no valid date, the
        // raw value is returned as it was.
        const QDateTime when = row.dateTime(column.name);
        if (when.isValid())
            return when;
    }
    return v;
}

const ColumnDef* findColumn(const TableDef& table, const QString& name)
{
    for (const ColumnDef& c : table.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

int columnIndexOf(const std::vector<RecordColumn>& columns, const QString& name)
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

std::vector<RecordColumn> queryColumns(Db& db, const QString& sql, int paramCount,
                                       const TableDef* target)
{
    const QSqlRecord record = emptyResult(db, sql, paramCount);
    std::vector<RecordColumn> columns;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = schemaSpelling(record.fieldName(i));
        // Names are compared after respelling and ignoring case, so "Name" and "name" coming from
        // a join give one column, the first one.
        if (columnIndexOf(columns, name) >= 0)
            continue;
        const ColumnDef* own = target ? findColumn(*target, name) : nullptr;
        RecordColumn column;
        column.name = name;
        column.kind = own ? kindOf(own->type) : fieldKindOf(record.field(i).metaType());
        // Only columns found in the target table are written back; joined or computed columns stay
        // read-only.
        column.writable = own != nullptr;
        columns.push_back(column);
    }
    return columns;
}

} // namespace velmora
