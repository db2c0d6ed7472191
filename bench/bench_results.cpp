// Ranking, the points award and unit standings on a large synthetic meet
// (--scale=N for N times its size),
// on SQLite and (with VELMORA_BENCH_PG) PostgreSQL, each beside its floor:
// the same row work through sqlite3 / libpq directly (one window-function
// UPDATE placing an event, one UPDATE paying it, one grouped UPDATE storing
// the standings), whose time the product's is judged against.
#include "BenchDb.h"
#include "RawDb.h"
#include "Registration.h"
#include "SyntheticMeet.h"
#include "YesPrompter.h"
#include "core/data/Ids.h"
#include "core/data/KeyedUpdate.h"
#include "core/results/EventRanking.h"
#include "core/results/PointsAward.h"
#include "core/results/Standings.h"
#include "core/results/StandingsRanking.h"
#include "core/session/Prompter.h"
#include "core/setup/Entry.h"
#include "core/setup/PointsTable.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <map>

using namespace velmora;

namespace {

using velmora::bench::YesPrompter;


// The n-th mark of an event, in the entry's unit. It depends only on n, so an
// event holds the same marks at every scale of the meet; a 200-entry event has
// one tie.
QString markFor(const QString& unit, int n)
{
    const int spread = (n * 7919) % 199 * 2;
    if (unit == QStringLiteral("秒.毫秒"))
        return QString::asprintf("%05.2f", 10.5 + spread / 100.0);
    if (unit == QStringLiteral("分:秒.毫秒"))
        return QString::asprintf("02:%05.2f", 0.5 + spread / 10.0);
    return QString::asprintf("%05.2f", 4.0 + spread / 100.0);
}

int standingRecord(Db& db, const QString& unit)
{
    const QString record = unit == QStringLiteral("秒.毫秒")      ? QStringLiteral("10.80")
                           : unit == QStringLiteral("分:秒.毫秒") ? QStringLiteral("02:05.00")
                                                                 : QStringLiteral("07.80");
    const int id = Ids::allocate(db, QLatin1Char('A'));
    db.exec(QStringLiteral("INSERT INTO SetItems(SetItemsID, PlayItem, RecordUnit, NewRecord) VALUES(?,?,?,?)"),
            {id, unit, unit, record});
    return id;
}

struct BenchMeet {
    std::unique_ptr<Db> db;
    SyntheticMeet meet;
    int bigEvent = 0; // the event with 200 entries
    std::vector<int> events;
};

// The synthetic meet with marks, points tables, standing records and one
// event grown to 200 entries; every event ranked and awarded once.
BenchMeet prepare(const std::string& backend)
{
    BenchMeet b;
    b.db = bench::freshBenchDb(backend);
    Db& db = *b.db;
    b.meet = generateSyntheticMeet(db, requestedMeetSize());
    b.bigEvent = b.meet.firstEventId;

    Transaction tx(db);
    const Rows big = db.query(QStringLiteral("SELECT * FROM GameUnit WHERE ItemID<>? LIMIT 150"),
                              {b.bigEvent});
    const int first = Ids::allocateBlock(db, QLatin1Char('I'), int(big.size()));
    for (size_t i = 0; i < big.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID, GameID, ItemID, SchoolID, PlayerID, UnitName, "
                               "PlayNO, RunGroup, RunWay, RecordUnit, CallRecord, Record, StortNO, NewRecord, "
                               "PlayAgain, Abandon, Fault, MidOut, IsTest, GetPay, Remark) "
                               "SELECT ?, GameID, ?, SchoolID, PlayerID, UnitName, PlayNO, RunGroup, RunWay, "
                               "(SELECT RecordUnit FROM GameItems WHERE GameItemsID=?), CallRecord, Record, "
                               "StortNO, 0, 0, 0, 0, 0, 0, 0, Remark FROM GameUnit WHERE GameUnitID=?"),
                {first + int(i), b.bigEvent, b.bigEvent, big[i].toInt(QStringLiteral("GameUnitID"))});

    std::vector<KeyedRow> marks;
    int n = 0;
    int event = 0;
    for (const Row& row : db.query(QStringLiteral("SELECT GameUnitID, ItemID, RecordUnit FROM GameUnit "
                                                  "ORDER BY ItemID, GameUnitID"))) {
        const int item = row.toInt(QStringLiteral("ItemID"));
        if (item != event) {
            event = item;
            n = 0;
        }
        marks.push_back({row.toInt(QStringLiteral("GameUnitID")), {markFor(row.text(QStringLiteral("RecordUnit")), n++)}});
    }
    updateByKey(db, {QStringLiteral("GameUnit"), QStringLiteral("GameUnitID"), {QStringLiteral("Record")},
                     QStringLiteral("VARCHAR(50)")},
                marks);

