/*
 * Copies each meet event's record holder into its dictionary event in one UPDATE over a ranked
 * subquery, then returns the dictionary keys the statement reported as written.
 */
#include "core/results/RecordsUpdate.h"

#include "core/data/Db.h"
#include "core/marks/MarkCompare.h"
#include "core/reference/Meet.h"

#include <algorithm>

namespace velmora {

namespace {

// One row per dictionary event: its meet events' holders, the best mark
// first in each event's own direction, then the later event.
QString holdersSql()
{
    // markOrderSql turns a mark's text into a sortable key. The event's OrderType decides whether
    // a larger key ranks first (1) or a smaller one (0), and equal marks go to the higher
    // GameItemsID.
    const QString key = markOrderSql(QStringLiteral("u.Record"));
    return QStringLiteral(
               "SELECT i.OldItemID, u.Record, s.ShortName, u.UnitName, i.RunDate, "
               "ROW_NUMBER() OVER (PARTITION BY i.OldItemID ORDER BY "
               "CASE WHEN i.OrderType=1 THEN %1 END DESC, CASE WHEN i.OrderType=0 THEN %1 END ASC, "
               "i.GameItemsID DESC) AS Pick "
               "FROM GameItems i JOIN GameUnit u ON i.GameUnitID=u.GameUnitID "
               "JOIN School s ON u.SchoolID=s.SchoolID "
               "WHERE i.NewRecord=1 AND i.GameID=?")
        .arg(key);
}

} // namespace

RecordsUpdateResult updateRecords(Db& db, int meetId)
{
    Transaction tx(db);
    requireMeet(db, meetId);
    // Only the Pick=1 row of each dictionary event joins the update, so each SetItems row is
    // written at most once; RETURNING yields those keys.
    const Rows written = db.query(
        QStringLiteral("UPDATE SetItems SET NewRecord=h.Record, NRSchool=h.ShortName, "
                       "NRKeeper=h.UnitName, NRTime=h.RunDate FROM (%1) h "
                       "WHERE SetItems.SetItemsID=h.OldItemID AND h.Pick=1 "
                       "RETURNING SetItems.SetItemsID")
            .arg(holdersSql()),
        {meetId});
    tx.commit();
    RecordsUpdateResult result;
    for (const Row& row : written)
        result.dictionaryIds << row.toInt(QStringLiteral("SetItemsID"));
    std::sort(result.dictionaryIds.begin(), result.dictionaryIds.end());
    result.message = QStringLiteral("更新该项目的最好成绩成功，在【田径项目基本信息】里可以看到");
    return result;
}

} // namespace velmora
