/*
 * Creates the next round of an event. createNextRound checks the settings, then inserts the event
 * row (createEvent) and writes its default points table. fillAndDraw then copies the qualifying
 * entries and team members and draws lanes. One std::optional<Transaction> is committed and
 * reopened around each operator pause, so each review window sees committed rows. kQualified
 * selects a source event's entries placed 1 to qualifiers. The entry copy, the member copy and the
 * PlayAgain update all use it, so all three select by the same rule.
 */
#include "core/scheduling/NextRound.h"

#include "core/Error.h"
#include "core/data/BulkInsert.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"
#include "core/data/TextFits.h"
#include "core/scheduling/DrawEvents.h"
#include "core/scheduling/LaneOrder.h"
#include "core/scheduling/RunOrder.h"
#include "core/session/SessionContext.h"
#include "core/setup/Entries.h"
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

// Builds the event row from two sources. The source event supplies the dictionary, kind, age
// group, sex, team and combined flags, unit, mask and default value. The settings supply the name,
// date, lanes, places, order index and points flag. Fixed starting values such as HasOrder 1 and
// IsPlayOver 0 are added, and the returned key is the new event's id.
int insertNextEvent(Db& db, int gameId, const MeetEvent& source, const NextRoundSettings& s)
{
    return insertRow(
        db, tables::meetEvents,
        {{QStringLiteral("GameID"), gameId},           {QStringLiteral("GameGroupID"), -1},
         {QStringLiteral("OldItemID"), source.dictionaryId}, {QStringLiteral("Kind"), source.kind},
         {QStringLiteral("AgeGroup"), source.ageGroup}, {QStringLiteral("PlayItem"), s.name},
         {QStringLiteral("Sex"), source.sex},          {QStringLiteral("IsTeam"), int(source.isTeam)},
         {QStringLiteral("IsAlmightiness"), int(source.isCombined)}, {QStringLiteral("RunDate"), s.runDate},
         {QStringLiteral("RunWay"), s.lanes},          {QStringLiteral("RecordUnit"), source.recordUnit},
         {QStringLiteral("NewRecord"), 0},             {QStringLiteral("GameUnitID"), -1},
         {QStringLiteral("OrderType"), int(orderTypeOf(source.direction))}, {QStringLiteral("Config"), s.places},
         {QStringLiteral("Remark"), emptyText()},        {QStringLiteral("HasOrder"), 1},
         {QStringLiteral("IsPayItem"), int(s.pointsEvent)}, {QStringLiteral("IsPlayOver"), 0},
         {QStringLiteral("OrderIndex"), s.orderIndex}, {QStringLiteral("MaskString"), source.maskString},
         {QStringLiteral("DefaultValue"), source.defaultValue}});
}

int createEvent(Db& db, int gameId, const MeetEvent& source, const NextRoundSettings& s)
{
    const int id = insertNextEvent(db, gameId, source, s);
    // A combined event's components come from the source's dictionary entry, not from the source
    // event, and are keyed to the new id.
    if (source.isCombined)
        copyDictionaryComponents(db, source.dictionaryId, id);
    return id;
}

// The members of the qualifying team entries, each under its new entry.
// Copied from rows of the same table, so every value fits its column.
void copyMembers(Db& db, const QHash<int, int>& newEntryOf, const NextRoundSettings& s)
{
    std::vector<ColumnValues> members;
    // Members are found through their entry so kQualified can filter on the entry's event and
    // place. Ordering by entry, then member id, keeps each team's members together in their
    // original order; newEntryOf turns each old entry id into the key of its copy.
    for (const Row& m : db.query(QStringLiteral("SELECT m.GameUnitID, m.PlayerID, m.PlayerName FROM GameUnitPlayer m "
                                                "JOIN GameUnit u ON u.GameUnitID=m.GameUnitID WHERE u.")
                                     + kQualified + QStringLiteral(" ORDER BY m.GameUnitID, m.GameUnitPlayerID"),
                                 {s.sourceEventId, s.qualifiers}))
        members.push_back({{QStringLiteral("GameUnitID"), newEntryOf.value(m.toInt(QStringLiteral("GameUnitID")))},
                           {QStringLiteral("PlayerID"), m.value(QStringLiteral("PlayerID"))},
                           {QStringLiteral("PlayerName"), m.text(QStringLiteral("PlayerName"))}});
    insertKeyedRows(db, tables::teamMembers, members);
}