    std::map<QString, int> records;
    for (const Row& row : db.query(QStringLiteral("SELECT GameItemsID, RecordUnit FROM GameItems WHERE GameID=? "
                                                  "ORDER BY GameItemsID"),
                                   {b.meet.gameId})) {
        const QString unit = row.text(QStringLiteral("RecordUnit"));
        if (!records.count(unit))
            records[unit] = standingRecord(db, unit);
        const int event = row.toInt(QStringLiteral("GameItemsID"));
        db.exec(QStringLiteral("UPDATE GameItems SET OldItemID=? WHERE GameItemsID=?"), {records[unit], event});
        writeDefaultPointsTable(db, event, 8, 1, 10);
        b.events.push_back(event);
    }
    tx.commit();

    YesPrompter yes;
    for (const int event : b.events) {
        rankEvent(db, event);
        awardPoints(db, yes, event, false);
    }
    bench::settle(db);
    return b;
}

// One meet per backend, made on first use; it lives in main, so its
// connection closes before the application does.
using Meets = std::map<std::string, BenchMeet>;

BenchMeet& meetOn(Meets& meets, const std::string& backend)
{
    return bench::preparedOn(meets, backend, prepare);
}

void rankAndAwardOneEvent(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& b = meetOn(*meets, backend);
    YesPrompter yes;
    for (auto _ : state) {
        rankEvent(*b.db, b.bigEvent);
        awardPoints(*b.db, yes, b.bigEvent, false);
    }
    state.counters["entries"] = double(entryCount(*b.db, b.bigEvent));
}

// The big event's marks, turned around on each call so that every place
// moves and ranking rewrites all of them (a run with unchanged marks writes
// no place).
struct TurnedMarks {
    explicit TurnedMarks(BenchMeet& b) : db(*b.db)
    {
        for (const Row& r : db.query(QStringLiteral("SELECT GameUnitID, Record FROM GameUnit WHERE ItemID=? "
                                                    "ORDER BY GameUnitID"),
                                     {b.bigEvent}))
            rows.push_back({r.toInt(QStringLiteral("GameUnitID")), {r.value(QStringLiteral("Record"))}});
    }
    // Called with the timing paused: the product and its floor rank the same
    // turned marks, and both pay for the pages this write leaves behind.
    void turn()
    {
        for (size_t i = 0; i < rows.size() / 2; ++i)
            std::swap(rows[i].values, rows[rows.size() - 1 - i].values);
        updateByKey(db, {QStringLiteral("GameUnit"), QStringLiteral("GameUnitID"), {QStringLiteral("Record")},
                         QStringLiteral("VARCHAR(50)")},
                    rows);
    }
    Db& db;
    std::vector<KeyedRow> rows;
};

void rankAndAwardReorderedEvent(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& b = meetOn(*meets, backend);
    TurnedMarks marks(b);
    YesPrompter yes;
    for (auto _ : state) {
        state.PauseTiming();
        marks.turn();
        state.ResumeTiming();
        rankEvent(*b.db, b.bigEvent);
        awardPoints(*b.db, yes, b.bigEvent, false);
    }
}

void rankAndAwardAllEvents(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& b = meetOn(*meets, backend);
    YesPrompter yes;
    for (auto _ : state)
        for (const int event : b.events) {
            rankEvent(*b.db, event);
            awardPoints(*b.db, yes, event, false);
        }
    state.counters["events"] = double(b.events.size());
}

// The floor of ranking and awarding: per event in one transaction, places
// by RANK() over the mark as stored (marks are fixed width) and the points
// of each place, in the event's direction.
struct RankAwardFloor {
    explicit RankAwardFloor(BenchMeet& b) : raw(b.db->spec())
    {
        const char* rank = "UPDATE GameUnit SET StortNO=CAST(r.Place AS VARCHAR(10)) FROM "
                           "(SELECT GameUnitID AS k, RANK() OVER (ORDER BY Record %1) AS Place FROM GameUnit "
                           "WHERE ItemID=?1 AND Abandon=0 AND Fault=0 AND MidOut=0 AND IsTest=0) r "
                           "WHERE GameUnit.GameUnitID=r.k";
        for (const char* order : {"ASC", "DESC"})
            place.push_back(raw.prepare(QString::fromLatin1(rank).arg(QLatin1String(order)).toStdString()));
        pay = raw.prepare("UPDATE GameUnit SET GetPay=COALESCE((SELECT MAX(p.Pay) FROM Pay p WHERE p.GameItemID=?1 "
                          "AND p.StortNO=CAST(NULLIF(GameUnit.StortNO,'') AS INTEGER)),0) WHERE ItemID=?1");
        for (const Row& r : b.db->query(QStringLiteral("SELECT GameItemsID, OrderType FROM GameItems")))
            largerIsBetter[r.toInt(QStringLiteral("GameItemsID"))] = r.toBool(QStringLiteral("OrderType"));
    }
    void rankAndAward(int event)
    {
        raw.begin();
        raw.run(place[largerIsBetter[event] ? 1 : 0], {event});
        raw.run(pay, {event});
        raw.commit();
    }
    bench::RawDb raw;
    std::vector<int> place;
    int pay = 0;
    std::map<int, bool> largerIsBetter;
};

