#include "core/results/PointsAward.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/marks/MarkCompare.h"
#include "core/reference/Meet.h"
#include "core/results/CoveredEvents.h"
#include "core/results/MarkConditions.h"
#include "core/session/Prompter.h"
#include "core/setup/MeetEvent.h"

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
    double bonus = 0;  // the record bonus: the latest Pay row of place 0
    bool hasPlacePoints = false;
    bool awarded = false;   // some entry already holds points
    QString standingRecord; // of the dictionary event
};

// The covered events in key order, each read at once with its award facts.
std::vector<std::pair<MeetEvent, AwardFacts>> awardFacts(Db& db, const CoveredEvents& covered)
{
    std::vector<std::pair<MeetEvent, AwardFacts>> events;
    for (const Row& r : db.query(
             QStringLiteral("SELECT %1, (SELECT COUNT(*) FROM GameUnit WHERE ItemID=i.GameItemsID) AS Entries, "
                            "(SELECT Pay FROM Pay WHERE GameItemID=i.GameItemsID AND StortNO=0 "
                            "ORDER BY PayID DESC LIMIT 1) AS Bonus, "
                            "CASE WHEN EXISTS (SELECT 1 FROM Pay WHERE GameItemID=i.GameItemsID AND StortNO>0) "
                            "THEN 1 ELSE 0 END AS HasPlacePoints, "
                            "CASE WHEN EXISTS (SELECT 1 FROM GameUnit WHERE ItemID=i.GameItemsID AND GetPay>0) "
                            "THEN 1 ELSE 0 END AS Awarded, "
                            "(SELECT NewRecord FROM SetItems WHERE SetItemsID=i.OldItemID) AS StandingRecord "
                            "FROM GameItems i WHERE %2 ORDER BY i.GameItemsID")
                 .arg(meetEventColumns(), covered.events),
             {covered.key}))
        events.emplace_back(meetEventFromRow(r),
                            AwardFacts{r.toInt(QStringLiteral("Entries")), r.toDouble(QStringLiteral("Bonus")),
                                       r.toInt(QStringLiteral("HasPlacePoints")) == 1,
                                       r.toInt(QStringLiteral("Awarded")) == 1,
                                       r.text(QStringLiteral("StandingRecord"))});
    return events;
}

// The points of each place of the event's table: a place skipped by
// "减一录取" has none, and when a place appears twice the later row counts.
// Binds eventId, skipped place.
const QString kPlacePoints = QStringLiteral(
    "SELECT p.StortNO AS Place, p.Pay AS Points FROM Pay p WHERE p.GameItemID=? AND p.StortNO>0 "
    "AND p.StortNO<>? AND NOT EXISTS (SELECT 1 FROM Pay q WHERE q.GameItemID=p.GameItemID "
    "AND q.StortNO=p.StortNO AND q.PayID>p.PayID)");

// Clears the points and record flags an earlier award left; the entries that
// hold none are not written again.
void clearAward(Db& db, int eventId)
{
    db.exec(QStringLiteral("UPDATE GameUnit SET GetPay=0, NewRecord=0 WHERE ItemID=? "
                           "AND (COALESCE(GetPay,1)<>0 OR COALESCE(NewRecord,1)<>0)"),
            {eventId});
}

struct Paid {
    int entries = 0;
    int recordBreakers = 0;
};

// Gives each entry that earns its place's points those points, and the
// record bonus with NewRecord when its mark beats the standing record: one
// statement over the event's entries joined to its points table. The
// entries are the statement's own target, not joined back to it by key, so
// PostgreSQL's plan for any event is the one it finds for this event and it
// need not plan the statement again at every award.
Paid payPlaces(Db& db, const MeetEvent& event, int skippedPlace, const AwardFacts& facts)
{
    const SqlCondition beats = beatsRecordSql(QStringLiteral("GameUnit.Record"), facts.standingRecord, event.direction);
    QString earning = QStringLiteral("GameUnit.ItemID=? AND GameUnit.Abandon=0 AND GameUnit.Fault=0 "
                                     "AND GameUnit.MidOut=0 AND GameUnit.IsTest=0");
    if (!event.isTeam)
        earning += QStringLiteral(" AND EXISTS (SELECT 1 FROM Player b WHERE b.PlayerID=GameUnit.PlayerID)");
    const Rows paid = db.query(
        QStringLiteral("UPDATE GameUnit SET NewRecord=CASE WHEN %1 THEN 1 ELSE 0 END, "
                       "GetPay=pp.Points + CASE WHEN %1 THEN CAST(? AS DOUBLE PRECISION) ELSE 0 END "
                       "FROM (%2) pp WHERE pp.Place=to_num(GameUnit.StortNO) AND %3 RETURNING GameUnit.NewRecord")
            .arg(beats.sql, kPlacePoints, earning),
        beats.params + beats.params + Params{facts.bonus, event.id, skippedPlace, event.id});
    Paid result{int(paid.size()), 0};
    for (const Row& r : paid)
        result.recordBreakers += r.toInt(QStringLiteral("NewRecord")) == 1 ? 1 : 0;
    return result;
}

// The holder is the best record-breaking mark; equal marks go to the earlier entry.
int setRecordHolder(Db& db, const MeetEvent& event)
{
    const Rows holder = db.query(QStringLiteral("UPDATE GameItems SET "
                           "GameUnitID=COALESCE((SELECT u.GameUnitID FROM GameUnit u "
                           "WHERE u.ItemID=? AND u.NewRecord=1 ORDER BY %1%2, u.GameUnitID LIMIT 1),-1), "
                           "NewRecord=CASE WHEN EXISTS (SELECT 1 FROM GameUnit u "
                           "WHERE u.ItemID=? AND u.NewRecord=1) THEN 1 ELSE 0 END "
                           "WHERE GameItemsID=? RETURNING GameUnitID")
                .arg(markOrderSql(QStringLiteral("u.Record")), rankingSuffix(event.direction)),
            {event.id, event.id, event.id});
    // No row: the event went away meanwhile, so it holds no record.
    return holder.empty() ? -1 : holder.front().toInt(QStringLiteral("GameUnitID"));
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
    clearAward(db, event.id);
    const Paid paid = payPlaces(db, event, skippedPlace, facts);
    result.paidEntries = paid.entries;
    result.recordBreakers = paid.recordBreakers;
    result.holderId = setRecordHolder(db, event);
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
