// The photo-finish bridge on the synthetic meet (--scale=N for N times its
// size), on SQLite and (with VELMORA_BENCH_PG) PostgreSQL: reading and
// entering 300 heat files beside its floor, the same rows through the
// results command with no file read and no matching; and the time from a
// file's last write to its marks in the database while the folder is
// watched (counters p50_ms and p95_ms; the goal is under 2 s at p95).
#include "BenchDb.h"
#include "Registration.h"
#include "SyntheticMeet.h"
#include "core/data/Db.h"
#include "core/marks/Mask.h"
#include "core/results/ResultEntry.h"
#include "core/timing/HeatImport.h"
#include "core/timing/RaceTime.h"
#include "core/timing/ResultFile.h"
#include "core/timing/ResultFolderWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

using namespace velmora;

namespace {

constexpr int kHeats = 300;
constexpr int kLanes = 8;
// Within an event of the synthetic meet an athlete comes back after 20
// entries; the draw takes the first 20, so every number names one entrant.
constexpr int kDrawn = 20;
constexpr int kWatchedFiles = 40;

struct Heat {
    int event = 0;
    QByteArray file;
    QList<ResultDraft> drafts; // what the file enters, for the floor
};

struct BenchMeet {
    std::unique_ptr<Db> db;
    std::vector<Heat> heats;
    std::vector<int> entries; // every entry the heats name
};

// A time with thousandths that depends only on the lane and heat, in the
// event's unit.
QString timeFor(bool minutes, int heat, int lane)
{
    const int thousandths = (heat * 131 + lane * 977) % 2000;
    return minutes ? QString::asprintf("2:%02d.%03d", 1 + thousandths / 1000, thousandths % 1000)
                   : QString::asprintf("10.%03d", 500 + thousandths / 4);
}

// The timed events drawn into heats of eight, and one result file per heat
// until there are 300.
BenchMeet prepare(const std::string& backend)
{
    BenchMeet b;
    b.db = bench::freshBenchDb(backend);
    Db& db = *b.db;
    const SyntheticMeet meet = generateSyntheticMeet(db, requestedMeetSize());
    Transaction tx(db);
    const Rows events = db.query(QStringLiteral("SELECT GameItemsID, RecordUnit, MaskString FROM GameItems "
                                                "WHERE GameID=? AND Kind='径赛' ORDER BY GameItemsID"),
                                 {meet.gameId});
    for (const Row& e : events) {
        const int event = e.toInt(QStringLiteral("GameItemsID"));
        const bool minutes = e.text(QStringLiteral("RecordUnit")) != QStringLiteral("秒.毫秒");
        const Mask mask = Mask::parse(e.text(QStringLiteral("MaskString")));
        const Rows entries = db.query(QStringLiteral("SELECT GameUnitID, PlayNO, UnitName FROM GameUnit WHERE ItemID=? "
                                                     "ORDER BY GameUnitID LIMIT ?"),
                                      {event, kDrawn});
        for (int first = 0; first < int(entries.size()) && int(b.heats.size()) < kHeats; first += kLanes) {
            const int heat = first / kLanes + 1;
            Heat h{event, QStringLiteral("%1,1,%2,bench,+1.1,m/s\n").arg(event).arg(heat).toUtf8(), {}};
            for (int lane = 1; lane <= kLanes && first + lane - 1 < int(entries.size()); ++lane) {
                const Row& r = entries[size_t(first + lane - 1)];
                const int entry = r.toInt(QStringLiteral("GameUnitID"));
                db.exec(QStringLiteral("UPDATE GameUnit SET RunGroup=?, RunWay=? WHERE GameUnitID=?"),
                        {QString::number(heat), QString::number(lane), entry});
                const QString time = timeFor(minutes, heat, lane);
                h.file += QStringLiteral("%1,%2,%3,%4,,U,%5\n")
                              .arg(lane)
                              .arg(r.text(QStringLiteral("PlayNO")).trimmed())
                              .arg(lane)
                              .arg(r.text(QStringLiteral("UnitName")), time)
                              .toUtf8();
                const TimedMark mark = timedMark(*parseRaceTime(time), mask);
                h.drafts << ResultDraft{.entryId = entry, .mark = mark.typed, .abandon = false, .fault = false,
                                        .midOut = false, .exactTime = mark.exactTime};
                b.entries.push_back(entry);
            }
            b.heats.push_back(h);
        }
        if (int(b.heats.size()) == kHeats)
            break;
    }
    tx.commit();
    bench::settle(db);
    return b;
}

using Meets = std::map<std::string, BenchMeet>;

BenchMeet& meetOn(Meets& meets, const std::string& backend)
{
    return bench::preparedOn(meets, backend, prepare);
}

// Every entry the heats name back to no mark, so each run enters them all.
void clearMarks(BenchMeet& b)
{
    Transaction tx(*b.db);
    for (const Heat& h : b.heats) {
        QList<ResultDraft> cleared;
        for (const ResultDraft& d : h.drafts)
            cleared << ResultDraft{.entryId = d.entryId, .mark = QString()};
        saveResults(*b.db, h.event, cleared);
    }
    tx.commit();
}

void readAndEnterHeats(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& b = meetOn(*meets, backend);
    int entered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearMarks(b);
        state.ResumeTiming();
        entered = 0;
        for (const Heat& h : b.heats)
            entered += enterHeat(*b.db, parseResultFile(h.file)).entered;
    }
    state.counters["heats"] = double(b.heats.size());
    state.counters["entered"] = double(entered);
}

