#include "core/setup/MeetEvent.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/marks/RecordUnits.h"
#include "core/reference/Meet.h"

namespace velmora {

namespace {

std::optional<int> optionalInt(const Row& r, const QString& field)
{
    if (r.value(field).isNull())
        return std::nullopt;
    return r.toInt(field);
}

} // namespace

MeetEvent meetEventFromRow(const Row& r)
{
    MeetEvent e;
    e.id = r.toInt(QStringLiteral("GameItemsID"));
    e.meetId = r.toInt(QStringLiteral("GameID"));
    e.kind = r.text(QStringLiteral("Kind"));
    e.ageGroup = r.text(QStringLiteral("AgeGroup"));
    e.sex = r.text(QStringLiteral("Sex"));
    e.playItem = r.text(QStringLiteral("PlayItem"));
    e.isTeam = r.toBool(QStringLiteral("IsTeam"));
    e.isCombined = r.toBool(QStringLiteral("IsAlmightiness"));
    e.recordUnit = r.text(QStringLiteral("RecordUnit"));
    e.maskString = r.text(QStringLiteral("MaskString"));
    e.defaultValue = r.text(QStringLiteral("DefaultValue"));
    e.dictionaryId = r.toInt(QStringLiteral("OldItemID"));
    e.direction = directionFromOrderType(r.toBool(QStringLiteral("OrderType")));
    e.places = r.toInt(QStringLiteral("Config"));
    e.lanes = r.toInt(QStringLiteral("RunWay"));
    e.drawn = r.toBool(QStringLiteral("HasOrder"));
    e.orderIndex = optionalInt(r, QStringLiteral("OrderIndex"));
    return e;
}

QString meetEventColumns()
{
    return QStringLiteral("GameItemsID, GameID, Kind, AgeGroup, Sex, PlayItem, IsTeam, IsAlmightiness, RecordUnit, "
                          "MaskString, DefaultValue, OldItemID, OrderType, Config, RunWay, HasOrder, OrderIndex");
}

namespace {

QString eventSelect(const QString& where)
{
    return QStringLiteral("SELECT %1 FROM GameItems WHERE %2").arg(meetEventColumns(), where);
}

} // namespace

QString MeetEvent::title() const
{
    return ageGroup + sex + playItem;
}

QString MeetEvent::startingMark() const
{
    if (!defaultValue.isEmpty())
        return defaultValue;
    const std::optional<RecordUnit> unit = unitByName(UnitTable::MeetEvents, recordUnit);
    return unit ? unit->emptyMark : QString();
}

std::optional<MeetEvent> findMeetEvent(Db& db, int gameItemsId)
{
    const Row r = db.first(eventSelect(QStringLiteral("GameItemsID=?")), {gameItemsId});
    if (r.count() == 0)
        return std::nullopt;
    return meetEventFromRow(r);
}

MeetEvent loadMeetEvent(Db& db, int gameItemsId)
{
    const std::optional<MeetEvent> event = findMeetEvent(db, gameItemsId);
    if (!event)
        throw Error(messages::meetEventMissing(gameItemsId));
    return *event;
}

std::vector<MeetEvent> loadMeetEvents(Db& db, int meetId)
{
    requireMeet(db, meetId);
    std::vector<MeetEvent> events;
    for (const Row& r : db.query(eventSelect(QStringLiteral("GameID=? ORDER BY GameItemsID")), {meetId}))
        events.push_back(meetEventFromRow(r));
    return events;
}

void requireMeetEvents(Db& db, int meetId)
{
    if (!db.exists(QStringLiteral("SELECT GameItemsID FROM GameItems WHERE GameID=?"), {meetId}))
        throw Error(QStringLiteral("必须先设置好运动会项目"));
}

MeetEvent requireMeetEvent(Db& db, int meetId, int eventId)
{
    requireMeetEvents(db, meetId);
    const std::optional<MeetEvent> event = findMeetEvent(db, eventId);
    if (!event || event->meetId != meetId)
        throw Error(QStringLiteral("比赛项目不存在或不属于本运动会。"));
    return *event;
}

} // namespace velmora
