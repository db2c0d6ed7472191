#include "core/results/PointsAward.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/BindMarks.h"
#include "core/data/Db.h"
#include "core/data/KeyedUpdate.h"
#include "core/data/RowCursor.h"
#include "core/marks/MarkCompare.h"
#include "core/reference/Meet.h"
#include "core/results/CoveredEvents.h"
#include "core/session/Prompter.h"
#include "core/setup/MeetEvent.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace velmora {

namespace {

const char16_t kNoPointsTable[] =
    u"该项目还没有设置好派分，请到【比赛项目设置】里设置，谢谢！";
const char16_t kAwardAgain[] = u"该项目先前已经完成派分，现在重新派分，可以吗？";

// What the award of an event needs to know before it writes.
struct AwardFacts {
    int entries = 0;
    bool hasPlacePoints = false;
    bool awarded = false;   // some entry already holds points
    QString standingRecord; // of the dictionary event
};

// The covered events in key order, each read at once with its award facts.
std::vector<std::pair<MeetEvent, AwardFacts>> awardFacts(Db& db, const CoveredEvents& covered)
{
    // The facts' columns, after the event's own.
    enum Column { Entries = kMeetEventColumns, HasPlacePoints, Awarded, StandingRecord };
    std::vector<std::pair<MeetEvent, AwardFacts>> events;
    db.forEach(QStringLiteral("SELECT %1, (SELECT COUNT(*) FROM GameUnit WHERE ItemID=i.GameItemsID), "
                              "CASE WHEN EXISTS (SELECT 1 FROM Pay WHERE GameItemID=i.GameItemsID AND StortNO>0) "
                              "THEN 1 ELSE 0 END, "
                              "CASE WHEN EXISTS (SELECT 1 FROM GameUnit WHERE ItemID=i.GameItemsID AND GetPay>0) "
                              "THEN 1 ELSE 0 END, "
                              "(SELECT NewRecord FROM SetItems WHERE SetItemsID=i.OldItemID) "
                              "FROM GameItems i WHERE %2 ORDER BY i.GameItemsID")
                   .arg(meetEventColumns(), covered.events),
               {covered.key}, [&](const RowCursor& r) {
                   events.emplace_back(meetEventAt(r), AwardFacts{r.whole(Entries), r.whole(HasPlacePoints) == 1,
                                                                  r.whole(Awarded) == 1, r.text(StandingRecord)});
               });
    return events;
}

// The event's points table: when a place appears twice the later row
// counts, and a place skipped by "减一录取" has no points.
struct PointsTable {
    double bonus = 0;              // for breaking the record: place 0
    std::map<int, double> places;  // the places that earn points
};

PointsTable pointsTable(Db& db, int eventId, int skippedPlace)
{
    std::map<int, double> rows;
    db.forEach(QStringLiteral("SELECT StortNO, Pay FROM Pay WHERE GameItemID=? AND StortNO>=0 ORDER BY PayID"),
               {eventId}, [&](const RowCursor& r) { rows[r.whole(0)] = r.number(1); });
    PointsTable table;
    if (const auto bonus = rows.find(0); bonus != rows.end()) {
        table.bonus = bonus->second;
        rows.erase(bonus);
    }
    rows.erase(skippedPlace);
    table.places = std::move(rows);
    return table;
}

// An entry that earns its place's points, with what it holds now.
struct Earner {
    int entry = 0;
    QString mark;
    double points = 0; // its place's, with the record bonus when it beats the record
    bool broke = false;
    bool holdsIt = false;     // already holds exactly these points and this record flag
    bool holdsAny = false;    // holds points or a record flag (or an unset value) now
};

// The event's earners, and, read in the same statement when it returned a
// row, what the event holds now, so that nothing already as it should be is
// written again.
struct EarnersRead {
    std::vector<Earner> earners;
    bool stateKnown = false;
    int holding = 0;        // the event's entries holding points or a record flag (or an unset value)
    int storedHolder = -2;  // the event's record holder; -2 when unset
    int storedFlag = -1;    // the event's record flag; -1 when unset
};

// The entries that earn their place's points: those holding a place of the
// table that did not abandon, foul, drop out or run as a test and, in an
// individual event, have their athlete row. An entry beating the standing
// record also earns the bonus.
// A mark run with a tailwind above +2.0 m/s is no record, whatever it beats.
const QString kWindAided = QStringLiteral(
    "CASE WHEN EXISTS (SELECT 1 FROM HeatWind w WHERE w.ItemID=u.ItemID "
    "AND to_num(w.RunGroup)=to_num(u.RunGroup) AND w.Wind>2.0) THEN 1 ELSE 0 END");

EarnersRead earners(Db& db, const MeetEvent& event, int skippedPlace, const AwardFacts& facts)
{
    EarnersRead read;
    const PointsTable table = pointsTable(db, event.id, skippedPlace);
    const std::map<int, double>& points = table.places;
    if (points.empty())
        return read;
    // The entries holding a paid place are found by their place's number,
    // worked out once per entry; joined to the points table instead,
    // PostgreSQL's plan for any event may work it out once per entry and place.
    // Their athlete row is looked up for those few only.
    const QString hasAthlete = event.isTeam
                                   ? QStringLiteral("1")
                                   : QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM Player b "
                                                    "WHERE b.PlayerID=u.PlayerID) THEN 1 ELSE 0 END");
    enum Column { Entry, Mark, Place, HeldPoints, HeldFlag, HeldNull, HasAthlete, Holding, StoredHolder,
                  StoredFlag, WindAided };
    Params params{event.id, event.id, event.id, event.id};
    for (const auto& place : points)
        params << place.first;
    db.forEach(QStringLiteral("SELECT u.GameUnitID, u.Record, to_num(u.StortNO), u.GetPay, u.NewRecord, "
                              "CASE WHEN u.GetPay IS NULL OR u.NewRecord IS NULL THEN 1 ELSE 0 END, %1, "
                              "(SELECT COUNT(*) FROM GameUnit c WHERE c.ItemID=? "
                              "AND (COALESCE(c.GetPay,1)<>0 OR COALESCE(c.NewRecord,1)<>0)), "
                              "(SELECT COALESCE(GameUnitID,-2) FROM GameItems WHERE GameItemsID=?), "
                              "(SELECT COALESCE(NewRecord,-1) FROM GameItems WHERE GameItemsID=?), %3 "
                              "FROM GameUnit u WHERE u.ItemID=? AND u.Abandon=0 AND u.Fault=0 AND u.MidOut=0 "
                              "AND u.IsTest=0 AND to_num(u.StortNO) IN (%2)")
                   .arg(hasAthlete, bindMarks(int(points.size())), kWindAided),
               params, [&](const RowCursor& r) {
                   read.stateKnown = true;
                   read.holding = r.whole(Holding);
                   read.storedHolder = r.whole(StoredHolder);
                   read.storedFlag = r.whole(StoredFlag);
                   if (!r.flag(HasAthlete))
                       return;
                   Earner e{r.whole(Entry), r.text(Mark)};
                   e.broke = !r.flag(WindAided) && beatsRecord(e.mark, facts.standingRecord, event.direction);
                   e.points = points.at(r.whole(Place)) + (e.broke ? table.bonus : 0);
                   const bool unset = r.flag(HeldNull);
                   e.holdsIt = !unset && r.number(HeldPoints) == e.points && r.flag(HeldFlag) == e.broke;
                   e.holdsAny = unset || r.number(HeldPoints) != 0 || r.flag(HeldFlag);
                   read.earners.push_back(e);
               });
    return read;
}

