/*
 * Builds the "成绩公告" listing. It reads every entry of all listed events in one query and turns each
 * row into a Result with a Standing. Then, for each event, it sorts the results and turns them
 * into one block with notes for the record, the winds and unofficial places. resultsOf groups the
 * entries by event id, and each event's vector is handed to eventBlock by value, so the sort there
 * works on a copy. Team members are read once for all events and looked up per entry by
 * entrantName.
 */
#include "core/results/FullResults.h"

#include "core/data/BindMarks.h"
#include "core/data/Db.h"
#include "core/documents/ListingHead.h"
#include "core/documents/TeamNames.h"
#include "core/marks/MarkCompare.h"
#include "core/marks/MarkDisplay.h"
#include "core/reference/Meet.h"
#include "core/results/HeatWinds.h"
#include "core/results/ResultStatus.h"
#include "core/setup/MeetEvent.h"

#include <algorithm>
#include <map>

namespace velmora {

namespace {

// Where an entry stands in the list: placed first, then marks not yet
// placed, then dropped out, fouled, did not start, and no result at all.
enum class Standing { Placed, Unplaced, DroppedOut, Foul, Abandon, NoResult };

// One entry's line as read from GameUnit, with its standing worked out; heat, lane and number are
// trimmed for printing.
struct Result {
    int entry = 0;
    Standing standing = Standing::NoResult;
    int place = 0;
    QString mark; // as stored; empty when none
    QString heat;
    QString lane;
    QString number;
    QString name;
    QString unit;
    double points = 0;
    bool record = false;
    bool qualified = false;
    bool trial = false;
};

// The flags are checked in the order Abandon, Fault, MidOut, so an entry with several flags takes
// the first one. Only then does a place above zero make the entry Placed: place 2 with Fault set
// gives Foul. Unplaced needs a real mark.
Standing standingOf(const Row& r, int place, bool marked)
{
    if (r.toBool(QStringLiteral("Abandon")))
        return Standing::Abandon;
    if (r.toBool(QStringLiteral("Fault")))
        return Standing::Foul;
    if (r.toBool(QStringLiteral("MidOut")))
        return Standing::DroppedOut;
    if (place > 0)
        return Standing::Placed;
    return marked ? Standing::Unplaced : Standing::NoResult;
}

// byId holds pointers into events, so the vector must outlive the call. The query is ordered by
// event, then by entry key, so each event's vector starts in entry order. An event with no entries
// gets no key in the returned map.
std::map<int, std::vector<Result>> resultsOf(Db& db, const std::vector<MeetEvent>& events)
{
    QList<int> keys;
    std::map<int, const MeetEvent*> byId;
    for (const MeetEvent& e : events) {
        keys << e.id;
        byId[e.id] = &e;
    }
    std::map<int, std::vector<Result>> byEvent;
    const Rows rows = db.query(
        QStringLiteral("SELECT u.GameUnitID, u.ItemID, u.RunGroup, u.RunWay, u.UnitName, u.Record, "
                       "u.StortNO, u.GetPay, u.NewRecord, u.PlayAgain, u.Abandon, u.Fault, u.MidOut, u.IsTest, "
                       "%1 FROM GameUnit u %2 WHERE u.ItemID IN (%3) ORDER BY u.ItemID, u.GameUnitID")
            .arg(entrantColumnsSql(), entrantJoinsSql(), bindMarks(keys.size())),
        boundKeys(keys));
    for (const Row& r : rows) {
        const MeetEvent& event = *byId.at(r.toInt(QStringLiteral("ItemID")));
        const QString mark = r.text(QStringLiteral("Record"));
        // A mark equal to the event's starting mark counts as no mark, as does an empty one; in
        // both cases the line shows no mark.
        const bool marked = !isEmptyMark(mark) && !isSameMark(mark, event.startingMark());
        // A place that is not a number, such as an empty StortNO, becomes 0 through toInt, which
        // means no place.
        const int place = r.text(QStringLiteral("StortNO")).trimmed().toInt();
        Result result{.entry = r.toInt(QStringLiteral("GameUnitID")),
                      .standing = standingOf(r, place, marked),
                      .place = place,
                      .mark = marked ? mark : QString(),
                      .heat = r.text(QStringLiteral("RunGroup")).trimmed(),
                      .lane = r.text(QStringLiteral("RunWay")).trimmed(),
                      .number = r.text(QStringLiteral("Number")).trimmed(),
                      .name = r.text(QStringLiteral("UnitName")),
                      .unit = r.text(QStringLiteral("ShortName")),
                      .points = r.toDouble(QStringLiteral("GetPay")),
                      .record = r.toBool(QStringLiteral("NewRecord")),
                      .qualified = r.toBool(QStringLiteral("PlayAgain")),
                      .trial = r.toBool(QStringLiteral("IsTest"))};
        byEvent[event.id].push_back(result);
    }
    return byEvent;
}

// Sorts by standing in enum order. Placed entries go by place, and unplaced ones by mark, best
// first in the event's direction. Everything else, and any tie, keeps the entry-key order from the
// query: places 3, 1, 1 come out 1, 1, 3, with the two 1s in entry order.
void sortResults(std::vector<Result>& results, Direction direction)
{
    std::stable_sort(results.begin(), results.end(), [direction](const Result& a, const Result& b) {
        if (a.standing != b.standing)
            return a.standing < b.standing;
        if (a.standing == Standing::Placed && a.place != b.place)
            return a.place < b.place;
        if (a.standing == Standing::Unplaced && !isSameMark(a.mark, b.mark))
            return isBetter(a.mark, b.mark, direction);
        return false;
    });
}

// "Q" comes first, then the record note, then the status captions from flagCaptions, all joined by
// spaces; the remark is empty when none apply.
QString remarkOf(const Result& r)
{
    QStringList remark;
    if (r.qualified)
        remark << QStringLiteral("Q");
    if (r.record)
        remark << QStringLiteral("破大会纪录");
    remark << flagCaptions(r.standing == Standing::Abandon, r.standing == Standing::Foul,
                           r.standing == Standing::DroppedOut, r.trial);
    return remark.join(QLatin1Char(' '));
}

// Gives "2/5" when both heat and lane are set, whichever one is set when the other is empty, and
// an empty string when neither is.
QString heatLane(const Result& r)
{
    if (r.heat.isEmpty())
        return r.lane;
    return r.lane.isEmpty() ? r.heat : r.heat + QLatin1Char('/') + r.lane;
}

ListingBlock eventBlock(Db& db, const MeetEvent& event, std::vector<Result> results,
                        const std::map<int, QStringList>& members)
{
    ListingBlock block{event.title(), {}, {{}}};
    const QString record = recordNote(db, event);
    if (!record.isEmpty())
        block.notes << record;
    const QString winds = windsLine(db, event.id);
    if (!winds.isEmpty())
        block.notes << winds;
    sortResults(results, event.direction);
    // The unofficial note is added when any entry has a mark but no place.
    if (std::any_of(results.begin(), results.end(), [](const Result& r) { return r.standing == Standing::Unplaced; }))
        block.notes << QStringLiteral("名次尚未排定，成绩仅供参考");
    if (results.empty())
        block.notes << QStringLiteral("（尚无报名）");
    for (const Result& r : results) {
        // The place column is filled only for Placed entries, and points only when they are above
        // zero.
        block.sections.front().rows.push_back(
            {r.standing == Standing::Placed ? QString::number(r.place) : QString(), r.number,
             entrantName(r.name, r.entry, members), r.unit,
             readableMark(r.mark), heatLane(r), r.points > 0 ? QString::number(r.points) : QString(), remarkOf(r)});
    }
    return block;
}

} // namespace

Listing fullResults(Db& db, const QList<int>& eventIds)
{
    const std::vector<MeetEvent> events = listedEvents(db, eventIds);
    Listing listing;
    listing.name = QStringLiteral("成绩公告");
    // The page head is taken from the meet of the first listed event.
    setMeetHead(listing, loadMeet(db, events.front().meetId));
    listing.columns = {{QStringLiteral("名次"), 14}, {QStringLiteral("号码"), 18}, {QStringLiteral("姓名"), 40},
                       {QStringLiteral("单位"), 38}, {QStringLiteral("成绩"), 22}, {QStringLiteral("组/道"), 16},
                       {QStringLiteral("得分"), 12}, {QStringLiteral("备注"), 26}};
    std::map<int, std::vector<Result>> results = resultsOf(db, events);
    const std::map<int, QStringList> members = teamMembersOfEvents(db, eventIds);
    // operator[] gives an empty vector for an event with no entries, which eventBlock marks
    // "（尚无报名）".
    for (const MeetEvent& event : events)
        listing.blocks.push_back(eventBlock(db, event, results[event.id], members));
    return listing;
}

} // namespace velmora
