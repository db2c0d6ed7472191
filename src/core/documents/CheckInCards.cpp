#include "core/documents/CheckInCards.h"

#include "core/data/Db.h"

#include <QStringList>

namespace velmora {

QString checkInEventListSql()
{
    return QStringLiteral("SELECT * FROM VGameItems WHERE Kind<>'田赛' AND GameID=? "
                          "ORDER BY OrderIndex, RunDate");
}

bool isCheckInEvent(Db& db, int eventId)
{
    return db.exists(
        QStringLiteral("SELECT 1 FROM GameItems WHERE GameItemsID=? AND Kind<>'田赛'"), {eventId});
}

std::vector<CheckInCard> checkInCards(Db& db, const QList<int>& eventIds)
{
    if (eventIds.isEmpty())
        return {};
    Params params;
    QStringList marks;
    for (const int id : eventIds) {
        params << id;
        marks << QStringLiteral("?");
    }
    const Rows rows = db.query(
        QStringLiteral(
            "SELECT i.AgeGroup, i.Sex, i.PlayItem, s.ShortName, u.UnitName, u.RunGroup, u.RunWay, "
            "p.PlayerNO FROM GameUnit u INNER JOIN School s ON u.SchoolID=s.SchoolID "
            "INNER JOIN VGameItems i ON u.ItemID=i.GameItemsID "
            "LEFT JOIN Player p ON u.PlayerID=p.PlayerID "
            "WHERE u.ItemID IN (%1) AND i.Kind<>'田赛' "
            "ORDER BY i.IsTeam, u.ItemID, to_num(u.RunGroup), to_num(u.RunWay), u.GameUnitID")
            .arg(marks.join(QLatin1Char(','))),
        params);
    std::vector<CheckInCard> cards;
    cards.reserve(rows.size());
    for (const Row& r : rows)
        cards.push_back({r.text(QStringLiteral("AgeGroup")) + r.text(QStringLiteral("Sex"))
                             + r.text(QStringLiteral("PlayItem")),
                         r.text(QStringLiteral("UnitName")), r.text(QStringLiteral("ShortName")),
                         r.text(QStringLiteral("RunGroup")), r.text(QStringLiteral("RunWay")),
                         r.text(QStringLiteral("PlayerNO"))});
    return cards;
}

} // namespace velmora
