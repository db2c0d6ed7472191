#include "core/results/Placing.h"

#include "core/data/Dialect.h"
#include "core/marks/MarkCompare.h"

namespace velmora {

QString placingColumns(const Dialect& dialect, const QString& competing)
{
    // A mark without a digit is empty (isEmptyMark) and takes no place.
    return QStringLiteral("%1 AS OrderKey, CASE WHEN (%2) AND %3 THEN 1 ELSE 0 END AS Placed")
        .arg(markOrderSql(QStringLiteral("Record")), competing, dialect.containsDigit(QStringLiteral("Record")));
}

QString placeSql(const QString& partition, Direction direction)
{
    // RANK() over the mark's order key is the ranking rule: ties are equal
    // keys. The rows not placed form a partition of their own and get no place.
    return QStringLiteral("COALESCE(CAST(CASE WHEN Placed=1 THEN RANK() OVER "
                          "(PARTITION BY %1Placed ORDER BY OrderKey%2) END AS VARCHAR(10)),'')")
        .arg(partition.isEmpty() ? QString() : partition + QStringLiteral(", "), rankingSuffix(direction));
}

void writePlaces(Db& db, const PlacingScope& scope, Direction direction)
{
    // A row whose place stays as it was is not written again, so ranking
    // anew after a few marks changed writes only the places that moved.
    // The group is named again for the rows written, so that PostgreSQL finds
    // them through its index rather than reading the whole table to join them.
    const QString sql = QStringLiteral("UPDATE %1 SET StortNO=r.Place "
                                       "FROM (SELECT RankedKey, %3 AS Place "
                                       "FROM (SELECT %2 AS RankedKey, %4 FROM %1 WHERE %5) g) r "
                                       "WHERE %5 AND %1.%2=r.RankedKey AND %1.StortNO IS DISTINCT FROM r.Place")
                            .arg(scope.table, scope.keyColumn, placeSql(QString(), direction),
                                 placingColumns(db.dialect(), scope.competing), scope.group);
    db.exec(sql, scope.competingParams + scope.groupParams + scope.groupParams);
}

} // namespace velmora
