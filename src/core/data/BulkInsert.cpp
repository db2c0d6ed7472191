/*
 * Turns many rows into a few multi-row INSERT statements. rowsPerInsert sizes a full chunk from
 * the bound column count. insertSql writes the text for a given row count. insertRows sends the
 * full chunks first, then a halving tail. insertKeyedRows first allocates one block of keys and
 * puts a key at the front of each row.
 */
#include "core/data/BulkInsert.h"

#include "core/data/BindMarks.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"

#include <algorithm>
#include <bit>

namespace velmora {

namespace {

// Rows per multi-row statement, kept well under both backends' limits on
// bound values for the widest table.
constexpr int kRowsPerStatement = 100;

QString insertSql(const QString& table, const QStringList& columns, const FixedColumns& fixed, int rowCount)
{
    QStringList names = columns;
    // Only the named columns are bound; fixed columns follow them in each tuple as number literals
    // and add nothing to the bound count.
    QString oneRow = QStringLiteral("(") + bindMarks(columns.size());
    for (const FixedColumn& f : fixed) {
        names << f.column;
        oneRow += QLatin1Char(',') + QString::number(f.value);
    }
    oneRow += QLatin1Char(')');
    QStringList values;
    for (int i = 0; i < rowCount; ++i)
        values << oneRow;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, names.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
}

} // namespace

int rowsPerInsert(qsizetype columnCount)
{
    // This caps a statement at about 2000 bound values. With 30 columns it gives 2000/30 = 66
    // rows; 10 columns would give 200 and are capped at 100; more than 2000 columns still give 1.
    return std::max(1, std::min(kRowsPerStatement, int(2000 / std::max<qsizetype>(1, columnCount))));
}

void insertRows(Db& db, const QString& table, const QStringList& columns, std::vector<QVariantList> rows,
                const FixedColumns& fixed)
{
    // next counts the rows already sent; insert moves each row's values into params, so a row is
    // emptied once it is sent.
    std::size_t next = 0;
    const auto insert = [&](const QString& sql, std::size_t count) {
        Params params;
        params.reserve(qsizetype(count) * columns.size());
        for (std::size_t i = 0; i < count; ++i)
            params += std::move(rows[next + i]);
        db.exec(sql, params);
        next += count;
    };
    const auto chunk = std::size_t(rowsPerInsert(columns.size()));
    const QString chunkSql = insertSql(table, columns, fixed, int(chunk));
    // Full chunks reuse one statement text. With 250 rows of few columns, two chunks of 100 go
    // here, and the 50 left then go as 32, 16 and 2, skipping 8 and 4.
    while (rows.size() - next >= chunk)
        insert(chunkSql, chunk);
    // The rest in halving parts, so a short tail costs a few statements, not one per row.
    for (std::size_t part = std::bit_floor(chunk); next < rows.size(); part /= 2)
        if (rows.size() - next >= part)
            insert(insertSql(table, columns, fixed, int(part)), part);
}

QList<int> insertKeyedRows(Db& db, const RecordTarget& table, const std::vector<ColumnValues>& rows)
{
    if (rows.empty())
        return {};
    // rows.front() names the columns for every row, with the key column placed first.
    const QList<int> keys = Ids::allocateKeys(db, table.keyMark, int(rows.size()));
    QStringList columns{table.keyColumn};
    for (const ColumnValue& c : rows.front())
        columns << c.column;
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QVariantList row{keys[int(i)]};
        for (const ColumnValue& c : rows[i])
            row << c.value;
        values.push_back(std::move(row));
    }
    insertRows(db, table.table, columns, std::move(values));
    return keys;
}

} // namespace velmora
