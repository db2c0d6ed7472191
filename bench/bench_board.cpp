// The display board under load: 200 browsers connected to its live page over
// loopback while another workstation confirms a new title ten times a
// second for a few seconds. Reports how long a confirmation takes to reach
// every browser (from commit to the message arriving) and how many of the
// confirmations each browser saw: the board reads once per change it
// notices, so confirmations closer together than its look may arrive as one.
#include "BenchDb.h"
#include "BoardProcess.h"
#include "Registration.h"
#include "SyntheticMeet.h"
#include "core/display/DisplayTitles.h"
#include "core/display/Publication.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace velmora;

namespace {

constexpr int kClients = 200;
constexpr int kPerSecond = 10;
constexpr int kConfirmations = 50; // five seconds

void confirmationsReachBrowsers(benchmark::State& state, std::string backend)
{
    auto db = bench::freshBenchDb(backend);
    const SyntheticMeet meet = generateSyntheticMeet(*db, {.units = 20, .athletes = 400, .events = 10, .entries = 400});
    for (int i = 0; i <= kConfirmations; ++i) {
        PublicationRequest r;
        r.eventId = meet.firstEventId + i % 10;
        r.eventTitle = QStringLiteral("项目%1").arg(i);
        r.list = DisplayList::Results;
        publishToDisplay(*db, r, QStringLiteral("测试"));
    }

    // Every browser comes from loopback, one address.
    QProcess board;
    const QString url = bench::startBoard(board, QStringLiteral(VELMORA_BOARD_PATH), *db, backend,
                                          {QStringLiteral("--per-address"), QString::number(kClients)});
    if (url.isEmpty()) {
        state.SkipWithError("the board did not start");
        return;
    }

    QElapsedTimer clock;
    clock.start();
    // Per client, the arrival time of each title id it was sent.
    std::vector<bench::Arrivals> seen(kClients);
    std::vector<std::unique_ptr<QWebSocket>> clients;
    for (int c = 0; c < kClients; ++c) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, [&, c](const QString& text) {
            const QJsonValue id = QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("id"));
            seen[c].emplace_back(id.isNull() ? 0 : id.toInt(), clock.elapsed());
        });
        socket->open(QUrl(QStringLiteral("ws://%1/ws").arg(url)));
        clients.push_back(std::move(socket));
    }
    const auto everyoneSeen = [&] {
        return std::all_of(seen.begin(), seen.end(), [](const auto& s) { return !s.empty(); });
    };
    if (!bench::waitFor(everyoneSeen, 30000)) {
        state.SkipWithError("not every client connected");
        return;
    }

    std::vector<qint64> committed(kConfirmations + 1, -1);
    for (auto _ : state) {
        int next = 1;
        QTimer pace;
        pace.setInterval(1000 / kPerSecond);
        QObject::connect(&pace, &QTimer::timeout, [&] {
            if (next > kConfirmations)
                return;
            confirmDisplay(*db, next);
            committed[next] = clock.elapsed();
            ++next;
        });
        pace.start();
        bench::waitFor([&] {
            return next > kConfirmations
                && std::all_of(seen.begin(), seen.end(),
                               [](const auto& s) { return s.back().first == kConfirmations; });
        },
                kConfirmations * 1000 / kPerSecond + 10000);
    }

    const bench::Delivery d = bench::delivery(seen, committed, kConfirmations);
    state.counters["clients"] = kClients;
    state.counters["confirmations"] = kConfirmations;
    state.counters["updates_per_client"] = d.perListener;
    state.counters["latency_p50_ms"] = d.p50Ms;
    state.counters["latency_p95_ms"] = d.p95Ms;
    state.counters["latency_max_ms"] = d.maxMs;
    state.counters["all_reached"] = d.complete ? 1 : 0;
    clients.clear();
    board.kill();
    board.waitForFinished(5000);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (const std::string& backend : bench::backendNames())
        bench::timed("board_200_clients_10_confirmations_a_second", backend, 1, confirmationsReachBrowsers, backend);
    return bench::runRegistered(argc, argv);
}
