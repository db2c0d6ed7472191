#include "core/data/KeyedUpdate.h"

#include "core/data/Db.h"

#include <algorithm>

namespace velmora {

namespace {

// Bound values per statement: far below either backend's limit.
constexpr int kValuesPerStatement = 1000;

// Rows a statement carries: a few fixed sizes, so that any number of rows
// reuses the same handful of prepared statements.
size_t statementRows(size_t rows, size_t chunk)
{
    for (size_t size = 4; size < chunk; size *= 4)
        if (rows <= size)
            return size;
    return chunk;
}

QString chunkSql(const KeyedColumns& columns, int rows)
{
    QStringList casts{QStringLiteral("CAST(? AS INTEGER)")};
    QStringList sets;
    for (int c = 0; c < columns.valueColumns.size(); ++c) {
        casts << QStringLiteral("CAST(? AS %1)").arg(columns.valueType);
        // VALUES columns are column1, column2, … on both backends.
        sets << QStringLiteral("%1=v.column%2").arg(columns.valueColumns[c]).arg(c + 2);
    }
    const QString row = QLatin1Char('(') + casts.join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList rowList;
    for (int i = 0; i < rows; ++i)
        rowList << row;
    return QStringLiteral("UPDATE %1 SET %3 FROM (VALUES %4) AS v WHERE %1.%2=v.column1")
        .arg(columns.table, columns.keyColumn, sets.join(QLatin1Char(',')), rowList.join(QLatin1Char(',')));
}

} // namespace

void updateByKey(Db& db, const KeyedColumns& columns, const std::vector<KeyedRow>& rows)
{
    const qsizetype width = columns.valueColumns.size() + 1;
    const size_t chunk = std::max<size_t>(1, kValuesPerStatement / size_t(width));
    for (size_t start = 0; start < rows.size(); start += chunk) {
        const size_t end = std::min(rows.size(), start + chunk);
        const size_t size = statementRows(end - start, chunk);
        Params params;
        params.reserve(qsizetype(size) * width);
        for (size_t i = start; i < end; ++i)
            params << rows[i].key << rows[i].values;
        // Padding rows have a NULL key, which matches no row.
        while (params.size() < qsizetype(size) * width)
            params << QVariant();
        db.exec(chunkSql(columns, int(size)), params);
    }
}

} // namespace velmora
