#include "core/setup/EntriesList.h"

namespace velmora {

ListQuery entryEventsQuery(int meetId)
{
    return {QStringLiteral("SELECT * FROM GameItems WHERE GameID=? "
                           "ORDER BY OrderIndex, Kind, AgeGroup, Sex, PlayItem"),
            {meetId}};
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

RecordSource entriesSource(int meetId, int eventId)
{
    return {entriesQuery(meetId, eventId), {QStringLiteral("GameUnit"), QStringLiteral("GameUnitID"), {}}};
}

} // namespace velmora
