// Heats and lanes: drawing every event of a large synthetic meet (300
// events, 15,000 entries) in one command, one event of 200 entrants, and the
// methods alone, on SQLite and (with VELMORA_BENCH_PG) PostgreSQL, the
// database work beside its floor.
#include "BenchDb.h"
#include "RawDb.h"
#include "Registration.h"
#include "SyntheticMeet.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/scheduling/DrawEvents.h"
#include "core/scheduling/RunOrderLayout.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <map>
#include <optional>

using namespace velmora;

namespace {

constexpr int kBigEventEntrants = 200;

const std::pair<const char*, DrawMethod> kMethods[] = {
    {"random", DrawMethod::Random},
    {"column", DrawMethod::ByMarkColumns},
    {"row", DrawMethod::ByMarkRows},
    {"seed", DrawMethod::SeedsFavoured},
};

struct BenchMeet {
    std::unique_ptr<Db> db;
    std::vector<EventDraw> events; // the synthetic meet's 300
    int bigEvent = 0;              // 200 entrants of 20 units
};

// One event of 200 entrants with distinct entry marks, beside the meet.
int addBigEvent(Db& db, const SyntheticMeet& meet)
{
    Transaction tx(db);
    const int event = Ids::allocate(db, QLatin1Char('F'));
    db.exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,Kind,AgeGroup,PlayItem,Sex,RunWay,"
                           "OrderType,HasOrder) VALUES(?,?,'径赛','甲组','1500米','男子',8,0,0)"),
            {event, meet.gameId});
    const int first = Ids::allocateBlock(db, QLatin1Char('I'), kBigEventEntrants);
    for (int k = 0; k < kBigEventEntrants; ++k)
        db.exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,UnitName,CallRecord,"
                               "RunGroup,RunWay) VALUES(?,?,?,?,?,?,'','')"),
                {first + k, meet.gameId, event, meet.firstUnitId + k % 20, QStringLiteral("选手%1").arg(k),
                 QStringLiteral("%1:%2.00").arg(4 + k % 3, 2, 10, QLatin1Char('0')).arg(k % 60, 2, 10, QLatin1Char('0'))});
    tx.commit();
    return event;
}

// One meet per backend, made on first use; it lives in main, so its
// connection closes before the application does.
using Meets = std::map<std::string, BenchMeet>;

BenchMeet& benchMeet(Meets& meets, const std::string& backend)
{
    BenchMeet& m = meets[backend];
    if (!m.db) {
        m.db = bench::freshBenchDb(backend);
        const MeetSize size = requestedMeetSize();
        const SyntheticMeet meet = generateSyntheticMeet(*m.db, size);
        for (int e = 0; e < size.events; ++e)
            m.events.push_back({meet.firstEventId + e, std::nullopt});
        m.bigEvent = addBigEvent(*m.db, meet);
        bench::settle(*m.db);
    }
    return m;
}

// Every draw is timed from undrawn entries, as the meet was generated. A
// draw that finds each place already as it would set it writes nothing
// (SQLite leaves a row rewritten unchanged alone), so otherwise whichever
// draw ran last, with its method or another, would decide what is measured.
// Clears the one event given, or every event of the meet.
void undraw(BenchMeet& m, benchmark::State& state, std::optional<int> event = std::nullopt)
{
    state.PauseTiming();
    const Params which = event ? Params{*event} : Params{};
    Transaction tx(*m.db);
    m.db->exec(QStringLiteral("UPDATE GameUnit SET RunGroup='', RunWay=''")
                   + (event ? QStringLiteral(" WHERE ItemID=?") : QString()),
               which);
    m.db->exec(QStringLiteral("UPDATE GameItems SET RunWay=8, HasOrder=0")
                   + (event ? QStringLiteral(" WHERE GameItemsID=?") : QString()),
               which);
    tx.commit();
    state.ResumeTiming();
}

DrawSettings settingsFor(DrawMethod method)
{
    DrawSettings settings;
    settings.method = method;
    settings.seed = 20260504;
    return settings;
}

