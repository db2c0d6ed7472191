/*
 * Test helpers that run the board program as a child process and fetch its pages. The constructor
 * waits until the process prints its address, started() tells whether one was seen, and
 * httpRequest sends one request and waits for it in a local event loop.
 */
#pragma once

// velmora-board started from a test on the test's database, its web page on
// a free loopback port, and plain GETs of that page.
#include "support/TestDb.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace velmora::test {

class BoardProcess {
public:
    // extra: e.g. "--window" to have the screen as well (offscreen).
    explicit BoardProcess(const QStringList& extra = {QStringLiteral("--no-screen")})
    {
        // Port 0 lets the board pick a free port; the address it chose is read back from its
        // standard output.
        process_.start(QStringLiteral(VELMORA_BOARD_PATH),
                       QStringList{QStringLiteral("--db"), currentDbArgument(), QStringLiteral("--http"),
                                   QStringLiteral("0")}
                           + extra);
        static const QRegularExpression address(QStringLiteral("http://[^\\s]+/"));
        QString printed;
        // Output is gathered because the address may arrive split across reads; the loop stops at
        // the first match or after 15 seconds with no new output, leaving url_ empty.
        while (url_.isEmpty() && process_.waitForReadyRead(15000)) {
            printed += QString::fromUtf8(process_.readAllStandardOutput());
            const QRegularExpressionMatch m = address.match(printed);
            if (m.hasMatch())
                url_ = m.captured(0);
        }
    }
    ~BoardProcess()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }

    bool started() const { return !url_.isEmpty(); }
    // url_ ends with "/", so the path is given without a leading slash.
    QString url(const QString& path = {}) const { return url_ + path; }
    qint64 pid() const { return process_.processId(); }
    // Returns only error output not read before.
    QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

private:
    QProcess process_;
    QString url_;
};

struct HttpReply {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

inline HttpReply httpRequest(const QString& url, const QByteArray& verb = QByteArrayLiteral("GET"))
{
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.sendCustomRequest(QNetworkRequest(QUrl(url)), verb);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The wait is capped at 10 seconds; a reply still running then gives status 0 and whatever
    // body had arrived.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    HttpReply r{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
    reply->deleteLater();
    return r;
}

} // namespace velmora::test
