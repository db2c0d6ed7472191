#include "results/KeyedUpdate.h"

#include "data/Db.h"

#include <QStringList>

#include <algorithm>

namespace velmora {

namespace {

// Rows per statement: far below either backend's limit on bound values.
constexpr int kChunk = 500;

QString chunkSql(const KeyedColumn& column, int rows)
{
    const QString row = QStringLiteral("(CAST(? AS INTEGER),CAST(? AS %1))").arg(column.valueType);
    QStringList rowList;
    for (int i = 0; i < rows; ++i)
        rowList << row;
    // VALUES columns are column1, column2 on both backends.
    return QStringLiteral("UPDATE %1 SET %3=v.column2 FROM (VALUES %4) AS v WHERE %1.%2=v.column1")
        .arg(column.table, column.keyColumn, column.valueColumn, rowList.join(QLatin1Char(',')));
}

} // namespace

void updateByKey(Db& db, const KeyedColumn& column,
                 const std::vector<std::pair<int, QVariant>>& values)
{
    for (size_t start = 0; start < values.size(); start += kChunk) {
        const size_t end = std::min(values.size(), start + kChunk);
        Params params;
        for (size_t i = start; i < end; ++i)
            params << values[i].first << values[i].second;
        db.exec(chunkSql(column, int(end - start)), params);
    }
}

} // namespace velmora
