#include "core/results/ResultEntries.h"

namespace velmora {

ListQuery resultEntriesQuery(int meetId, int eventId)
{
    return {QStringLiteral("SELECT u.*, p.PlayerNO, s.ShortName FROM GameUnit u "
                           "JOIN School s ON u.SchoolID=s.SchoolID "
                           "LEFT JOIN Player p ON u.PlayerID=p.PlayerID "
                           "WHERE u.GameID=? AND u.ItemID=? "
                           "ORDER BY u.Fault, u.MidOut, u.Abandon, u.IsTest, to_num(u.StortNO), "
                           "to_num(u.RunGroup), to_num(u.RunWay), u.GameUnitID"),
            {meetId, eventId}};
}

Rows resultEntries(Db& db, int meetId, int eventId)
{
    const ListQuery q = resultEntriesQuery(meetId, eventId);
    return db.query(q.sql, q.params);
}

QString tiedPlaces(Db& db, int eventId)
{
    QString tied = QStringLiteral("/");
    const Rows places = db.query(QStringLiteral("SELECT StortNO FROM GameUnit "
                                                "WHERE ItemID=? AND StortNO<>'' "
                                                "GROUP BY StortNO HAVING COUNT(*)>1 "
                                                "ORDER BY COUNT(*) DESC, StortNO"),
                                 {eventId});
    for (const Row& place : places)
        tied += place.text(QStringLiteral("StortNO")) + QLatin1Char('/');
    return tied;
}

RecordSource resultEntriesSource(int meetId, int eventId)
{
    return {resultEntriesQuery(meetId, eventId), {QStringLiteral("GameUnit"), QStringLiteral("GameUnitID"), {}}};
}

} // namespace velmora