// Clears the points and record flags of the event's entries that earn
// nothing; those holding none are not written again, and when the earners
// are all that hold any, nothing is sent.
void clearNonEarners(Db& db, int eventId, const EarnersRead& read)
{
    const std::vector<Earner>& paid = read.earners;
    if (read.stateKnown
        && read.holding == std::count_if(paid.begin(), paid.end(), [](const Earner& e) { return e.holdsAny; }))
        return;
    QString sql = QStringLiteral("UPDATE GameUnit SET GetPay=0, NewRecord=0 WHERE ItemID=? "
                                 "AND (COALESCE(GetPay,1)<>0 OR COALESCE(NewRecord,1)<>0)");
    Params params{eventId};
    if (!paid.empty()) {
        sql += QStringLiteral(" AND GameUnitID NOT IN (%1)").arg(bindMarks(int(paid.size())));
        for (const Earner& e : paid)
            params << e.entry;
    }
    db.exec(sql, params);
}

// Gives the earners their points and flags; one that holds them already is
// not written, so awarding again with nothing changed writes nothing.
void payEarners(Db& db, const std::vector<Earner>& paid)
{
    std::vector<KeyedRow> rows;
    for (const Earner& e : paid)
        if (!e.holdsIt)
            rows.push_back({e.entry, {e.points, e.broke ? 1 : 0}});
    // Points and flags are whole or fractional numbers; both are exact as doubles.
    updateByKey(db, {QStringLiteral("GameUnit"), QStringLiteral("GameUnitID"),
                     {QStringLiteral("GetPay"), QStringLiteral("NewRecord")}, QStringLiteral("DOUBLE PRECISION")},
                rows);
}

