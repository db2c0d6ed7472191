#include "core/reference/Athletes.h"

#include "core/data/Db.h"

namespace velmora {

QString athletesSql()
{
    // Ordered by key: the order the list had on the original server, and a
    // stable one on PostgreSQL, which would move every edited row to the end.
    return QStringLiteral("SELECT Player.*, School.ShortName FROM Player "
                          "LEFT JOIN School ON Player.SchoolID = School.SchoolID "
                          "ORDER BY Player.PlayerID");
}

RecordSource athletesSource()
{
    return {{athletesSql()}, {QStringLiteral("Player"), QStringLiteral("PlayerID"), QLatin1Char('E')}};
}

LocalFilter athletesMeetFilter(int meetId)
{
    return {{.field = QStringLiteral("GameID"), .value = meetId}};
}

void carryAthleteName(Db& db, int playerId, const QString& name)
{
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE GameUnit SET UnitName=? WHERE PlayerID=?"), {name, playerId});
    db.exec(QStringLiteral("UPDATE GameUnitPlayer SET PlayerName=? WHERE PlayerID=?"),
            {name, playerId});
    tx.commit();
}

void deleteAthleteEntries(Db& db, int playerId)
{
    Transaction tx(db);
    // Component results hang on the entries; left behind they would belong
    // to nothing.
    db.exec(QStringLiteral("DELETE FROM GameUnitAlmightiness WHERE GameUnitID IN "
                           "(SELECT GameUnitID FROM GameUnit WHERE PlayerID=?)"),
            {playerId});
    db.exec(QStringLiteral("DELETE FROM GameUnit WHERE PlayerID=?"), {playerId});
    db.exec(QStringLiteral("DELETE FROM GameUnitPlayer WHERE PlayerID=?"), {playerId});
    tx.commit();
}

} // namespace velmora
