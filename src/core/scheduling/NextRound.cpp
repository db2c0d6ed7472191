#include "core/scheduling/NextRound.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/scheduling/DrawEvents.h"
#include "core/scheduling/LaneOrder.h"
#include "core/scheduling/RunOrder.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetComponents.h"
#include "core/setup/MeetEvent.h"
#include "core/setup/MeetEvents.h"
#include "core/setup/MeetEventsInput.h"
#include "core/setup/PointsTable.h"

#include <optional>

namespace velmora {

namespace {

// Places are text; one that is not a number reads as 0 and is no place.
const QString kQualified = QStringLiteral(
    "ItemID=? AND to_num(COALESCE(StortNO,''))>=1 AND to_num(COALESCE(StortNO,''))<=?");

int insertNextEvent(Db& db, int gameId, const MeetEvent& source, const NextRoundSettings& s)
{
    const int id = Ids::allocate(db, QLatin1Char('F'));
    db.exec(QStringLiteral(
                "INSERT INTO GameItems(GameItemsID,GameID,GameGroupID,OldItemID,Kind,AgeGroup,PlayItem,"
                "Sex,IsTeam,IsAlmightiness,RunDate,RunWay,RecordUnit,NewRecord,GameUnitID,OrderType,"
                "Config,Remark,HasOrder,IsPayItem,IsPlayOver,OrderIndex,MaskString,DefaultValue) "
                "VALUES(?,?,-1,?,?,?,?,?,?,?,?,?,?,0,-1,?,?,'',1,?,0,?,?,?)"),
            {id, gameId, source.dictionaryId, source.kind, source.ageGroup, s.name, source.sex,
             int(source.isTeam), int(source.isCombined), s.runDate, s.lanes, source.recordUnit,
             int(orderTypeOf(source.direction)), s.places, int(s.pointsEvent), s.orderIndex,
             source.maskString, source.defaultValue});
    return id;
}

int createEvent(Db& db, int gameId, const MeetEvent& source, const NextRoundSettings& s)
{
    const int id = insertNextEvent(db, gameId, source, s);
    if (source.isCombined)
        copyDictionaryComponents(db, source.dictionaryId, id);
    return id;
}

void copyMembers(Db& db, int fromEntryId, int toEntryId)
{
    for (const Row& m : db.query(QStringLiteral("SELECT PlayerID, PlayerName FROM GameUnitPlayer "
                                                "WHERE GameUnitID=? ORDER BY GameUnitPlayerID"),
                                 {fromEntryId}))
        db.exec(QStringLiteral("INSERT INTO GameUnitPlayer(GameUnitPlayerID,GameUnitID,PlayerID,"
                               "PlayerName) VALUES(?,?,?,?)"),
                {Ids::allocate(db, QLatin1Char('J')), toEntryId, m.value(QStringLiteral("PlayerID")),
                 m.text(QStringLiteral("PlayerName"))});
}

void enterQualifier(Db& db, int eventId, bool team, const Row& e)
{
    const int id = Ids::allocate(db, QLatin1Char('I'));
    db.exec(QStringLiteral(
                "INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,PlayerID,UnitName,PlayNO,"
                "RunGroup,RunWay,RecordUnit,CallRecord,Record,StortNO,NewRecord,PlayAgain,Abandon,"
                "Fault,MidOut,IsTest,GetPay,Remark) "
                "VALUES(?,?,?,?,?,?,'','','',?,?,'','',0,0,0,0,0,0,0,'')"),
            {id, e.value(QStringLiteral("GameID")), eventId, e.value(QStringLiteral("SchoolID")),
             e.value(QStringLiteral("PlayerID")), e.text(QStringLiteral("UnitName")),
             e.text(QStringLiteral("RecordUnit")), e.text(QStringLiteral("Record"))});
    if (team)
        copyMembers(db, e.toInt(QStringLiteral("GameUnitID")), id);
}

NextRoundResult fillAndDraw(Db& db, int eventId, const MeetEvent& source, const NextRoundSettings& s)
{
    for (const Row& e : db.query(QStringLiteral("SELECT * FROM GameUnit WHERE ") + kQualified
                                     + QStringLiteral(" ORDER BY GameUnitID"),
                                 {s.sourceEventId, s.qualifiers}))
        enterQualifier(db, eventId, source.isTeam, e);
    db.exec(QStringLiteral("UPDATE GameUnit SET PlayAgain=1 WHERE ") + kQualified,
            {s.sourceEventId, s.qualifiers});
    const std::vector<DrawEntrant> ranked = drawEntrants(
        db, eventId, DrawMethod::SeedsFavoured, source.direction == Direction::LargerIsBetter);
    FillArrayToQuery(db, RunOrder_4(ranked, s.lanes));
    const int count = int(ranked.size());
    return {eventId, count, heatCount(count, s.lanes)};
}

} // namespace

NextRoundResult createNextRound(Db& db, const SessionContext& session,
                                const NextRoundSettings& settings, const NextRoundPauses& pauses)
{
    const int bonus = recordPoints(session);
    if (settings.lanes < 1)
        throw Error(QStringLiteral("赛道数目不能小于1。"));
    if (settings.qualifiers < 0 || settings.places < 0)
        throw Error(QStringLiteral("进入人数和奖励名次不能小于0。"));
    const MeetEvent source = loadMeetEvent(db, settings.sourceEventId);

    // Only a pause ends a transaction: the reviewer must see what was written.
    std::optional<Transaction> tx(std::in_place, db);
    const auto pause = [&](const std::function<void(int)>& review, int eventId) {
        tx->commit();
        review(eventId);
        tx.emplace(db);
    };
    const int eventId = createEvent(db, session.CurrentGameID, source, settings);
    if (source.isCombined && pauses.components)
        pause(pauses.components, eventId);

    // Combined events are not doubled here, unlike when events are created.
    writeDefaultPointsTable(db, eventId, settings.places,
                            pointsMultiplier(source.isTeam, false), bonus);
    if (pauses.points)
        pause(pauses.points, eventId);

    const NextRoundResult result = fillAndDraw(db, eventId, source, settings);
    tx->commit();
    return result;
}

void discardNextRound(Db& db, int eventId)
{
    Transaction tx(db);
    if (db.exists(QStringLiteral("SELECT GameUnitID FROM GameUnit WHERE ItemID=?"), {eventId}))
        throw Error(QStringLiteral("该复/决赛项目已有参赛者，不能撤销。"));
    deleteMeetEvent(db, eventId);
    tx.commit();
}

} // namespace velmora
