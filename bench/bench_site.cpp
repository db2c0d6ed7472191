// The results site on the synthetic meet (15,000 entries):
//  - reading every document of the site, and "site export" into a folder,
//    first whole, then again after one event changed (counting the files
//    it rewrote);
//  - 2,000 page readers on loopback, each following the same event over
//    its WebSocket, while another connection saves a mark of that event
//    five times a second for ten seconds: how long a save takes from its
//    commit to each reader (a save has reached a reader once the reader got
//    the document holding it or a later one), whether every reader got
//    every save, and the server's memory (resident set) before and at its
//    peak;
//  - beside it the floor: a page file and a data file fetched one after the
//    other over one kept-alive connection.
#include "BenchDb.h"
#include "BoardProcess.h"
#include "Registration.h"
#include "SyntheticMeet.h"
#include "board/SiteAssets.h"
#include "core/data/Db.h"
#include "core/site/SiteData.h"
#include "core/site/SiteFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace velmora;

namespace {

constexpr int kReaders = 2000;
constexpr int kPerSecond = 5;
constexpr int kSaves = 50; // ten seconds

// Resident memory of a process, in MiB.
double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// CPU seconds a process has used, user and system.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command's closing parenthesis; utime and stime are the 14th and 15th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

std::map<QString, QByteArray> siteFiles(Db& db, int meetId)
{
    std::map<QString, QByteArray> files = board::siteAssets();
    for (auto& [name, json] : siteDocuments(db, meetId))
        files[siteDocumentPath(name)] = std::move(json);
    return files;
}

void readDocuments(benchmark::State& state, std::string backend)
{
    auto db = bench::freshBenchDb(backend);
    const SyntheticMeet meet = generateSyntheticMeet(*db, requestedMeetSize());
    size_t bytes = 0;
    size_t count = 0;
    for (auto _ : state) {
        const SiteDocuments docs = siteDocuments(*db, meet.gameId);
        count = docs.size();
        bytes = 0;
        for (const auto& [name, json] : docs)
            bytes += size_t(json.size());
    }
    state.counters["documents"] = double(count);
    state.counters["MiB"] = double(bytes) / 1048576.0;
}

// A whole export into an empty folder, then one after a mark changed.
void exportFolder(benchmark::State& state, std::string backend)
{
    auto db = bench::freshBenchDb(backend);
    const SyntheticMeet meet = generateSyntheticMeet(*db, requestedMeetSize());
    SiteFolderWrite first;
    SiteFolderWrite second;
    double secondMs = 0;
    int round = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        first = writeSiteFolder(dir.path(), siteFiles(*db, meet.gameId));
        state.PauseTiming();
        db->exec(QStringLiteral("UPDATE GameUnit SET Record=? WHERE GameUnitID=(SELECT MIN(GameUnitID) FROM GameUnit "
                                "WHERE ItemID=?)"),
                 {QStringLiteral("%1").arg(++round), meet.firstEventId});
        QElapsedTimer again;
        again.start();
        second = writeSiteFolder(dir.path(), siteFiles(*db, meet.gameId));
        secondMs = double(again.elapsed());
        state.ResumeTiming();
    }
    state.counters["files"] = first.written;
    state.counters["again_written"] = second.written;
    state.counters["again_unchanged"] = second.unchanged;
    state.counters["again_ms"] = secondMs;
}

// The mark a reader's copy of the event holds for the entry saved to,
// found without parsing the whole document (2,000 readers in this one
// process parse what the server sends 2,000 times): in the results, an
// entry's object starts {"entry":ID,"place":… and holds "mark":"…".
int savedStep(const QString& text, int entry)
{
    const QString start = QStringLiteral("{\"entry\":%1,\"place\"").arg(entry);
    const qsizetype at = text.indexOf(start);
    const qsizetype mark = at < 0 ? -1 : text.indexOf(QStringLiteral("\"mark\":\""), at);
    if (mark < 0)
        return -1;
    const qsizetype from = mark + 8;
    return text.mid(from, text.indexOf(QLatin1Char('"'), from) - from).toInt();
}

// Per request, over one kept-alive connection, in microseconds.
double fetchCost(const QString& host, quint16 port, const QByteArray& path, int requests)
{
    QTcpSocket socket;
    socket.connectToHost(host, port);
    if (!socket.waitForConnected(5000))
        return 0;
    QElapsedTimer t;
    t.start();
    static const QRegularExpression length(QStringLiteral("Content-Length: (\\d+)"));
    for (int i = 0; i < requests; ++i) {
        socket.write("GET " + path + " HTTP/1.1\r\nHost: bench\r\n\r\n");
        QByteArray got;
        qsizetype want = -1;
        while (want < 0 || got.size() < want) {
            if (!socket.waitForReadyRead(5000))
                return 0;
            got += socket.readAll();
            const qsizetype end = got.indexOf("\r\n\r\n");
            if (want < 0 && end >= 0)
                want = end + 4 + length.match(QString::fromLatin1(got.left(end))).captured(1).toLongLong();
        }
    }
    return double(t.nsecsElapsed()) / 1000.0 / requests;
}

