#pragma once

#include "core/data/Db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <string>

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

} // namespace velmora::bench