void floorRankAndAwardOneEvent(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& b = meetOn(*meets, backend);
    RankAwardFloor floor(b);
    for (auto _ : state)
        floor.rankAndAward(b.bigEvent);
}

void floorRankAndAwardReorderedEvent(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& b = meetOn(*meets, backend);
    TurnedMarks marks(b);
    RankAwardFloor floor(b);
    for (auto _ : state) {
        state.PauseTiming();
        marks.turn();
        state.ResumeTiming();
        floor.rankAndAward(b.bigEvent);
    }
}

void floorRankAndAwardAllEvents(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& b = meetOn(*meets, backend);
    RankAwardFloor floor(b);
    for (auto _ : state)
        for (const int event : b.events)
            floor.rankAndAward(event);
}

// The product's meet-wide commands: every event in one transaction.
void rankAndAwardWholeMeet(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& b = meetOn(*meets, backend);
    YesPrompter yes;
    for (auto _ : state) {
        rankMeet(*b.db, b.meet.gameId);
        awardMeet(*b.db, yes, b.meet.gameId, false);
    }
}

// The floor of the standings: each unit's points, record breaks and counts
// of places 1 to 8 (in scoring events) summed in one GROUP BY and stored in
// one UPDATE, then the listing read in its order.
void floorStandings(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& b = meetOn(*meets, backend);
    bench::RawDb raw(b.db->spec());
    std::string places;
    std::string sums;
    for (int k = 1; k <= 8; ++k) {
        const std::string n = std::to_string(k);
        places += ", NO" + n + "=s.NO" + n;
        sums += ", SUM(CASE WHEN i.IsPayItem=1 AND u.StortNO='" + n + "' THEN 1 ELSE 0 END) AS NO" + n;
    }
    const int store = raw.prepare("UPDATE GameSchool SET RunTotal=s.Total, Breaks=s.Breaks" + places
                                  + " FROM (SELECT u.SchoolID AS k, SUM(u.GetPay) AS Total, "
                                    "SUM(CASE WHEN u.NewRecord=1 THEN 1 ELSE 0 END) AS Breaks"
                                  + sums
                                  + " FROM GameUnit u JOIN GameItems i ON i.GameItemsID=u.ItemID "
                                    "WHERE u.GameID=?1 GROUP BY u.SchoolID) s "
                                    "WHERE GameSchool.GameID=?1 AND GameSchool.SchoolID=s.k");
    const int listing = raw.prepare("SELECT g.SchoolID, s.Name, s.Master, s.Contact, g.RunTotal, g.Breaks, "
                                    "g.NO1, g.NO2, g.NO3, g.NO4, g.NO5, g.NO6, g.NO7, g.NO8 "
                                    "FROM GameSchool g JOIN School s ON g.SchoolID=s.SchoolID "
                                    "WHERE g.GameID=?1 AND g.RunTotal>0 "
                                    "ORDER BY g.RunTotal DESC, g.Breaks DESC, g.NO1 DESC, g.NO2 DESC, g.NO3 DESC, "
                                    "g.NO4 DESC, g.NO5 DESC, g.NO6 DESC, g.NO7 DESC, g.NO8 DESC, g.SchoolID");
    for (auto _ : state) {
        raw.run(store, {b.meet.gameId});
        benchmark::DoNotOptimize(raw.run(listing, {b.meet.gameId}));
    }
}

void computeAllStandings(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& b = meetOn(*meets, backend);
    for (auto _ : state) {
        computeStandings(*b.db, b.meet.gameId, {QString::fromUtf16(kAllAgeGroups)}, StandingsSex::Total);
        benchmark::DoNotOptimize(standingsRanking(*b.db, b.meet.gameId));
    }
}

} // namespace

int main(int argc, char** argv)
{
    takeScaleArgument(argc, argv);
    QCoreApplication app(argc, argv);
    Meets meets;
    for (const std::string& backend : bench::backendNames()) {
        bench::timed("rank_award_event_200", backend, 0, rankAndAwardOneEvent, &meets, backend);
        bench::timed("rank_award_event_200_new_marks", backend, 0, rankAndAwardReorderedEvent, &meets, backend);
        bench::timed("rank_award_300_events", backend, 3, rankAndAwardAllEvents, &meets, backend);
        bench::timed("floor_rank_award_event_200", backend, 0, floorRankAndAwardOneEvent, &meets, backend);
        bench::timed("floor_rank_award_event_200_new_marks", backend, 0, floorRankAndAwardReorderedEvent, &meets,
                     backend);
        bench::timed("floor_rank_award_300_events", backend, 3, floorRankAndAwardAllEvents, &meets, backend);
        bench::timed("rank_award_whole_meet", backend, 3, rankAndAwardWholeMeet, &meets, backend);
        bench::timed("standings_200_units", backend, 0, computeAllStandings, &meets, backend);
        bench::timed("floor_standings_200_units", backend, 0, floorStandings, &meets, backend);
    }
    return bench::runRegistered(argc, argv);
}
