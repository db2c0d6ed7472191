#include "core/data/ColumnWrites.h"

#include <QStringList>

namespace velmora {

void insertColumns(Db& db, const QString& table, const ColumnValues& columns)
{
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
    QStringList sets;
    Params params;
    for (const ColumnValue& c : columns) {
        sets << c.column + QStringLiteral("=?");
        params << c.value;
    }
    return db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QLatin1Char(',')), condition),
                   params + conditionParams);
}

} // namespace velmora
