/*
 * Builds the start list Listing for a set of events. startList loads the events in the given order
 * and the meet head. It then loads three maps with one query each: entrants and times keyed by
 * event id, team members keyed by entry id. eventBlock turns each event's entrants into one
 * section per heat, with rows of lane, number, name, unit and seed mark. heatTime spreads the
 * heats' start times evenly between the event's begin and end.
 */
#include "core/documents/StartList.h"

#include "core/data/BindMarks.h"
#include "core/data/Db.h"
#include "core/documents/ListingHead.h"
#include "core/documents/TeamNames.h"
#include "core/marks/MarkCompare.h"
#include "core/marks/MarkDisplay.h"
#include "core/reference/Meet.h"
#include "core/setup/MeetEvent.h"
#include "core/setup/WindEvents.h"

#include <map>

namespace velmora {

namespace {

// Appended to a heat's section only for wind events.
const QString kWindLine = QStringLiteral("风速：__________ 米/秒");

// When the event runs: its place in a session (the earliest, if placed
// twice), else its own date and time.
struct EventTimes {
    QDateTime begin;
    QDateTime end;
};

// The subquery takes MIN(BeginTime) and MIN(OverTime) separately, so the end can come from a
// different session row than the begin. startList reads this map with at(), so each listed event
// needs a row here.
std::map<int, EventTimes> eventTimes(Db& db, const QList<int>& eventIds)
{
    std::map<int, EventTimes> times;
    const Rows rows = db.query(
        QStringLiteral("SELECT i.GameItemsID, i.RunDate, t.BeginTime, t.OverTime FROM GameItems i "
                       "LEFT JOIN (SELECT ItemID, MIN(BeginTime) AS BeginTime, MIN(OverTime) AS OverTime "
                       "FROM SceneItems GROUP BY ItemID) t ON t.ItemID=i.GameItemsID "
                       "WHERE i.GameItemsID IN (%1)")
            .arg(bindMarks(eventIds.size())),
        boundKeys(eventIds));
    for (const Row& r : rows) {
        const QDateTime begin = r.dateTime(QStringLiteral("BeginTime"));
        times[r.toInt(QStringLiteral("GameItemsID"))]
            = begin.isValid() ? EventTimes{begin, r.dateTime(QStringLiteral("OverTime"))}
                              : EventTimes{r.dateTime(QStringLiteral("RunDate")), {}};
    }
    return times;
}

// A heat's planned start: the event's time shared evenly among its heats.
QString heatTime(const EventTimes& times, int heat, int heats)
{
    // Example: begin 09:00, end 10:00 and 4 heats puts heat 3 at 09:00 + 3600 × 2 / 4 s = 09:30.
    // Heat 1, a heat that is no number (toInt 0), or no later end all give the begin time.
    if (!times.begin.isValid())
        return {};
    QDateTime start = times.begin;
    if (times.end.isValid() && times.end > times.begin && heats > 1 && heat > 1)
        start = start.addSecs(times.begin.secsTo(times.end) * (heat - 1) / heats);
    return start.toString(QStringLiteral("hh:mm"));
}

// entry is the GameUnitID used to look up team members; heat, lane and number are trimmed.
struct Entrant {
    int entry = 0;
    QString heat;
    QString lane;
    QString number;
    QString name;
    QString unit;
    QString seed;
};

std::map<int, std::vector<Entrant>> entrantsOf(Db& db, const QList<int>& eventIds)
{
    std::map<int, std::vector<Entrant>> byEvent;
    // The joined columns supply Number and ShortName. Ordering by the raw RunGroup after to_num
    // keeps equal heat texts next to each other, so eventBlock opens exactly one section per heat.
    const Rows rows = db.query(
        QStringLiteral("SELECT u.GameUnitID, u.ItemID, u.RunGroup, u.RunWay, u.UnitName, u.CallRecord, "
                       "%1 FROM GameUnit u %2 WHERE u.ItemID IN (%3) "
                       "ORDER BY u.ItemID, to_num(u.RunGroup), u.RunGroup, to_num(u.RunWay), u.GameUnitID")
            .arg(entrantColumnsSql(), entrantJoinsSql(), bindMarks(eventIds.size())),
        boundKeys(eventIds));
    for (const Row& r : rows)
        byEvent[r.toInt(QStringLiteral("ItemID"))].push_back(
            {r.toInt(QStringLiteral("GameUnitID")), r.text(QStringLiteral("RunGroup")).trimmed(),
             r.text(QStringLiteral("RunWay")).trimmed(), r.text(QStringLiteral("Number")).trimmed(),
             r.text(QStringLiteral("UnitName")), r.text(QStringLiteral("ShortName")),
             r.text(QStringLiteral("CallRecord"))});
    return byEvent;
}

// A blank mark, or one equal to the event's starting mark, prints empty; anything else goes
// through readableMark.
QString seedMark(const QString& entered, const MeetEvent& event)
{
    if (isEmptyMark(entered) || isSameMark(entered, event.startingMark()))
        return {};
    return readableMark(entered);
}

ListingBlock eventBlock(Db& db, const MeetEvent& event, const std::vector<Entrant>& entrants,
                        const EventTimes& times, const std::map<int, QStringList>& members)
{
    // Notes are added in order: the record note if there is one, then the event time. An event
    // with no entrants gets a placeholder note and no sections.
    ListingBlock block{event.title(), {}, {}};
    const QString record = recordNote(db, event);
    if (!record.isEmpty())
        block.notes << record;
    if (times.begin.isValid())
        block.notes << QStringLiteral("比赛时间：") + times.begin.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    if (entrants.empty()) {
        block.notes << QStringLiteral("（尚无报名）");
        return block;
    }
    // The highest numeric heat is the number of heats for heatTime; if no heat is a number it
    // stays 0.
    int heats = 0;
    for (const Entrant& e : entrants)
        heats = std::max(heats, e.heat.toInt());
    const bool wind = isWindEvent(event.kind, event.playItem);
    QString heat;
    for (const Entrant& e : entrants) {
        // The first entrant always opens a section, and each change in heat text opens another.
        // Only a non-empty heat gets a start time after its heading.
        if (block.sections.empty() || e.heat != heat) {
            heat = e.heat;
            QString heading = e.heat.isEmpty() ? QStringLiteral("未分组") : QStringLiteral("第 %1 组").arg(e.heat);
            const QString time = heatTime(times, e.heat.toInt(), heats);
            if (!time.isEmpty() && !e.heat.isEmpty())
                heading += QStringLiteral("    ") + time;
            block.sections.push_back({heading, {}, wind ? kWindLine : QString()});
        }
        // The cells follow the listing's columns: lane, number, name (with team members from the
        // map), unit, seed.
        block.sections.back().rows.push_back(
            {e.lane, e.number, entrantName(e.name, e.entry, members), e.unit, seedMark(e.seed, event)});
    }
    return block;
}

// "道次" for races, "顺序" for field events, both when the list holds both.
QString laneCaption(const std::vector<MeetEvent>& events)
{
    // Only the kind equal to the field-event text counts as field; any other kind counts as a
    // race. With no events both flags stay false and the race caption is used.
    bool field = false;
    bool track = false;
    for (const MeetEvent& e : events)
        (e.kind == QStringLiteral("田赛") ? field : track) = true;
    if (field && track)
        return QStringLiteral("道次/顺序");
    return field ? QStringLiteral("顺序") : QStringLiteral("道次");
}

} // namespace

// events.front() needs at least one listed event. The five column widths add up to 186.
Listing startList(Db& db, const QList<int>& eventIds)
{
    const std::vector<MeetEvent> events = listedEvents(db, eventIds);
    Listing listing;
    listing.name = QStringLiteral("出场名单");
    setMeetHead(listing, loadMeet(db, events.front().meetId));
    listing.columns = {{laneCaption(events), 22}, {QStringLiteral("号码"), 22}, {QStringLiteral("姓名"), 52},
                       {QStringLiteral("单位"), 52}, {QStringLiteral("报名成绩"), 38}};
    const std::map<int, std::vector<Entrant>> entrants = entrantsOf(db, eventIds);
    const std::map<int, EventTimes> times = eventTimes(db, eventIds);
    const std::map<int, QStringList> members = teamMembersOfEvents(db, eventIds);
    for (const MeetEvent& event : events) {
        // An event with no entrants is missing from the map and gets an empty list, so its block
        // shows the placeholder note.
        const auto found = entrants.find(event.id);
        listing.blocks.push_back(eventBlock(db, event, found != entrants.end() ? found->second : std::vector<Entrant>{},
                                            times.at(event.id), members));
    }
    return listing;
}

} // namespace velmora
