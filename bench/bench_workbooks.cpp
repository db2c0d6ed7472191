// The schedule workbook, the order book, the ranking lists, the points
// workbooks and the results book of a large synthetic meet (300 events in 10 sessions, 15,000
// entries drawn into heats, placed and given points): building the sheet
// from the database, and building it and writing the .xlsx file, on SQLite
// and (with VELMORA_BENCH_PG) PostgreSQL; the results book beside its floor.
#include "BenchDb.h"
#include "Registration.h"
#include "ResultsBookFloor.h"
#include "SyntheticMeet.h"
#include "YesPrompter.h"
#include "core/awards/ResultsBook.h"
#include "core/data/Db.h"
#include "core/results/PointsByEventWorkbook.h"
#include "core/results/RankingListsWorkbook.h"
#include "core/results/SessionResultsWorkbook.h"
#include "core/scheduling/DrawEvents.h"
#include "core/scheduling/OrderBook.h"
#include "core/scheduling/SceneNames.h"
#include "core/scheduling/ScheduleWorkbook.h"
#include "core/scheduling/Sessions.h"
#include "core/session/Prompter.h"
#include "core/spreadsheet/Sheet.h"
#include "core/spreadsheet/XlsxFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <map>

using namespace velmora;

namespace {

using velmora::bench::YesPrompter;

constexpr int kSessions = 10;

struct BenchMeet {
    std::unique_ptr<Db> db;
    int gameId = 0;
};

// One meet per backend, made on first use; it lives in main, so its
// connection closes before the application does.
using Meets = std::map<std::string, BenchMeet>;

// Every event drawn and placed in one of ten sessions; every entry holds a
// place from 1 to 10 and the points of it.
BenchMeet& benchMeet(Meets& meets, const std::string& backend)
{
    BenchMeet& m = meets[backend];
    if (m.db)
        return m;
    m.db = bench::freshBenchDb(backend);
    const MeetSize size = requestedMeetSize();
    const SyntheticMeet meet = generateSyntheticMeet(*m.db, size);
    m.gameId = meet.gameId;
    std::vector<EventDraw> events;
    for (int e = 0; e < size.events; ++e)
        events.push_back({meet.firstEventId + e, std::nullopt});
    DrawSettings settings;
    settings.seed = 20260504;
    drawEvents(*m.db, events, settings);
    const QDateTime day(QDate(2026, 5, 4), QTime(8, 0));
    Transaction tx(*m.db);
    for (int s = 0; s < kSessions; ++s) {
        const int scene
            = saveSession(*m.db, m.gameId, std::nullopt, sceneNames()[s], day.addSecs(3600 * s));
        for (int e = s; e < size.events; e += kSessions) {
            const QDateTime begin = day.addSecs(3600 * s + 60 * e);
            m.db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID, ItemID, BeginTime, OverTime) "
                                      "VALUES(?,?,?,?)"),
                       {scene, meet.firstEventId + e, begin, begin});
        }
    }
    m.db->exec(QStringLiteral("UPDATE GameUnit SET StortNO=CAST(GameUnitID % 10 + 1 AS VARCHAR(10)), "
                              "GetPay=CASE WHEN GameUnitID % 10 < 8 THEN 9 - GameUnitID % 10 ELSE 0 END "
                              "WHERE GameID=?"),
               {m.gameId});
    tx.commit();
    bench::settle(*m.db);
    return m;
}

void orderBookSheet(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    YesPrompter yes;
    for (auto _ : state)
        benchmark::DoNotOptimize(orderBook(*m.db, yes, m.gameId, {.noGrid = false}));
    state.counters["entries"] = requestedMeetSize().entries;
}

void orderBookFile(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    YesPrompter yes;
    QTemporaryDir dir;
    for (auto _ : state)
        writeXlsx(*orderBook(*m.db, yes, m.gameId, {.noGrid = false}), dir.filePath("order.xlsx"));
    state.counters["entries"] = requestedMeetSize().entries;
}

void scheduleFile(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    QTemporaryDir dir;
    for (auto _ : state)
        writeXlsx(*scheduleWorkbook(*m.db, m.gameId), dir.filePath("schedule.xlsx"));
}

