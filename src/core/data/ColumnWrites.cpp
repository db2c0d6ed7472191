/*
 * Writes single rows of keyed tables from column-value lists. The INSERT and UPDATE texts take
 * their names from code and bind values in the same order as their marks. Each write first checks
 * its text values against the schema's column widths. insertRow takes a key from Ids before
 * inserting. updateRow limits the update to the key plus any scope columns and turns zero updated
 * rows into an error.
 */
#include "core/data/ColumnWrites.h"

#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/data/Schema.h"
#include "core/data/TextFits.h"

#include <QStringList>

namespace velmora {

namespace {

// Every text is held to its column's width on both backends: PostgreSQL
// would refuse a longer one where SQLite stores it whole. Commands check the
// fields the operator knows by name first; this catches the rest.
void requireColumnsFit(const QString& table, const ColumnValues& columns)
{
    const TableDef& def = schemaTable(table);
    QList<ColumnText> texts;
    for (const ColumnValue& c : columns) {
        // Only values held as QString are checked, and only against columns the schema declares as
        // Text, matched by name without regard to case.
        if (c.value.metaType().id() != QMetaType::QString)
            continue;
        for (const ColumnDef& d : def.columns)
            if (d.type == ColType::Text && d.name.compare(c.column, Qt::CaseInsensitive) == 0)
                texts.append({c.column, c.value.toString(), QStringLiteral("字段“%1”").arg(c.column)});
    }
    requireFits(table, texts);
}

void insertColumns(Db& db, const QString& table, const ColumnValues& columns)
{
    requireColumnsFit(table, columns);
    QStringList names;
    QStringList marks;
    Params params;
    for (const ColumnValue& c : columns) {
        names << c.column;
        marks << QStringLiteral("?");
        params << c.value;
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            params);
}

int updateColumns(Db& db, const QString& table, const ColumnValues& columns, const QString& condition,
                  const Params& conditionParams)
{
    requireColumnsFit(table, columns);
    QStringList sets;
    Params params;
    for (const ColumnValue& c : columns) {
        sets << c.column + QStringLiteral("=?");
        params << c.value;
    }
    // The SET values come first, then the condition's values, matching the order of the marks in
    // the text; updateRow reads a zero result as no matching row.
    return db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QLatin1Char(',')), condition),
                   params + conditionParams);
}

} // namespace

int insertRow(Db& db, const RecordTarget& table, const ColumnValues& columns)
{
    const int key = Ids::allocate(db, table.keyMark);
    insertRow(db, table, key, columns);
    return key;
}

void insertRow(Db& db, const RecordTarget& table, int key, const ColumnValues& columns)
{
    // The key goes first in the column list and is bound like the other values.
    insertColumns(db, table.table, ColumnValues{{table.keyColumn, key}} + columns);
}

void updateRow(Db& db, const RecordTarget& table, int key, const ColumnValues& columns,
               const QString& missing, const ColumnValues& scope)
{
    // A scope of one column c gives "K=? AND c=?", with K the key column, bound to the key and
    // then to c's value.
    QStringList condition{table.keyColumn + QStringLiteral("=?")};
    Params params{key};
    for (const ColumnValue& c : scope) {
        condition << c.column + QStringLiteral("=?");
        params << c.value;
    }
    if (updateColumns(db, table.table, columns, condition.join(QStringLiteral(" AND ")), params) == 0)
        throw Error(missing);
}

} // namespace velmora
