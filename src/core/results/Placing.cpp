#include "core/results/Placing.h"

#include "core/marks/MarkCompare.h"
#include "core/results/MarkConditions.h"

namespace velmora {

int writePlaces(Db& db, const PlacingScope& scope, Direction direction)
{
    // RANK() over the mark's order key is the ranking rule: ties are equal keys.
    const QString sql =
        QStringLiteral("UPDATE %1 SET StortNO=CAST(r.Place AS VARCHAR(10)) "
                       "FROM (SELECT %2 AS RankedKey, RANK() OVER (ORDER BY %3%4) AS Place "
                       "FROM %1 WHERE %5 AND %6) r "
                       "WHERE %1.%2=r.RankedKey")
            .arg(scope.table, scope.keyColumn, markOrderSql(QStringLiteral("Record")),
                 rankingSuffix(direction), scope.where,
                 markHasDigitSql(QStringLiteral("Record")));
    return db.exec(sql, scope.params);
}

} // namespace velmora