void drawMeet(benchmark::State& state, Meets* meets, std::string backend, DrawMethod method)
{
    BenchMeet& m = benchMeet(*meets, backend);
    for (auto _ : state) {
        undraw(m, state);
        benchmark::DoNotOptimize(drawEvents(*m.db, m.events, settingsFor(method)));
    }
    state.counters["entries"] = requestedMeetSize().entries;
}

void drawBigEvent(benchmark::State& state, Meets* meets, std::string backend, DrawMethod method)
{
    BenchMeet& m = benchMeet(*meets, backend);
    for (auto _ : state) {
        undraw(m, state, m.bigEvent);
        benchmark::DoNotOptimize(drawEvents(*m.db, {{m.bigEvent, std::nullopt}}, settingsFor(method)));
    }
}

// The floor of a draw: per event in one transaction, its entrants read,
// each given its heat and lane by one prepared UPDATE, and the event marked
// drawn with its lane count, as the product's draw must.
struct DrawFloor {
    explicit DrawFloor(BenchMeet& m) : raw(m.db->spec())
    {
        entrants = raw.prepare("SELECT GameUnitID, CallRecord FROM GameUnit WHERE ItemID=?1");
        place = raw.prepare("UPDATE GameUnit SET RunGroup=?2, RunWay=?3 WHERE GameUnitID=?1");
        drawn = raw.prepare("UPDATE GameItems SET RunWay=?2, HasOrder=1 WHERE GameItemsID=?1");
        for (const Row& r : m.db->query(QStringLiteral("SELECT GameUnitID, ItemID FROM GameUnit ORDER BY GameUnitID")))
            keys[r.toInt(QStringLiteral("ItemID"))].push_back(r.toInt(QStringLiteral("GameUnitID")));
    }
    void draw(int event)
    {
        raw.begin();
        raw.run(entrants, {event});
        const std::vector<int>& ids = keys[event];
        for (std::size_t i = 0; i < ids.size(); ++i)
            raw.run(place, {ids[i], (long long)(i / 8 + 1), (long long)(i % 8 + 1)});
        raw.run(drawn, {event, 8});
        raw.commit();
    }
    bench::RawDb raw;
    int entrants = 0;
    int place = 0;
    int drawn = 0;
    std::map<int, std::vector<int>> keys;
};

void floorDrawMeet(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    DrawFloor floor(m);
    for (auto _ : state) {
        undraw(m, state);
        for (const EventDraw& e : m.events)
            floor.draw(e.eventId);
    }
    state.counters["entries"] = requestedMeetSize().entries;
}

void floorDrawBigEvent(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    DrawFloor floor(m);
    for (auto _ : state) {
        undraw(m, state, m.bigEvent);
        floor.draw(m.bigEvent);
    }
}

void drawInMemory(benchmark::State& state, DrawMethod method)
{
    const std::vector<DrawEntrant> entrants = rankedEntrants(kBigEventEntrants);
    for (auto _ : state)
        benchmark::DoNotOptimize(drawPlaces(method, entrants, 8, {HeatFill::FirstHeats, 3, 7}));
}

} // namespace

int main(int argc, char** argv)
{
    takeScaleArgument(argc, argv);
    QCoreApplication app(argc, argv);
    Meets meets;
    for (const auto& [name, method] : kMethods)
        benchmark::RegisterBenchmark((std::string("run_order_200/") + name).c_str(), drawInMemory, method)
            ->Unit(benchmark::kMicrosecond);
    for (const std::string& backend : bench::backendNames()) {
        for (const auto& [name, method] : kMethods) {
            bench::timed("draw_meet_300_events/" + std::string(name), backend, 3, drawMeet, &meets, backend, method);
            bench::timed("draw_event_200/" + std::string(name), backend, 0, drawBigEvent, &meets, backend, method);
        }
        bench::timed("floor_draw_meet_300_events", backend, 3, floorDrawMeet, &meets, backend);
        bench::timed("floor_draw_event_200", backend, 0, floorDrawBigEvent, &meets, backend);
    }
    return bench::runRegistered(argc, argv);
}
