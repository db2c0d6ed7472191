/*
 * Provides meet-level access to events. It resolves the session's current meet, builds the SQL and
 * record source for the events window, and checks that meets, events and dictionary events exist.
 * It also deletes an event together with its dependent rows in one transaction; the confirming
 * overload asks through the Prompter first and deletes only on Yes.
 */
#include "core/setup/MeetEvents.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/EntryRemoval.h"
#include "core/data/KeyedTables.h"
#include "core/reference/Meet.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"

namespace velmora {

int currentMeet(Db& db, const SessionContext& session)
{
    const int gameId = session.CurrentGameID;
    // kNoMeet means no meet is chosen. requireMeet then catches a meet that was chosen but has
    // since been deleted.
    if (gameId == kNoMeet)
        throw Error(QStringLiteral("请先选择当前运动会。"));
    requireMeet(db, gameId);
    return gameId;
}

QString meetEventsSql()
{
    // Wrapping the join in the MeetEvents subquery makes GameID, OrderIndex and the other names
    // unqualified in the outer query. Events with equal OrderIndex fall back to key order.
    return QStringLiteral(
        "SELECT * FROM (SELECT GameItems.*, GameUnit.UnitName, School.ShortName FROM GameItems "
        "LEFT OUTER JOIN GameUnit ON GameItems.GameUnitID = GameUnit.GameUnitID "
        "LEFT OUTER JOIN School ON GameUnit.SchoolID = School.SchoolID) MeetEvents "
        "WHERE GameID=? ORDER BY OrderIndex, GameItemsID");
}

RecordSource meetEventsSource(int meetId)
{
    return {{meetEventsSql(), {meetId}},
            tables::meetEvents};
}

const QStringList& meetEventListColumns()
{
    static const QStringList columns{
        QStringLiteral("GameItemsID"), QStringLiteral("OrderIndex"), QStringLiteral("RunDate"),
        QStringLiteral("Kind"),        QStringLiteral("AgeGroup"),   QStringLiteral("Sex"),
        QStringLiteral("PlayItem"),    QStringLiteral("IsTeam"),     QStringLiteral("IsAlmightiness"),
        QStringLiteral("RecordUnit"),  QStringLiteral("RunWay"),     QStringLiteral("Config")};
    return columns;
}

Rows listMeetEvents(Db& db, int meetId)
{
    requireMeet(db, meetId);
    return db.query(meetEventsSql(), {meetId});
}

void requireMeetEventExists(Db& db, int gameItemsId)
{
    if (!db.exists(QStringLiteral("SELECT GameItemsID FROM GameItems WHERE GameItemsID=?"), {gameItemsId}))
        throw Error(messages::meetEventMissing(gameItemsId));
}

Row dictionaryEventRow(Db& db, int setItemsId)
{
    const Row row = db.first(QStringLiteral("SELECT * FROM SetItems WHERE SetItemsID=?"), {setItemsId});
    // A row with no columns means no SetItems row has that key.
    if (row.count() == 0)
        throw Error(messages::dictionaryEventMissing(setItemsId));
    return row;
}

void deleteMeetEvent(Db& db, int gameItemsId)
{
    const Params id{gameItemsId};
    Transaction tx(db);
    // The dependent rows go first (components, points, entries through removeEntriesWhere,
    // HeatWind, sessions), and the GameItems row goes last, all inside one transaction.
    db.exec(QStringLiteral("DELETE FROM GameAlmightinessItems WHERE GameItemsID=?"), id);
    db.exec(QStringLiteral("DELETE FROM Pay WHERE GameItemID=?"), id);
    removeEntriesWhere(db, QStringLiteral("ItemID=?"), id);
    db.exec(QStringLiteral("DELETE FROM HeatWind WHERE ItemID=?"), id);
    db.exec(QStringLiteral("DELETE FROM SceneItems WHERE ItemID=?"), id);
    db.exec(QStringLiteral("DELETE FROM GameItems WHERE GameItemsID=?"), id);
    tx.commit();
}

bool deleteMeetEvent(Db& db, Prompter& prompter, int gameItemsId)
{
    // On No nothing is deleted and the function returns false.
    if (!prompter.confirm(messages::confirmDelete(), messages::caption(), Prompter::Buttons::YesNo))
        return false;
    deleteMeetEvent(db, gameItemsId);
    return true;
}

} // namespace velmora
