#include "setup/EntriesList.h"

#include "Error.h"

namespace velmora {

ListQuery entryEventsQuery(int meetId)
{
    return {QStringLiteral("SELECT * FROM GameItems WHERE GameID=? "
                           "ORDER BY OrderIndex, Kind, AgeGroup, Sex, PlayItem"),
            {meetId}};
}

QStringList entryEventChoices(Db& db, int meetId, const QString& column)
{
    // The column name is spliced, so only the three filter columns pass.
    static const QStringList allowed = {QStringLiteral("Kind"), QStringLiteral("AgeGroup"),
                                        QStringLiteral("Sex")};
    if (!allowed.contains(column))
        throw Error(QStringLiteral("不能按此列过滤：%1").arg(column));
    QStringList values;
    for (const Row& r : db.query(QStringLiteral("SELECT DISTINCT %1 FROM GameItems WHERE GameID=? "
                                                "ORDER BY %1")
                                     .arg(column),
                                 {meetId}))
        values << r.text(column);
    values.removeAll(QString());
    return values;
}

ListQuery entriesQuery(int meetId, int eventId)
{
    return {QStringLiteral("SELECT GameUnit.*, Player.PlayerNO, School.ShortName FROM GameUnit "
                           "INNER JOIN School ON GameUnit.SchoolID = School.SchoolID "
                           "LEFT JOIN Player ON GameUnit.PlayerID = Player.PlayerID "
                           "WHERE GameUnit.GameID=? AND GameUnit.ItemID=? "
                           "ORDER BY to_num(GameUnit.RunGroup), to_num(GameUnit.RunWay), "
                           "GameUnit.GameUnitID"),
            {meetId, eventId}};
}

Rows listEntries(Db& db, int meetId, int eventId)
{
    const ListQuery q = entriesQuery(meetId, eventId);
    return db.query(q.sql, q.params);
}

} // namespace velmora
