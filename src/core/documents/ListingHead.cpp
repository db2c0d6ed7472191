/*
 * Shared pieces for building listings: the head line built from a meet, the record note under an
 * event, SQL fragments for entrant columns and joins, a team entry's name cell, and loading the
 * events to list from given ids or from a session. The loaders throw Error on an empty list, so
 * callers need no separate check.
 */
#include "core/documents/ListingHead.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/documents/TeamNames.h"
#include "core/marks/MarkCompare.h"
#include "core/marks/MarkDisplay.h"
#include "core/marks/RecordUnits.h"
#include "core/reference/Meet.h"
#include "core/scheduling/Sessions.h"
#include "core/setup/EntrantNumber.h"
#include "core/setup/MeetEvent.h"

namespace velmora {

namespace {

QString dateText(const QDate& date)
{
    // The M and d patterns give month and day without leading zeros.
    return date.toString(QStringLiteral("yyyy年M月d日"));
}

QString meetDates(const Meet& meet)
{
    // Without a valid start date there is no date text, even when an end date is set.
    if (!meet.fromDate.isValid())
        return {};
    // A single-day meet, or one without a valid end date, shows one date.
    if (!meet.toDate.isValid() || meet.toDate == meet.fromDate)
        return dateText(meet.fromDate);
    return dateText(meet.fromDate) + QStringLiteral("至") + dateText(meet.toDate);
}

} // namespace

void setMeetHead(Listing& listing, const Meet& meet)
{
    listing.meetName = meet.name;
    QStringList parts;
    // A blank or all-space place is left out; the parts are joined by four spaces, so the line is
    // empty when both are missing.
    if (!meet.place.trimmed().isEmpty())
        parts << QStringLiteral("地点：") + meet.place.trimmed();
    const QString dates = meetDates(meet);
    if (!dates.isEmpty())
        parts << QStringLiteral("日期：") + dates;
    listing.meetLine = parts.join(QStringLiteral("    "));
}

QString recordNote(Db& db, const MeetEvent& event)
{
    const Row r = db.first(QStringLiteral("SELECT NewRecord, NRSchool, NRKeeper, NRTime FROM SetItems "
                                          "WHERE SetItemsID=?"),
                           {event.dictionaryId});
    // No dictionary row for the event gives no note.
    if (r.count() == 0)
        return {};
    const QString mark = r.text(QStringLiteral("NewRecord"));
    // A new dictionary event holds its unit's placeholder until a record is set.
    const std::optional<RecordUnit> unit = unitByName(UnitTable::Dictionary, event.recordUnit);
    // A mark equal to the event's starting mark is treated as no record set, just as the unit's
    // placeholder is.
    if (isEmptyMark(mark) || isSameMark(mark, event.startingMark())
        || (unit && isSameMark(mark, unit->placeholderRecord)))
        return {};
    QString note = QStringLiteral("大会纪录：") + readableMark(mark);
    const QString keeper = r.text(QStringLiteral("NRKeeper")).trimmed();
    const QString school = r.text(QStringLiteral("NRSchool")).trimmed();
    if (!keeper.isEmpty())
        note += QStringLiteral("  ") + keeper;
    if (!school.isEmpty())
        note += QStringLiteral("（%1）").arg(school);
    const QDateTime set = r.dateTime(QStringLiteral("NRTime"));
    // Only the year of NRTime is shown, and only when the value is valid.
    if (set.isValid())
        note += QStringLiteral("  %1年").arg(set.date().year());
    return note;
}

QString entrantColumnsSql()
{
    return QStringLiteral("s.ShortName, %1 AS Number").arg(entrantNumberSql());
}

QString entrantJoinsSql()
{
    return QStringLiteral("JOIN GameItems i ON i.GameItemsID=u.ItemID LEFT JOIN School s ON u.SchoolID=s.SchoolID "
                          "LEFT JOIN Player p ON p.PlayerID=u.PlayerID");
}

QString entrantName(const QString& name, int entry, const std::map<int, QStringList>& members)
{
    const auto found = members.find(entry);
    if (found == members.end() || found->second.isEmpty())
        return name;
    // Name and members are split by "\n", which a listing row takes as a line break.
    return name + QLatin1Char('\n') + teamNamesText(found->second);
}

std::vector<MeetEvent> listedEvents(Db& db, const QList<int>& eventIds)
{
    if (eventIds.isEmpty())
        throw Error(QStringLiteral("请选择项目"));
    std::vector<MeetEvent> events;
    // One load per id, so a repeated id lists the event twice.
    for (const int id : eventIds)
        events.push_back(loadMeetEvent(db, id));
    return events;
}

QList<int> sessionEventIds(Db& db, int sessionId)
{
    // Called first so an unknown session is refused before its events are read.
    loadSession(db, sessionId);
    QList<int> ids;
    // Events with the same BeginTime fall back to key order.
    for (const Row& r : db.query(QStringLiteral("SELECT ItemID FROM SceneItems WHERE SceneID=? "
                                                "ORDER BY BeginTime, ItemID"),
                                 {sessionId}))
        ids << r.toInt(QStringLiteral("ItemID"));
    if (ids.isEmpty())
        throw Error(QStringLiteral("该场次还没有任何项目，请进行场次设置"));
    return ids;
}

} // namespace velmora