void rankingListsFile(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    QTemporaryDir dir;
    for (auto _ : state)
        writeXlsx(rankingListsWorkbook(*m.db, m.gameId, kMaxRankingPlaces, defaultEventOrder()),
                  dir.filePath("ranking.xlsx"));
    state.counters["entries"] = requestedMeetSize().entries;
}

void pointsByEventFile(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    QTemporaryDir dir;
    for (auto _ : state)
        writeXlsx(pointsByEventWorkbook(*m.db, m.gameId, defaultEventOrder()), dir.filePath("points.xlsx"));
}

void sessionResultsFile(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    const int scene = m.db->scalar(QStringLiteral("SELECT MIN(SceneID) FROM Scene WHERE GameID=?"),
                                   {m.gameId})
                          .toInt();
    QTemporaryDir dir;
    for (auto _ : state)
        writeXlsx(sessionResultsWorkbook(*m.db, scene), dir.filePath("session.xlsx"));
}

// The book of every age group; with heats, each entrant is written twice.
void resultsBookFile(benchmark::State& state, Meets* meets, std::string backend, bool byHeat)
{
    BenchMeet& m = benchMeet(*meets, backend);
    QTemporaryDir dir;
    const auto book = [&] { return ageGroupResultsBook(*m.db, m.gameId, QString(), {.byHeat = byHeat}); };
    for (auto _ : state)
        writeXlsx(book(), dir.filePath("results.xlsx"));
    state.counters["entries"] = requestedMeetSize().entries;
    // Built once more outside the timing: the count the floor's must match.
    state.counters["cells"] = double(book().usedCells().size());
}

// The book's sheet alone, without the file: where the file's time goes.
void resultsBookSheet(benchmark::State& state, Meets* meets, std::string backend, bool byHeat)
{
    BenchMeet& m = benchMeet(*meets, backend);
    for (auto _ : state)
        benchmark::DoNotOptimize(ageGroupResultsBook(*m.db, m.gameId, QString(), {.byHeat = byHeat}));
    state.counters["entries"] = requestedMeetSize().entries;
}

// The same book through sqlite3 / libpq and libxlsxwriter directly.
void floorResultsBookFile(benchmark::State& state, Meets* meets, std::string backend, bool byHeat)
{
    BenchMeet& m = benchMeet(*meets, backend);
    bench::ResultsBookFloor floor(m.db->spec());
    QTemporaryDir dir;
    const std::string path = dir.filePath("results.xlsx").toStdString();
    int cells = 0;
    for (auto _ : state)
        cells = floor.write(m.gameId, byHeat, path);
    state.counters["entries"] = requestedMeetSize().entries;
    state.counters["cells"] = cells;
}

} // namespace

int main(int argc, char** argv)
{
    takeScaleArgument(argc, argv);
    QCoreApplication app(argc, argv);
    Meets meets;
    for (const std::string& backend : bench::backendNames()) {
        bench::timed("order_book_sheet", backend, 3, orderBookSheet, &meets, backend);
        bench::timed("order_book_file", backend, 3, orderBookFile, &meets, backend);
        bench::timed("schedule_file", backend, 3, scheduleFile, &meets, backend);
        bench::timed("ranking_lists_file", backend, 3, rankingListsFile, &meets, backend);
        bench::timed("points_by_event_file", backend, 3, pointsByEventFile, &meets, backend);
        bench::timed("session_results_file", backend, 3, sessionResultsFile, &meets, backend);
        for (const bool byHeat : {false, true}) {
            const std::string name = byHeat ? "results_book_by_heat_file" : "results_book_file";
            bench::timed(byHeat ? "results_book_by_heat_sheet" : "results_book_sheet", backend, 3,
                         resultsBookSheet, &meets, backend, byHeat);
            bench::timed(name, backend, 3, resultsBookFile, &meets, backend, byHeat);
            bench::timed("floor_" + name, backend, 3, floorResultsBookFile, &meets, backend, byHeat);
        }
    }
    return bench::runRegistered(argc, argv);
}
