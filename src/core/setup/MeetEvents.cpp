#include "core/setup/MeetEvents.h"

#include "core/Messages.h"

#include "core/Error.h"
#include "core/marks/RecordUnits.h"
#include "core/reference/Meet.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetEventsInput.h"

namespace velmora {

int currentMeet(Db& db, const SessionContext& session)
{
    bool ok = false;
    const int gameId = session.CurrentGameID.toInt(&ok);
    if (!ok || gameId == -1)
        throw Error(QStringLiteral("请先选择当前运动会。"));
    return loadMeet(db, gameId).id;
}

QString meetEventsSql()
{
    return QStringLiteral(
        "SELECT * FROM (SELECT GameItems.*, GameUnit.UnitName, School.ShortName FROM GameItems "
        "LEFT OUTER JOIN GameUnit ON GameItems.GameUnitID = GameUnit.GameUnitID "
        "LEFT OUTER JOIN School ON GameUnit.SchoolID = School.SchoolID) MeetEvents "
        "WHERE GameID=? ORDER BY OrderIndex, GameItemsID");
}

bool meetEventOrderType(const QString& recordUnit)
{
    const std::optional<RecordUnit> unit = unitByName(UnitTable::MeetEvents, recordUnit);
    return !unit || unit->position <= 1;
}

QTime eventTimeOfDay(const QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char('_'));
    const QTime time = QTime::fromString(digits.trimmed(), QStringLiteral("H:mm"));
    if (!time.isValid())
        throw Error(QStringLiteral("比赛时间“%1”不是有效的时间。").arg(text));
    return time;
}

namespace {

std::optional<int> optionalCount(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return wholeNumber(text);
}

} // namespace

EventSaveValues eventSaveValues(const EventSaveInput& input)
{
    if (!input.date.isValid())
        throw Error(QStringLiteral("请选择比赛日期。"));
    EventSaveValues v;
    v.runDate = QDateTime(input.date, eventTimeOfDay(input.time));
    v.orderType = meetEventOrderType(input.recordUnit);
    v.maskString = input.heldMask;
    v.defaultValue = input.heldTemplate;
    v.kind = input.kind;
    v.lanes = optionalCount(input.lanes);
    v.orderIndex = optionalCount(input.orderIndex);
    v.places = optionalCount(input.places);
    return v;
}

Row dictionaryEventRow(Db& db, int setItemsId)
{
    const Row row = db.first(QStringLiteral("SELECT * FROM SetItems WHERE SetItemsID=?"), {setItemsId});
    if (row.count() == 0)
        throw Error(messages::dictionaryEventMissing(setItemsId));
    return row;
}

void moveSessionTimes(Db& db, int gameItemsId, const QDateTime& runDate)
{
    db.exec(QStringLiteral("UPDATE SceneItems SET BeginTime=? WHERE ItemID=?"),
            {runDate, gameItemsId});
}

void deleteMeetEventDependants(Db& db, int gameItemsId)
{
    const Params id{gameItemsId};
    db.exec(QStringLiteral("DELETE FROM GameAlmightinessItems WHERE GameItemsID=?"), id);
    db.exec(QStringLiteral("DELETE FROM Pay WHERE GameItemID=?"), id);
    // Team members and component results belong to the entries going with it.
    db.exec(QStringLiteral("DELETE FROM GameUnitPlayer WHERE GameUnitID IN "
                           "(SELECT GameUnitID FROM GameUnit WHERE ItemID=?)"),
            id);
    db.exec(QStringLiteral("DELETE FROM GameUnitAlmightiness WHERE GameUnitID IN "
                           "(SELECT GameUnitID FROM GameUnit WHERE ItemID=?)"),
            id);
    db.exec(QStringLiteral("DELETE FROM GameUnit WHERE ItemID=?"), id);
    db.exec(QStringLiteral("DELETE FROM SceneItems WHERE ItemID=?"), id);
}

void deleteMeetEvent(Db& db, int gameItemsId)
{
    Transaction tx(db);
    deleteMeetEventDependants(db, gameItemsId);
    db.exec(QStringLiteral("DELETE FROM GameItems WHERE GameItemsID=?"), {gameItemsId});
    tx.commit();
}

RecordSource meetEventsSource(int meetId)
{
    return {{meetEventsSql(), {meetId}},
            {QStringLiteral("GameItems"), QStringLiteral("GameItemsID"), QLatin1Char('F')}};
}

} // namespace velmora
