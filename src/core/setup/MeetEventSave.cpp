/*
 * Turns the events window's draft into GameItems writes. eventSaveValues parses and checks the
 * date, time and counts before any transaction opens. saveMeetEvent then either inserts a new row
 * (draft id 0), with the meet, group, unit and draw columns followed by savedColumns, or updates
 * the row with savedColumns, limited to the draft's meet. Either way it then sets the start time
 * of every SceneItems row of the event. meetEventOrderType derives OrderType from where the record
 * unit sits in the unit table.
 */
#include "core/setup/MeetEventSave.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"
#include "core/marks/RecordUnits.h"
#include "core/reference/Meet.h"
#include "core/setup/MeetEvents.h"
#include "core/setup/MeetEventsInput.h"

namespace velmora {

namespace {

// What every save writes, new event or not, in table order.
ColumnValues savedColumns(const MeetEventDraft& d, const EventSaveValues& v)
{
    return {{QStringLiteral("OldItemID"), orNull(d.dictionaryId)},
            {QStringLiteral("PlayItemKey"), v.playItemKey},
            {QStringLiteral("Kind"), v.kind},
            {QStringLiteral("AgeGroup"), d.ageGroup},
            {QStringLiteral("PlayItem"), d.playItem},
            {QStringLiteral("Sex"), d.sex},
            {QStringLiteral("IsTeam"), d.isTeam},
            {QStringLiteral("IsAlmightiness"), d.isCombined},
            {QStringLiteral("RunDate"), v.runDate},
            {QStringLiteral("RunWay"), orNull(v.lanes)},
            {QStringLiteral("RecordUnit"), d.computed.recordUnit},
            {QStringLiteral("NewRecord"), d.newRecord},
            {QStringLiteral("OrderType"), v.orderType},
            {QStringLiteral("Config"), orNull(v.places)},
            {QStringLiteral("Remark"), d.remark},
            {QStringLiteral("IsPayItem"), d.isPayItem},
            {QStringLiteral("IsPlayOver"), d.isPlayOver},
            {QStringLiteral("OrderIndex"), orNull(v.orderIndex)},
            {QStringLiteral("MaskString"), v.maskString},
            {QStringLiteral("DefaultValue"), v.defaultValue}};
}

// A new event belongs to the meet and has no group, entry or draw yet.
int insertEvent(Db& db, const MeetEventDraft& d, const EventSaveValues& v)
{
    // The meet is checked only for a new event. An update is limited instead by the GameID
    // condition passed to updateRow.
    requireMeet(db, d.meetId);
    return insertRow(db, tables::meetEvents,
                     ColumnValues{{QStringLiteral("GameID"), d.meetId},
                                  {QStringLiteral("GameGroupID"), -1},
                                  {QStringLiteral("GameUnitID"), -1},
                                  {QStringLiteral("HasOrder"), false}}
                         + savedColumns(d, v));
}

} // namespace

void moveSessionTimes(Db& db, int gameItemsId, const QDateTime& runDate)
{
    // Every SceneItems row of the event gets the same BeginTime.
    db.exec(QStringLiteral("UPDATE SceneItems SET BeginTime=? WHERE ItemID=?"), {runDate, gameItemsId});
}

bool meetEventOrderType(const QString& recordUnit)
{
    const std::optional<RecordUnit> unit = unitByName(UnitTable::MeetEvents, recordUnit);
    // True when the unit's position is 0 or 1, and also when the name matches no unit.
    return !unit || unit->position <= 1;
}

QTime eventTimeOfDay(const QString& text)
{
    QString digits = text;
    // '_' is removed before parsing. For example, "_8:30" becomes "8:30", and " 8:30" becomes
    // "8:30" after trimming; both are then read with the "H:mm" format.
    digits.remove(QLatin1Char('_'));
    const QTime time = QTime::fromString(digits.trimmed(), QStringLiteral("H:mm"));
    if (!time.isValid())
        throw Error(QStringLiteral("比赛时间“%1”不是有效的时间。").arg(text));
    return time;
}

EventSaveValues eventSaveValues(const EventSaveInput& input)
{
    // The date is checked before the time, so a missing date is reported even when the time is
    // also unreadable.
    if (!input.date.isValid())
        throw Error(QStringLiteral("请选择比赛日期。"));
    EventSaveValues v;
    v.runDate = QDateTime(input.date, eventTimeOfDay(input.time));
    v.orderType = meetEventOrderType(input.recordUnit);
    v.maskString = input.heldMask;
    v.defaultValue = input.heldTemplate;
    v.kind = input.kind;
    v.lanes = optionalWholeNumber(input.lanes);
    // eventLanes is called only for its range check; its return value is discarded. The same holds
    // for eventPlaces below.
    if (v.lanes)
        eventLanes(*v.lanes);
    v.orderIndex = optionalWholeNumber(input.orderIndex);
    v.places = optionalWholeNumber(input.places);
    if (v.places)
        eventPlaces(*v.places);
    return v;
}

int saveMeetEvent(Db& db, const MeetEventDraft& draft)
{
    // A blank or whitespace-only name is refused before any value is parsed.
    if (draft.playItem.trimmed().isEmpty())
        throw Error(messages::requiredFields());
    // All parsing and range checks finish here, before the transaction opens, so an input error
    // writes nothing.
    const EventSaveValues values = eventSaveValues(draft.computed);
    Transaction tx(db);
    int id = draft.id;
    if (id == 0)
        id = insertEvent(db, draft, values);
    else
        updateRow(db, tables::meetEvents, id, savedColumns(draft, values), messages::meetEventMissing(id),
                  {{QStringLiteral("GameID"), draft.meetId}});
    // This also runs for a new event, under the key just inserted.
    moveSessionTimes(db, id, values.runDate);
    tx.commit();
    return id;
}

} // namespace velmora
