#include "core/results/EventRanking.h"

#include "core/Error.h"
#include "core/data/BindMarks.h"
#include "core/data/Db.h"
#include "core/data/RowCursor.h"
#include "core/marks/MarkCompare.h"
#include "core/marks/Mask.h"
#include "core/results/CombinedTotals.h"
#include "core/results/CoveredEvents.h"
#include "core/results/Placing.h"
#include "core/setup/MeetEvent.h"

#include <algorithm>
#include <map>
#include <optional>

namespace velmora {

namespace {

const QString kStillIn = QStringLiteral("Abandon=0 AND Fault=0 AND MidOut=0 AND IsTest=0");
// An entry's exact time from a photo-finish file, NULL where there is none.
const QString kExactTime
    = QStringLiteral("(SELECT f.ExactTime FROM FinishTime f WHERE f.GameUnitID=GameUnit.GameUnitID)");

// A mark that is not in the event's form (brought in by an import or a
// direct edit) would compare as text against real marks and could take the
// first place; it gets none.
bool hasEventForm(const MeetEvent& event, const Mask& mask, const QString& mark)
{
    return (event.isCombined && isTotalText(mark)) || mask.fits(mark);
}

std::optional<Mask> eventMask(const MeetEvent& event)
{
    try {
        return Mask::parse(event.maskString);
    } catch (const Error&) {
        return std::nullopt;
    }
}

struct EntryMark {
    int entryId;
    QString mark;
};

// The entries whose mark lacks the event's form.
QList<int> misfitsAmong(const MeetEvent& event, const std::vector<EntryMark>& marks)
{
    const std::optional<Mask> mask = eventMask(event);
    if (!mask)
        return {}; // nothing to check a mark against
    QList<int> misfits;
    for (const EntryMark& m : marks)
        if (!isEmptyMark(m.mark) && !hasEventForm(event, *mask, m.mark))
            misfits << m.entryId;
    return misfits;
}

// An event's entries as the ranking reads them.
struct EventMarks {
    std::vector<EntryMark> stillIn;
    bool placesMove = false; // some entry's place changes when no mark is a misfit
};

// The marks of the covered entries still in, by event. Given the way the
// covered events all improve, the same read tells which entries' places
// would change if no mark were a misfit; otherwise every event counts as
// moving.
std::map<int, EventMarks> coveredMarks(Db& db, const CoveredEvents& covered, std::optional<Direction> direction)
{
    const QString stillIn = QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(kStillIn);
    const QString sql
        = direction ? QStringLiteral("SELECT ItemID, GameUnitID, Record, StillIn, "
                                     "CASE WHEN Stored IS DISTINCT FROM %1 THEN 1 ELSE 0 END FROM "
                                     "(SELECT ItemID, GameUnitID, Record, StortNO AS Stored, %2 AS StillIn, %3 "
                                     "FROM GameUnit WHERE %4) g")
                          .arg(placeSql(QStringLiteral("ItemID"), *direction, true), stillIn,
                               placingColumns(db.dialect(), kStillIn, kExactTime), covered.entries)
                    : QStringLiteral("SELECT ItemID, GameUnitID, Record, %1, 1 FROM GameUnit WHERE %2")
                          .arg(stillIn, covered.entries);
    enum Column { Event, Entry, Mark, StillIn, Moves };
    std::map<int, EventMarks> marks;
    db.forEach(sql, {covered.key}, [&](const RowCursor& r) {
        EventMarks& event = marks[r.whole(Event)];
        if (r.flag(StillIn))
            event.stillIn.push_back({r.whole(Entry), r.text(Mark)});
        event.placesMove = event.placesMove || r.flag(Moves);
    });
    return marks;
}

// The way the events improve, when they all improve the same way.
std::optional<Direction> commonDirection(const std::vector<MeetEvent>& events)
{
    const Direction first = events.front().direction;
    for (const MeetEvent& e : events)
        if (e.direction != first)
            return std::nullopt;
    return first;
}

// The event's entries; those still in compete, the misfits left out.
PlacingScope placedEntries(int eventId, const QList<int>& misfits)
{
    PlacingScope scope{QStringLiteral("GameUnit"), QStringLiteral("GameUnitID"),
                       QStringLiteral("ItemID=?"), {eventId}, kStillIn, {}, kExactTime};
    if (misfits.isEmpty())
        return scope;
    for (const int id : misfits)
        scope.competingParams << id;
    scope.competing += QStringLiteral(" AND GameUnitID NOT IN (%1)").arg(bindMarks(misfits.size()));
    return scope;
}

// Marks the covered events that have entries as finished (an event without
// entries is not finished by ranking it) and places each one's entries.
// Only the events ranked have a result.
std::map<int, RankResult> rankCovered(Db& db, const CoveredEvents& covered)
{
    const QString withEntries = QStringLiteral("%1 AND EXISTS (SELECT 1 FROM GameUnit u "
                                               "WHERE u.ItemID=GameItems.GameItemsID)")
                                    .arg(covered.events);
    std::vector<MeetEvent> ranked;
    bool unfinished = false;
    db.forEach(QStringLiteral("SELECT %1, IsPlayOver FROM GameItems WHERE %2").arg(meetEventColumns(), withEntries),
               {covered.key}, [&](const RowCursor& r) {
                   ranked.push_back(meetEventAt(r));
                   unfinished = unfinished || !r.flag(kMeetEventColumns);
               });
    std::map<int, RankResult> results;
    if (ranked.empty())
        return results;
    // Only the events not yet finished are written: ranking again writes no event.
    if (unfinished)
        db.exec(QStringLiteral("UPDATE GameItems SET IsPlayOver=1 WHERE %1 AND COALESCE(IsPlayOver,0)<>1")
                    .arg(withEntries),
                {covered.key});
    // Events are placed in key order whatever order the rows came back in.
    std::sort(ranked.begin(), ranked.end(), [](const MeetEvent& a, const MeetEvent& b) { return a.id < b.id; });
    // On a server, asking in the read whether any place moves spares an
    // unchanged event a transaction's round trips; in process, the write
    // itself, which leaves standing places alone, costs less than asking.
    const std::optional<Direction> askMoves
        = db.dialect().runsInProcess() ? std::nullopt : commonDirection(ranked);
    std::map<int, EventMarks> marks = coveredMarks(db, covered, askMoves);
    for (const MeetEvent& event : ranked) {
        RankResult& result = results[event.id];
        result.ranked = true;
        const EventMarks& entries = marks[event.id];
        result.misfits = misfitsAmong(event, entries.stillIn);
        // Places that stand as they are are not written (writePlaces skips
        // them too), so ranking an event again with its marks unchanged
        // writes nothing.
        if (result.misfits.isEmpty() && !entries.placesMove)
            continue;
        writePlaces(db, placedEntries(event.id, result.misfits), event.direction);
    }
    return results;
}

} // namespace

QString RankResult::notice() const
{
    if (misfits.isEmpty())
        return {};
    return QStringLiteral("有 %1 个成绩与本项目的成绩格式不符，未排名次，请检查后重新录入。").arg(misfits.size());
}

RankResult rankEvent(Db& db, int eventId)
{
    Transaction tx(db);
    lockCoveredEvents(db, oneEvent(eventId));
    std::map<int, RankResult> results = rankCovered(db, oneEvent(eventId));
    if (results.empty())
        loadMeetEvent(db, eventId); // an event without entries is left as it is; a missing one is refused
    tx.commit();
    return results[eventId];
}

std::vector<MeetRanking> rankMeet(Db& db, int meetId)
{
    Transaction tx(db);
    lockCoveredEvents(db, wholeMeet(meetId));
    const std::vector<MeetEvent> events = loadMeetEvents(db, meetId);
    std::map<int, RankResult> results = rankCovered(db, wholeMeet(meetId));
    tx.commit();
    std::vector<MeetRanking> rankings;
    for (const MeetEvent& event : events)
        rankings.push_back({event.id, results[event.id]});
    return rankings;
}

} // namespace velmora
