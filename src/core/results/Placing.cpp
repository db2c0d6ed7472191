#include "core/results/Placing.h"

#include "core/data/Dialect.h"
#include "core/marks/MarkCompare.h"

namespace velmora {

QString placingColumns(const Dialect& dialect, const QString& competing, const QString& exactTime)
{
    // A mark without a digit is empty (isEmptyMark) and takes no place.
    QString columns = QStringLiteral("%1 AS OrderKey, CASE WHEN (%2) AND %3 THEN 1 ELSE 0 END AS Placed")
                          .arg(markOrderSql(QStringLiteral("Record")), competing,
                               dialect.containsDigit(QStringLiteral("Record")));
    if (!exactTime.isEmpty())
        columns += QStringLiteral(", %1 AS Exact").arg(exactTime);
    return columns;
}

QString placeSql(const QString& partition, Direction direction, bool withExact)
{
    // RANK() over the mark's order key is the ranking rule: ties are equal
    // keys. The rows not placed form a partition of their own and get no place.
    const QString within = partition.isEmpty() ? QString() : partition + QStringLiteral(", ");
    const QString suffix = rankingSuffix(direction);
    QString place = QStringLiteral("RANK() OVER (PARTITION BY %1Placed ORDER BY OrderKey%2)").arg(within, suffix);
    // Within a tie whose rows all have an exact time, those times part it:
    // a row moves down by the number of tied rows ahead of it.
    if (withExact)
        place += QStringLiteral(" + CASE WHEN COUNT(Exact) OVER (PARTITION BY %1Placed, OrderKey) "
                                "= COUNT(*) OVER (PARTITION BY %1Placed, OrderKey) "
                                "THEN RANK() OVER (PARTITION BY %1Placed, OrderKey ORDER BY Exact%2) - 1 ELSE 0 END")
                     .arg(within, suffix);
    return QStringLiteral("COALESCE(CAST(CASE WHEN Placed=1 THEN %1 END AS VARCHAR(10)),'')").arg(place);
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
                            .arg(scope.table, scope.keyColumn,
                                 placeSql(QString(), direction, !scope.exactTime.isEmpty()),
                                 placingColumns(db.dialect(), scope.competing, scope.exactTime), scope.group);
    db.exec(sql, scope.competingParams + scope.groupParams + scope.groupParams);
}

} // namespace velmora
