#include "core/results/Placing.h"

#include "core/marks/MarkCompare.h"
#include "core/results/MarkConditions.h"

namespace velmora {

void writePlaces(Db& db, const PlacingScope& scope, Direction direction)
{
    // RANK() over the mark's order key is the ranking rule: ties are equal
    // keys. The rows not placed form a partition of their own and get no
    // place. A row whose place stays as it was is not written again, so
    // ranking anew after a few marks changed writes only the places that moved.
    // The group is named again for the rows written, so that PostgreSQL finds
    // them through its index rather than reading the whole table to join them.
    const QString sql =
        QStringLiteral("UPDATE %1 SET StortNO=r.Place "
                       "FROM (SELECT RankedKey, COALESCE(CAST(CASE WHEN Placed=1 THEN RANK() OVER "
                       "(PARTITION BY Placed ORDER BY OrderKey%3) END AS VARCHAR(10)),'') AS Place "
                       "FROM (SELECT %2 AS RankedKey, %4 AS OrderKey, "
                       "CASE WHEN (%5) AND %6 THEN 1 ELSE 0 END AS Placed FROM %1 WHERE %7) g) r "
                       "WHERE %7 AND %1.%2=r.RankedKey AND %1.StortNO IS DISTINCT FROM r.Place")
            .arg(scope.table, scope.keyColumn, rankingSuffix(direction),
                 markOrderSql(QStringLiteral("Record")), scope.competing,
                 markHasDigitSql(QStringLiteral("Record")), scope.group);
    db.exec(sql, scope.competingParams + scope.groupParams + scope.groupParams);
}

} // namespace velmora
