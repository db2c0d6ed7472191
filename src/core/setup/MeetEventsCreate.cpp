/*
 * Creates events of the current meet in bulk, either from dictionary events (SetItems) or by
 * copying another meet's events. Both paths check their inputs, open one transaction, resolve the
 * current meet inside it and take a block of keys up front. Then, for each source in the order
 * given, they read the source row, insert it through insertEvent, and add a points table and
 * components. created[i] is the key of the event made from source i.
 */
#include "core/setup/MeetEventsCreate.h"

#include "core/Error.h"
#include "core/data/BulkInsert.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/data/KeyedTables.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetComponents.h"
#include "core/setup/MeetEvents.h"
#include "core/setup/MeetEventsInput.h"
#include "core/setup/PointsTable.h"

namespace velmora {

namespace {

Row requireRow(Db& db, const QString& sql, int id, const QString& missing)
{
    // missing carries a %1, which is filled with the id of the row that was not found.
    const Row row = db.first(sql, {id});
    if (row.count() == 0)
        throw Error(missing.arg(id));
    return row;
}

// An event made under key id from a source row (a dictionary event or an
// earlier meet's event): it is described and measured as the source is.
void insertEvent(Db& db, int id, int gameId, int oldItemId, const Row& source, const QDateTime& runDate,
                 int lanes, int places, bool payItem, int orderIndex)
{
    // These fixed columns give every new event no group, no record-setting unit, no new record, no
    // draw and no finished mark. Flags are written as 0 or 1.
    ColumnValues columns{{QStringLiteral("GameID"), gameId},        {QStringLiteral("GameGroupID"), -1},
                         {QStringLiteral("OldItemID"), oldItemId},  {QStringLiteral("RunDate"), runDate},
                         {QStringLiteral("RunWay"), lanes},         {QStringLiteral("NewRecord"), 0},
                         {QStringLiteral("GameUnitID"), -1},        {QStringLiteral("Config"), places},
                         {QStringLiteral("Remark"), emptyText()},     {QStringLiteral("HasOrder"), 0},
                         {QStringLiteral("IsPayItem"), int(payItem)}, {QStringLiteral("IsPlayOver"), 0},
                         {QStringLiteral("OrderIndex"), orderIndex}};
    // SetItems and GameItems share these column names, so each descriptive column is copied across
    // under its own name.
    for (const char* text : {"Kind", "AgeGroup", "PlayItem", "Sex", "RecordUnit", "MaskString", "DefaultValue"})
        columns.append({QLatin1String(text), source.text(QLatin1String(text))});
    for (const char* flag : {"IsTeam", "IsAlmightiness", "OrderType"})
        columns.append({QLatin1String(flag), int(source.toBool(QLatin1String(flag)))});
    insertRow(db, tables::meetEvents, id, columns);
}

// The keys of the events about to be made, taken as one block.
QList<int> newEventKeys(Db& db, const QList<int>& sources)
{
    // One key per source, duplicates included. A list with the same dictionary event twice gets
    // two keys and two events.
    return Ids::allocateKeys(db, tables::meetEvents.keyMark, int(sources.size()));
}

// Hours and minutes of the source event; midnight when it has no time.
QTime timeOfDay(const QDateTime& when)
{
    // Seconds are dropped: 09:15:30 becomes 09:15. An invalid time gives 00:00.
    return when.isValid() ? QTime(when.time().hour(), when.time().minute()) : QTime(0, 0);
}

} // namespace

QList<int> createEventsFromDictionary(Db& db, const SessionContext& session,
                                      const QList<int>& setItemsIds,
                                      const NewEventSettings& settings)
{
    // An empty list returns before the counts or the date are checked.
    if (setItemsIds.isEmpty())
        return {};
    // Both counts are parsed and range-checked before the transaction opens. For example, places
    // "30" is a whole number but lies above 26, so it raises.
    const int lanes = eventLanes(wholeNumber(settings.lanes));
    const int places = eventPlaces(wholeNumber(settings.places));
    const int bonus = recordPoints(session);
    if (!settings.date.isValid())
        throw Error(QStringLiteral("请选择比赛日期。"));
    Transaction tx(db);
    const int gameId = currentMeet(db, session);
    const QList<int> created = newEventKeys(db, setItemsIds);
    for (qsizetype i = 0; i < setItemsIds.size(); ++i) {
        const int setItemsId = setItemsIds[i];
        const int id = created[i];
        const Row dic = requireRow(db, QStringLiteral("SELECT * FROM SetItems WHERE SetItemsID=?"),
                                   setItemsId, QStringLiteral("竞赛项目 %1 不存在。"));
        // Dictionary events start at midnight of the chosen date, are not scoring, and take
        // OrderIndex 999. The same lanes and places apply to every event in the call.
        insertEvent(db, id, gameId, setItemsId, dic, QDateTime(settings.date, QTime(0, 0)), lanes, places, false,
                    999);
        const bool team = dic.toBool(QStringLiteral("IsTeam"));
        const bool combined = dic.toBool(QStringLiteral("IsAlmightiness"));
        // Only combined dictionary events get components copied.
        if (combined)
            copyDictionaryComponents(db, setItemsId, id);
        // The points table has one entry per place, and its multiplier depends on whether the
        // event is a team event and whether it is combined.
        writeDefaultPointsTable(db, id, places, pointsMultiplier(team, combined), bonus);
    }
    tx.commit();
    return created;
}

QList<MeetChoice> otherMeets(Db& db, const SessionContext& session)
{
    QList<MeetChoice> meets;
    // The current meet is excluded by key; the rest are listed with the highest key first.
    for (const Row& r : db.query(QStringLiteral("SELECT GameID, GameName FROM Game WHERE GameID<>? "
                                                "ORDER BY GameID DESC"),
                                 {session.CurrentGameID}))
        meets.append({r.toInt(QStringLiteral("GameID")), r.text(QStringLiteral("GameName"))});
    return meets;
}

QString sourceEventsSql()
{
    return QStringLiteral("SELECT * FROM GameItems WHERE GameID=? ORDER BY OrderIndex, GameItemsID");
}

QList<int> copyEventsFromMeet(Db& db, const SessionContext& session,
                              const QList<int>& sourceGameItemsIds, const QDate& date)
{
    if (sourceGameItemsIds.isEmpty())
        return {};
    if (!date.isValid())
        throw Error(QStringLiteral("请设定新的项目比赛日期。"));
    Transaction tx(db);
    const int gameId = currentMeet(db, session);
    const QList<int> created = newEventKeys(db, sourceGameItemsIds);
    for (qsizetype i = 0; i < sourceGameItemsIds.size(); ++i) {
        const int sourceId = sourceGameItemsIds[i];
        const int id = created[i];
        const Row source = requireRow(db, QStringLiteral("SELECT * FROM GameItems WHERE GameItemsID=?"),
                                      sourceId, QStringLiteral("比赛项目 %1 不存在。"));
        // The new date takes the source event's hours and minutes. For example, a source at
        // 09:15:30 gives 09:15 on the new date.
        const QDateTime runDate(date, timeOfDay(source.dateTime(QStringLiteral("RunDate"))));
        // OldItemID is carried over, so the copy refers to the same dictionary event. Lanes,
        // places, scoring and order come from the source as stored, without a range check.
        insertEvent(db, id, gameId, source.toInt(QStringLiteral("OldItemID")), source, runDate,
                    source.toInt(QStringLiteral("RunWay")), source.toInt(QStringLiteral("Config")),
                    source.toBool(QStringLiteral("IsPayItem")), source.toInt(QStringLiteral("OrderIndex")));
        std::vector<ColumnValues> points;
        // The rows are ordered by PayID so that the copied points table keeps the source's row
        // order.
        for (const Row& pay : db.query(QStringLiteral("SELECT StortNO, Pay FROM Pay WHERE "
                                                      "GameItemID=? ORDER BY PayID"),
                                       {sourceId}))
            points.push_back({{QStringLiteral("GameItemID"), id},
                              {QStringLiteral("StortNO"), pay.value(QStringLiteral("StortNO"))},
                              {QStringLiteral("Pay"), pay.value(QStringLiteral("Pay"))}});
        // A source without a points table gives an empty list here.
        insertKeyedRows(db, tables::points, points);
        // Components are copied for every source, whether or not the source is a combined event.
        copyEventComponents(db, sourceId, id);
    }
    tx.commit();
    return created;
}

} // namespace velmora
