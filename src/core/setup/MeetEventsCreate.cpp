#include "core/setup/MeetEventsCreate.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetComponents.h"
#include "core/setup/MeetEvents.h"
#include "core/setup/MeetEventsInput.h"
#include "core/setup/PointsTable.h"

namespace velmora {

namespace {

// The columns every new event row is written with, in table order.
const QString kInsertEvent = QStringLiteral(
    "INSERT INTO GameItems(GameItemsID,GameID,GameGroupID,OldItemID,Kind,AgeGroup,PlayItem,Sex,"
    "IsTeam,IsAlmightiness,RunDate,RunWay,RecordUnit,NewRecord,GameUnitID,OrderType,Config,Remark,"
    "HasOrder,IsPayItem,IsPlayOver,OrderIndex,MaskString,DefaultValue) "
    "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,0,-1,?,?,'',0,?,0,?,?,?)");

Row requireRow(Db& db, const QString& sql, int id, const QString& missing)
{
    const Row row = db.first(sql, {id});
    if (row.count() == 0)
        throw Error(missing.arg(id));
    return row;
}

// Values shared by both ways of making an event, taken from the source row
// (a dictionary event or an earlier meet's event).
QVariantList describedBy(const Row& source)
{
    QVariantList v;
    for (const char* field : {"Kind", "AgeGroup", "PlayItem", "Sex"})
        v << source.text(QLatin1String(field));
    v << int(source.toBool(QStringLiteral("IsTeam")))
      << int(source.toBool(QStringLiteral("IsAlmightiness")));
    return v;
}

int insertEvent(Db& db, int gameId, int oldItemId, const Row& source, const QDateTime& runDate,
                int lanes, int places, bool payItem, int orderIndex)
{
    const int id = Ids::allocate(db, QLatin1Char('F'));
    db.exec(kInsertEvent,
            QVariantList{id, gameId, -1, oldItemId} + describedBy(source)
                + QVariantList{runDate, lanes, source.text(QStringLiteral("RecordUnit")),
                               int(source.toBool(QStringLiteral("OrderType"))), places,
                               int(payItem), orderIndex, source.text(QStringLiteral("MaskString")),
                               source.text(QStringLiteral("DefaultValue"))});
    return id;
}

// Hours and minutes of the source event; midnight when it has no time.
QTime timeOfDay(const QDateTime& when)
{
    return when.isValid() ? QTime(when.time().hour(), when.time().minute()) : QTime(0, 0);
}

} // namespace

QList<int> createEventsFromDictionary(Db& db, const SessionContext& session,
                                      const QList<int>& setItemsIds,
                                      const NewEventSettings& settings)
{
    if (setItemsIds.isEmpty())
        return {};
    const int lanes = eventLanes(wholeNumber(settings.lanes));
    const int places = eventPlaces(wholeNumber(settings.places));
    const int bonus = recordPoints(session);
    if (!settings.date.isValid())
        throw Error(QStringLiteral("请选择比赛日期。"));
    Transaction tx(db);
    const int gameId = currentMeet(db, session);
    QList<int> created;
    for (const int setItemsId : setItemsIds) {
        const Row dic = requireRow(db, QStringLiteral("SELECT * FROM SetItems WHERE SetItemsID=?"),
                                   setItemsId, QStringLiteral("竞赛项目 %1 不存在。"));
        const int id = insertEvent(db, gameId, setItemsId, dic,
                                   QDateTime(settings.date, QTime(0, 0)), lanes, places, false, 999);
        const bool team = dic.toBool(QStringLiteral("IsTeam"));
        const bool combined = dic.toBool(QStringLiteral("IsAlmightiness"));
        if (combined)
            copyDictionaryComponents(db, setItemsId, id);
        writeDefaultPointsTable(db, id, places, pointsMultiplier(team, combined), bonus);
        created << id;
    }
    tx.commit();
    return created;
}

QList<MeetChoice> otherMeets(Db& db, const SessionContext& session)
{
    QList<MeetChoice> meets;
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
    QList<int> created;
    for (const int sourceId : sourceGameItemsIds) {
        const Row source = requireRow(db, QStringLiteral("SELECT * FROM GameItems WHERE GameItemsID=?"),
                                      sourceId, QStringLiteral("比赛项目 %1 不存在。"));
        const QDateTime runDate(date, timeOfDay(source.dateTime(QStringLiteral("RunDate"))));
        const int id = insertEvent(db, gameId, source.toInt(QStringLiteral("OldItemID")), source,
                                   runDate, source.toInt(QStringLiteral("RunWay")),
                                   source.toInt(QStringLiteral("Config")),
                                   source.toBool(QStringLiteral("IsPayItem")),
                                   source.toInt(QStringLiteral("OrderIndex")));
        for (const Row& pay : db.query(QStringLiteral("SELECT StortNO, Pay FROM Pay WHERE "
                                                      "GameItemID=? ORDER BY PayID"),
                                       {sourceId}))
            db.exec(QStringLiteral("INSERT INTO Pay(PayID,GameItemID,StortNO,Pay) VALUES(?,?,?,?)"),
                    {Ids::allocate(db, QLatin1Char('H')), id, pay.value(QStringLiteral("StortNO")),
                     pay.value(QStringLiteral("Pay"))});
        copyEventComponents(db, sourceId, id);
        created << id;
    }
    tx.commit();
    return created;
}

} // namespace velmora