// A qualifier starts the next round unplaced, its mark of this round as the
// entry mark.
ColumnValues qualifierEntry(int eventId, const Row& e)
{
    ColumnValues columns{{QStringLiteral("ItemID"), eventId},
                         {QStringLiteral("RunGroup"), emptyText()},
                         {QStringLiteral("RunWay"), emptyText()},
                         {QStringLiteral("CallRecord"), e.text(QStringLiteral("Record"))},
                         {QStringLiteral("Remark"), emptyText()}};
    for (const char* carried : {"GameID", "SchoolID", "PlayerID", "UnitName", "RecordUnit"})
        columns.append({QLatin1String(carried), e.value(QLatin1String(carried))});
    return columns + freshEntryColumns();
}

NextRoundResult fillAndDraw(Db& db, int eventId, const MeetEvent& source, const NextRoundSettings& s)
{
    const Rows qualifiers = db.query(QStringLiteral("SELECT * FROM GameUnit WHERE ") + kQualified
                                         + QStringLiteral(" ORDER BY GameUnitID"),
                                     {s.sourceEventId, s.qualifiers});
    std::vector<ColumnValues> entries;
    for (const Row& e : qualifiers)
        entries.push_back(qualifierEntry(eventId, e));
    // Copied from rows of the same table, so every value fits its column.
    const QList<int> keys = insertKeyedRows(db, tables::entries, entries);
    QHash<int, int> newEntryOf;
    // Pairs each source entry with the key at the same position, so the keys must come back in the
    // order the entries were given.
    for (std::size_t i = 0; i < qualifiers.size(); ++i)
        newEntryOf.insert(qualifiers[i].toInt(QStringLiteral("GameUnitID")), keys[qsizetype(i)]);
    if (source.isTeam)
        copyMembers(db, newEntryOf, s);
    db.exec(QStringLiteral("UPDATE GameUnit SET PlayAgain=1 WHERE ") + kQualified,
            {s.sourceEventId, s.qualifiers});
    // The draw reads the entries just inserted for the new event; the flag tells it whether a
    // larger mark ranks higher.
    const std::vector<DrawEntrant> ranked = drawEntrants(
        db, eventId, DrawMethod::SeedsFavoured, source.direction == Direction::LargerIsBetter);
    FillArrayToQuery(db, RunOrder_4(ranked, s.lanes));
    const int count = int(ranked.size());
    // Heats follow from the drawn count: 10 qualifiers on 8 lanes give 2 heats.
    return {eventId, count, heatCount(count, s.lanes)};
}

} // namespace

NextRoundResult createNextRound(Db& db, const SessionContext& session,
                                const NextRoundSettings& settings, const NextRoundPauses& pauses)
{
    // Read before anything is written, so a bad record-points setting raises with the database
    // untouched.
    const int bonus = recordPoints(session);
    if (settings.lanes < 1)
        throw Error(QStringLiteral("赛道数目不能小于1。"));
    if (settings.qualifiers < 0 || settings.places < 0)
        throw Error(QStringLiteral("进入人数和奖励名次不能小于0。"));
    requireFits(tables::meetEvents.table, {{QStringLiteral("PlayItem"), settings.name, QStringLiteral("项目名称")}});
    const MeetEvent source = loadMeetEvent(db, settings.sourceEventId);

    // Only a pause ends a transaction: the reviewer must see what was written.
    std::optional<Transaction> tx(std::in_place, db);
    // Commits what is written so far and hands the event id to the review window. It then opens a
    // fresh transaction in the same optional for the steps that follow.
    const auto pause = [&](const std::function<void(int)>& review, int eventId) {
        tx->commit();
        review(eventId);
        tx.emplace(db);
    };
    const int eventId = createEvent(db, session.CurrentGameID, source, settings);
    // The components pause runs only for combined events and only when a callback is given; with
    // no callbacks nothing is committed until the end.
    if (source.isCombined && pauses.components)
        pause(pauses.components, eventId);

    // Combined events are not doubled here, unlike when events are created.
    writeDefaultPointsTable(db, eventId, settings.places,
                            pointsMultiplier(source.isTeam, false), bonus);
    if (pauses.points)
        pause(pauses.points, eventId);

    // The final commit covers entries, members, PlayAgain and the draw together; a throw before it
    // leaves them unwritten.
    const NextRoundResult result = fillAndDraw(db, eventId, source, settings);
    tx->commit();
    return result;
}

void discardNextRound(Db& db, int eventId)
{
    Transaction tx(db);
    // The entry check and the delete run in one transaction, so an event that has any entry is
    // refused without changes.
    if (db.exists(QStringLiteral("SELECT GameUnitID FROM GameUnit WHERE ItemID=?"), {eventId}))
        throw Error(QStringLiteral("该复/决赛项目已有参赛者，不能撤销。"));
    deleteMeetEvent(db, eventId);
    tx.commit();
}

} // namespace velmora
