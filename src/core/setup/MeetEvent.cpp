/*
 * Reads meet events out of GameItems. meetEventColumns names seventeen columns, eventSelect puts
 * them in a SELECT with the caller's WHERE text, and meetEventAt reads a row back by position
 * through the column enum, so the enum and the name list must stay in the same order.
 * findMeetEvent returns an empty optional when no row matches, and loadMeetEvent and
 * requireMeetEvent turn that into an Error. loadMeetEvents checks that the meet exists, then lists
 * its events by key.
 */
#include "core/setup/MeetEvent.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/data/RowCursor.h"
#include "core/marks/RecordUnits.h"
#include "core/reference/Meet.h"

namespace velmora {

namespace {

// meetEventColumns(), in its order.
namespace column {
// Each position must match the name at the same place in meetEventColumns. For example, Places is
// 13 and reads Config, the fourteenth name. Count comes out at 17, and the static_assert holds it
// equal to kMeetEventColumns.
enum { Id, Meet, Kind, AgeGroup, Sex, PlayItem, IsTeam, IsCombined, RecordUnit, MaskString, DefaultValue,
       DictionaryId, OrderType, Places, Lanes, Drawn, OrderIndex, Count };
} // namespace column
static_assert(column::Count == kMeetEventColumns);

} // namespace

// Reads by position only, so a caller's query may put further columns after the seventeen without
// disturbing these reads.
MeetEvent meetEventAt(const RowCursor& r)
{
    MeetEvent e;
    e.id = r.whole(column::Id);
    e.meetId = r.whole(column::Meet);
    e.kind = r.text(column::Kind);
    e.ageGroup = r.text(column::AgeGroup);
    e.sex = r.text(column::Sex);
    e.playItem = r.text(column::PlayItem);
    e.isTeam = r.flag(column::IsTeam);
    e.isCombined = r.flag(column::IsCombined);
    e.recordUnit = r.text(column::RecordUnit);
    e.maskString = r.text(column::MaskString);
    e.defaultValue = r.text(column::DefaultValue);
    e.dictionaryId = r.whole(column::DictionaryId);
    // The stored OrderType flag becomes a Direction through directionFromOrderType.
    e.direction = directionFromOrderType(r.flag(column::OrderType));
    e.places = r.whole(column::Places);
    e.lanes = r.whole(column::Lanes);
    e.drawn = r.flag(column::Drawn);
    // A whole-number column reads as empty text only when it is NULL.
    if (!r.text(column::OrderIndex).isEmpty())
        e.orderIndex = r.whole(column::OrderIndex);
    return e;
}

QString meetEventColumns()
{
    return QStringLiteral("GameItemsID, GameID, Kind, AgeGroup, Sex, PlayItem, IsTeam, IsAlmightiness, RecordUnit, "
                          "MaskString, DefaultValue, OldItemID, OrderType, Config, RunWay, HasOrder, OrderIndex");
}

namespace {

// The where text is spliced in as it is. Callers pass '?' placeholders here and give the values as
// bound parameters.
QString eventSelect(const QString& where)
{
    return QStringLiteral("SELECT %1 FROM GameItems WHERE %2").arg(meetEventColumns(), where);
}

} // namespace

QString MeetEvent::title() const
{
    return ageGroup + sex + playItem;
}

// A DefaultValue set on the event wins. Otherwise the record unit is looked up in the MeetEvents
// unit table, and an unknown unit name gives empty text.
QString MeetEvent::startingMark() const
{
    if (!defaultValue.isEmpty())
        return defaultValue;
    const std::optional<RecordUnit> unit = unitByName(UnitTable::MeetEvents, recordUnit);
    return unit ? unit->emptyMark : QString();
}

std::optional<MeetEvent> findMeetEvent(Db& db, int gameItemsId)
{
    std::optional<MeetEvent> event;
    // The optional is filled only when the query yields a row. If the query yields more than one
    // row, the last one assigned is kept.
    db.forEach(eventSelect(QStringLiteral("GameItemsID=?")), {gameItemsId},
               [&](const RowCursor& r) { event = meetEventAt(r); });
    return event;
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
    // Checked first so that a missing meet raises an Error instead of quietly returning an empty
    // list.
    requireMeet(db, meetId);
    std::vector<MeetEvent> events;
    db.forEach(eventSelect(QStringLiteral("GameID=? ORDER BY GameItemsID")), {meetId},
               [&](const RowCursor& r) { events.push_back(meetEventAt(r)); });
    return events;
}

void requireMeetEvents(Db& db, int meetId)
{
    if (!db.exists(QStringLiteral("SELECT GameItemsID FROM GameItems WHERE GameID=?"), {meetId}))
        throw Error(QStringLiteral("必须先设置好运动会项目"));
}

MeetEvent requireMeetEvent(Db& db, int meetId, int eventId)
{
    // This check runs before the event lookup, so a meet with no events gets the "set up events
    // first" message rather than the not-found one.
    requireMeetEvents(db, meetId);
    const std::optional<MeetEvent> event = findMeetEvent(db, eventId);
    // An event that belongs to another meet is refused with the same message as a missing one.
    if (!event || event->meetId != meetId)
        throw Error(QStringLiteral("比赛项目不存在或不属于本运动会。"));
    return *event;
}

} // namespace velmora