void readersFollowSaves(benchmark::State& state, std::string backend)
{
    auto db = bench::freshBenchDb(backend);
    const SyntheticMeet meet = generateSyntheticMeet(*db, requestedMeetSize());
    const int event = meet.firstEventId;
    const int entry = db->scalar(QStringLiteral("SELECT MIN(GameUnitID) FROM GameUnit WHERE ItemID=?"), {event}).toInt();
    db->exec(QStringLiteral("UPDATE GameUnit SET Record='0' WHERE GameUnitID=?"), {entry});

    QProcess board;
    const QString url = bench::startBoard(board, QStringLiteral(VELMORA_BOARD_PATH), *db, backend,
                                          {QStringLiteral("--meet"), QString::number(meet.gameId),
                                           QStringLiteral("--per-address"), QString::number(kReaders + 10),
                                           QStringLiteral("--max-connections"), QString::number(kReaders + 10)});
    if (url.isEmpty()) {
        state.SkipWithError("the board did not start");
        return;
    }
    const QString host = url.section(QLatin1Char(':'), 0, 0);
    const quint16 port = quint16(url.section(QLatin1Char(':'), 1).toUInt());
    // The site is read once before the first reader comes.
    bench::waitFor([&] { return false; }, 1500);
    const double idleMiB = residentMiB(board.processId());

    QElapsedTimer clock;
    clock.start();
    std::vector<bench::Arrivals> seen(kReaders);
    std::vector<std::unique_ptr<QWebSocket>> readers;
    for (int c = 0; c < kReaders; ++c) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, [&, c](const QString& text) {
            seen[c].emplace_back(savedStep(text, entry), clock.elapsed());
        });
        socket->open(QUrl(QStringLiteral("ws://%1/site/live/event-%2").arg(url).arg(event)));
        readers.push_back(std::move(socket));
        if (c % 100 == 99)
            QCoreApplication::processEvents();
    }
    const auto everyoneSeen = [&] {
        return std::all_of(seen.begin(), seen.end(), [](const auto& s) { return !s.empty(); });
    };
    if (!bench::waitFor(everyoneSeen, 60000)) {
        state.SkipWithError("not every reader connected");
        return;
    }

    std::vector<qint64> committed(kSaves + 1, -1);
    double peakMiB = residentMiB(board.processId());
    const double serverCpuBefore = cpuSeconds(board.processId());
    double serverCpu = 0;
    for (auto _ : state) {
        int next = 1;
        QTimer pace;
        pace.setInterval(1000 / kPerSecond);
        QObject::connect(&pace, &QTimer::timeout, [&] {
            peakMiB = std::max(peakMiB, residentMiB(board.processId()));
            if (next > kSaves)
                return;
            db->exec(QStringLiteral("UPDATE GameUnit SET Record=? WHERE GameUnitID=?"), {QString::number(next), entry});
            committed[next] = clock.elapsed();
            ++next;
        });
        pace.start();
        bench::waitFor([&] {
            return next > kSaves
                && std::all_of(seen.begin(), seen.end(), [](const auto& s) { return s.back().first == kSaves; });
        },
                kSaves * 1000 / kPerSecond + 20000);
        serverCpu = cpuSeconds(board.processId()) - serverCpuBefore;
    }

    const bench::Delivery d = bench::delivery(seen, committed, kSaves);
    state.counters["readers"] = kReaders;
    state.counters["saves"] = kSaves;
    state.counters["updates_per_reader"] = d.perListener;
    state.counters["latency_p50_ms"] = d.p50Ms;
    state.counters["latency_p95_ms"] = d.p95Ms;
    state.counters["latency_max_ms"] = d.maxMs;
    state.counters["all_reached"] = d.complete ? 1 : 0;
    state.counters["rss_idle_MiB"] = idleMiB;
    state.counters["rss_peak_MiB"] = peakMiB;
    state.counters["server_cpu_s"] = serverCpu;
    readers.clear();
    bench::waitFor([&] { return false; }, 500);
    // The floor: one static page file, and one data file, fetched in turn.
    state.counters["static_file_us"] = fetchCost(host, port, "/site/site.css", 2000);
    state.counters["data_file_us"] = fetchCost(host, port, "/site/data/event-" + QByteArray::number(event) + ".json", 2000);
    board.kill();
    board.waitForFinished(5000);
}

} // namespace

int main(int argc, char** argv)
{
    takeScaleArgument(argc, argv);
    QCoreApplication app(argc, argv);
    for (const std::string& backend : bench::backendNames()) {
        bench::timed("site_documents_synthetic_meet", backend, 3, readDocuments, backend);
        bench::timed("site_export_synthetic_meet", backend, 3, exportFolder, backend);
        bench::timed("site_2000_readers_5_saves_a_second", backend, 1, readersFollowSaves, backend);
    }
    return bench::runRegistered(argc, argv);
}
