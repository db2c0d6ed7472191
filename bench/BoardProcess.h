#pragma once

#include "Registration.h"
#include "core/data/Db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace velmora::bench {

// Runs the event loop until done() or the limit; whether done.
template <typename Done>
bool waitFor(Done done, int limitMs)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Starts the display-board program on the bench's database, serving on a
// free loopback port ("--no-screen --http 0" and the further arguments);
// returns the "host:port" it serves on, empty when it did not say within
// 15 seconds.
inline QString startBoard(QProcess& board, const QString& program, const Db& db, const std::string& backend,
                          const QStringList& arguments)
{
    const QString database = backend == "pg" ? qEnvironmentVariable("VELMORA_BENCH_PG") : db.spec().file;
    board.start(program, QStringList{QStringLiteral("--db"), database, QStringLiteral("--no-screen"),
                                     QStringLiteral("--http"), QStringLiteral("0")}
                             + arguments);
    static const QRegularExpression address(QStringLiteral("http://([^\\s/]+)/"));
    QString printed;
    QString url;
    while (url.isEmpty() && board.waitForReadyRead(15000)) {
        printed += QString::fromUtf8(board.readAllStandardOutput());
        url = address.match(printed).captured(1);
    }
    return url;
}

// What one listener of a live feed got: the number of each update it
// received (its first arrival the state it connected to) and when, in ms.
using Arrivals = std::vector<std::pair<int, qint64>>;

// How updates 1 … count, committed at committed[k] ms, reached listeners:
// an update has reached a listener once it got that one or a later one.
struct Delivery {
    double perListener = 0; // updates each listener received, on average
    bool complete = true;   // every update reached every listener
    double p50Ms = 0, p95Ms = 0, maxMs = 0;
};

inline Delivery delivery(const std::vector<Arrivals>& seen, const std::vector<qint64>& committed, int count)
{
    Delivery d;
    std::vector<double> latencies;
    double received = 0;
    for (const Arrivals& arrivals : seen) {
        received += double(arrivals.size() - 1);
        for (int k = 1; k <= count; ++k) {
            const auto reached
                = std::find_if(arrivals.begin(), arrivals.end(), [k](const auto& a) { return a.first >= k; });
            if (reached == arrivals.end()) {
                d.complete = false;
                continue;
            }
            latencies.push_back(double(qMax<qint64>(0, reached->second - committed[size_t(k)])));
        }
    }
    d.perListener = seen.empty() ? 0 : received / double(seen.size());
    d.p50Ms = percentile(latencies, 0.5);
    d.p95Ms = percentile(latencies, 0.95);
    d.maxMs = percentile(latencies, 1.0);
    return d;
}

} // namespace velmora::bench