// The floor: each heat's rows through the results command, one
// transaction a heat, as the import writes them.
void floorReadAndEnterHeats(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& b = meetOn(*meets, backend);
    for (auto _ : state) {
        state.PauseTiming();
        clearMarks(b);
        state.ResumeTiming();
        for (const Heat& h : b.heats)
            saveResults(*b.db, h.event, h.drafts);
    }
}

// The files written one after another into a watched folder, each entered
// as the window enters it; the time from each file's last write to its
// marks committed.
void watchedLatency(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& b = meetOn(*meets, backend);
    std::vector<double> latencies;
    for (auto _ : state) {
        state.PauseTiming();
        clearMarks(b);
        state.ResumeTiming();
        QTemporaryDir dir;
        ResultFolderWatch watch;
        watch.watch(dir.path());
        QElapsedTimer clock;
        qint64 written = 0;
        QEventLoop loop;
        QObject::connect(&watch, &ResultFolderWatch::fileReady, [&](const QString&, const QByteArray& bytes) {
            enterHeat(*b.db, parseResultFile(bytes));
            latencies.push_back(double(clock.elapsed() - written));
            loop.quit();
        });
        clock.start();
        for (int i = 0; i < kWatchedFiles && i < int(b.heats.size()); ++i) {
            QFile file(dir.filePath(QStringLiteral("heat%1.lif").arg(i)));
            file.open(QIODevice::WriteOnly);
            file.write(b.heats[size_t(i)].file);
            file.close();
            written = clock.elapsed();
            QTimer::singleShot(10000, &loop, &QEventLoop::quit); // a file never handed over ends the wait
            loop.exec();
        }
    }
    state.counters["p50_ms"] = bench::percentile(latencies, 0.5);
    state.counters["p95_ms"] = bench::percentile(latencies, 0.95);
}

} // namespace

int main(int argc, char** argv)
{
    takeScaleArgument(argc, argv);
    QCoreApplication app(argc, argv);
    Meets meets;
    for (const std::string& backend : bench::backendNames()) {
        bench::timed("enter_300_heat_files", backend, 3, readAndEnterHeats, &meets, backend);
        bench::timed("floor_enter_300_heat_files", backend, 3, floorReadAndEnterHeats, &meets, backend);
        bench::timed("watched_file_to_marks", backend, 1, watchedLatency, &meets, backend);
    }
    return bench::runRegistered(argc, argv);
}
