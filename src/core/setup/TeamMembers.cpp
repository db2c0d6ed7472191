/*
 * Maintains the athlete rows of team entries in GameUnitPlayer. teamEntry is the shared gate: it
 * loads the entry and refuses one whose event is not a team event, and both adding paths call it
 * inside their transaction before writing. setTeamMembers replaces the whole member list,
 * addTeamMember appends one athlete, and deleteTeamMember removes a single row after asking the
 * user.
 */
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
    // The join to Player supplies only the athlete number; the rows are ordered by the member key.
    return {QStringLiteral("SELECT GameUnitPlayer.*, Player.PlayerNO FROM GameUnitPlayer, Player "
                           "WHERE GameUnitPlayer.PlayerID=Player.PlayerID AND "
                           "GameUnitPlayer.GameUnitID=? ORDER BY GameUnitPlayer.GameUnitPlayerID"),
            {entryId}};
}

namespace {

Entry teamEntry(Db& db, int entryId)
{
    const Entry entry = loadEntry(db, entryId);
    // Only the event's team flag matters here; the entry is returned so that callers can compare
    // its unit and meet.
    if (!loadMeetEvent(db, entry.eventId).isTeam)
        throw Error(QStringLiteral("只有团体项目的报名才有队员。"));
    return entry;
}

int insertMember(Db& db, int entryId, const Athlete& athlete)
{
    // The athlete's name is stored as it reads at insert time, next to the PlayerID.
    return insertRow(db, tables::teamMembers,
                     {{QStringLiteral("GameUnitID"), entryId},
                      {QStringLiteral("PlayerID"), athlete.id},
                      {QStringLiteral("PlayerName"), athlete.name}});
}

} // namespace

QList<int> setTeamMembers(Db& db, int entryId, const QList<int>& playerIds)
{
    Transaction tx(db);
    const Entry entry = teamEntry(db, entryId);
    // The old members are deleted before the new list is checked; a refusal later in the loop
    // throws before commit, so the deletion is not committed either.
    db.exec(QStringLiteral("DELETE FROM GameUnitPlayer WHERE GameUnitID=?"), {entryId});
    QList<int> keys;
    for (qsizetype i = 0; i < playerIds.size(); ++i) {
        // The athlete is loaded before the duplicate check so the message can name him.
        const Athlete athlete = loadAthlete(db, playerIds[i]);
        // indexOf finds the first occurrence, so an earlier index means the id was already listed:
        // [7, 9, 7] fails at i = 2.
        if (playerIds.indexOf(playerIds[i]) < i)
            throw Error(QStringLiteral("运动员“%1”（%2）重复列出。").arg(athlete.name).arg(athlete.id));
        // Both unit and meet must match the entry, so an athlete of the same unit from another
        // meet is refused.
        if (athlete.schoolId != entry.schoolId || athlete.meetId != entry.meetId)
            throw Error(QStringLiteral("运动员“%1”（%2）不是“%3”本届运动会的运动员，不能成为其队员。")
                            .arg(athlete.name)
                            .arg(athlete.id)
                            .arg(entry.unitName));
        keys << insertMember(db, entryId, athlete);
    }
    tx.commit();
    return keys;
}

int addTeamMember(Db& db, int entryId, int playerId)
{
    Transaction tx(db);
    // Called only for its refusal; the returned entry is not needed here.
    teamEntry(db, entryId);
    const Athlete athlete = loadAthlete(db, playerId);
    // The same athlete is checked for explicitly, so he cannot be added twice to one entry.
    if (db.exists(QStringLiteral("SELECT GameUnitPlayerID FROM GameUnitPlayer "
                                 "WHERE GameUnitID=? AND PlayerID=?"),
                  {entryId, playerId}))
        throw Error(QStringLiteral("该运动员已经是本队队员。"));
    const int id = insertMember(db, entryId, athlete);
    tx.commit();
    return id;
}

bool deleteTeamMember(Db& db, Prompter& prompter, int memberId)
{
    // Nothing is deleted until the user answers Yes; No returns false with the database untouched.
    if (!prompter.confirm(messages::confirmDelete(), QStringLiteral("提示"), Prompter::Buttons::YesNo))
        return false;
    // The row is deleted by member key alone, with no team-entry check.
    db.exec(QStringLiteral("DELETE FROM GameUnitPlayer WHERE GameUnitPlayerID=?"), {memberId});
    return true;
}

} // namespace velmora