// The holder is the best record-breaking mark; equal marks go to the earlier entry.
int recordHolder(const std::vector<Earner>& paid, Direction direction)
{
    const Earner* best = nullptr;
    for (const Earner& e : paid)
        if (e.broke
            && (!best || isBetter(e.mark, best->mark, direction)
                || (isSameMark(e.mark, best->mark) && e.entry < best->entry)))
            best = &e;
    return best ? best->entry : -1;
}

// Sets the event's NewRecord and record holder, writing the event's row
// only when they changed.
void setRecordHolder(Db& db, int eventId, int holderId, const EarnersRead& read)
{
    const int flag = holderId == -1 ? 0 : 1;
    if (read.stateKnown && read.storedHolder == holderId && read.storedFlag == flag)
        return;
    db.exec(QStringLiteral("UPDATE GameItems SET GameUnitID=?, NewRecord=? WHERE GameItemsID=? "
                           "AND (GameUnitID IS DISTINCT FROM ? OR NewRecord IS DISTINCT FROM ?)"),
            {holderId, flag, eventId, holderId, flag});
}

// The award once its facts are read; refuses an event without place points.
AwardResult awardWithFacts(Db& db, Prompter& prompter, const MeetEvent& event, const AwardFacts& facts,
                           bool oneFewer)
{
    AwardResult result;
    if (facts.entries == 0)
        return result;
    if (!facts.hasPlacePoints)
        throw Error(QString::fromUtf16(kNoPointsTable));
    if (facts.awarded
        && !prompter.confirm(QString::fromUtf16(kAwardAgain), QString(), Prompter::Buttons::OkCancel)) {
        result.outcome = AwardOutcome::Cancelled;
        return result;
    }
    // Places are positive, so 0 skips nothing.
    const int skippedPlace = oneFewer && event.places > facts.entries ? facts.entries : 0;

    Transaction tx(db);
    lockCoveredEvents(db, oneEvent(event.id));
    const EarnersRead read = earners(db, event, skippedPlace, facts);
    const std::vector<Earner>& paid = read.earners;
    clearNonEarners(db, event.id, read);
    payEarners(db, paid);
    result.paidEntries = int(paid.size());
    result.recordBreakers = int(std::count_if(paid.begin(), paid.end(), [](const Earner& e) { return e.broke; }));
    result.holderId = recordHolder(paid, event.direction);
    setRecordHolder(db, event.id, result.holderId, read);
    tx.commit();
    result.outcome = AwardOutcome::Awarded;
    return result;
}

} // namespace

AwardResult awardPoints(Db& db, Prompter& prompter, int eventId, bool oneFewer)
{
    const auto events = awardFacts(db, oneEvent(eventId));
    if (events.empty())
        throw Error(messages::meetEventMissing(eventId));
    const auto& [event, facts] = events.front();
    return awardWithFacts(db, prompter, event, facts, oneFewer);
}

std::vector<MeetAward> awardMeet(Db& db, Prompter& prompter, int meetId, bool oneFewer)
{
    std::vector<MeetAward> awards;
    Transaction tx(db);
    lockCoveredEvents(db, wholeMeet(meetId));
    requireMeet(db, meetId);
    // An award writes only its own event's entries, so every event's facts can be read first.
    for (const auto& [event, facts] : awardFacts(db, wholeMeet(meetId))) {
        MeetAward award{event.id, {}, false};
        if (facts.hasPlacePoints)
            award.result = awardWithFacts(db, prompter, event, facts, oneFewer);
        else
            award.noPointsTable = true;
        awards.push_back(award);
    }
    tx.commit();
    return awards;
}

} // namespace velmora
