#include "core/setup/TeamMembers.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"
#include "core/reference/Athlete.h"
#include "core/session/Prompter.h"
#include "core/setup/Entry.h"
#include "core/setup/MeetEvent.h"

namespace velmora {

ListQuery teamMembersQuery(int entryId)
{
    return {QStringLiteral("SELECT GameUnitPlayer.*, Player.PlayerNO FROM GameUnitPlayer, Player "
                           "WHERE GameUnitPlayer.PlayerID=Player.PlayerID AND "
                           "GameUnitPlayer.GameUnitID=? ORDER BY GameUnitPlayer.GameUnitPlayerID"),
            {entryId}};
}

int addTeamMember(Db& db, int entryId, int playerId)
{
    Transaction tx(db);
    if (!loadMeetEvent(db, loadEntry(db, entryId).eventId).isTeam)
        throw Error(QStringLiteral("只有团体项目的报名才有队员。"));
    const Athlete athlete = loadAthlete(db, playerId);
    if (db.exists(QStringLiteral("SELECT GameUnitPlayerID FROM GameUnitPlayer "
                                 "WHERE GameUnitID=? AND PlayerID=?"),
                  {entryId, playerId}))
        throw Error(QStringLiteral("该运动员已经是本队队员。"));
    const int id = insertRow(db, tables::teamMembers,
                             {{QStringLiteral("GameUnitID"), entryId},
                              {QStringLiteral("PlayerID"), playerId},
                              {QStringLiteral("PlayerName"), athlete.name}});
    tx.commit();
    return id;
}

bool deleteTeamMember(Db& db, Prompter& prompter, int memberId)
{
    if (!prompter.confirm(messages::confirmDelete(), QStringLiteral("提示"), Prompter::Buttons::YesNo))
        return false;
    db.exec(QStringLiteral("DELETE FROM GameUnitPlayer WHERE GameUnitPlayerID=?"), {memberId});
    return true;
}

} // namespace velmora
