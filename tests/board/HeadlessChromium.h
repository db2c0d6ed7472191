#pragma once

// A headless Chromium driven over its DevTools protocol: opens one page in
// a window of the size asked for and evaluates scripts in it. The tests
// that use it skip when chromium is not installed.
#include "BoardProcess.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>

namespace velmora::test {

class HeadlessChromium {
public:
    static QString executable() { return QStandardPaths::findExecutable(QStringLiteral("chromium")); }

    // Starts the browser on url in a window width × height; started() tells
    // whether its page could be reached.
    HeadlessChromium(const QString& url, int width, int height)
    {
        browser_.setProcessChannelMode(QProcess::MergedChannels);
        browser_.start(executable(),
                       {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                        QStringLiteral("--remote-debugging-port=0"), QStringLiteral("--remote-allow-origins=*"),
                        QStringLiteral("--window-size=%1,%2").arg(width).arg(height),
                        QStringLiteral("--user-data-dir=") + profile_.path(), url});
        static const QRegularExpression devtools(QStringLiteral("DevTools listening on ws://[^:]+:(\\d+)/"));
        QString printed;
        QString port;
        while (port.isEmpty() && browser_.waitForReadyRead(20000)) {
            printed += QString::fromUtf8(browser_.readAll());
            port = devtools.match(printed).captured(1);
        }
        if (port.isEmpty()) {
            log_ = printed;
            return;
        }
        QString pageSocket;
        QElapsedTimer waited;
        waited.start();
        while (pageSocket.isEmpty() && waited.elapsed() < 10000) {
            const QJsonArray targets =
                QJsonDocument::fromJson(httpRequest(QStringLiteral("http://127.0.0.1:%1/json/list").arg(port)).body)
                    .array();
            for (const QJsonValue& t : targets)
                if (t[QStringLiteral("type")] == QStringLiteral("page"))
                    pageSocket = t[QStringLiteral("webSocketDebuggerUrl")].toString();
            if (pageSocket.isEmpty())
                QTest::qWait(100);
        }
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, &socket_, [this](const QString& text) {
            const QJsonObject reply = QJsonDocument::fromJson(text.toUtf8()).object();
            if (reply.contains(QStringLiteral("id")))
                answers_[reply[QStringLiteral("id")].toInt()] =
                    reply[QStringLiteral("result")][QStringLiteral("result")][QStringLiteral("value")];
        });
        socket_.open(QUrl(pageSocket));
        waited.restart();
        while (socket_.state() != QAbstractSocket::ConnectedState && waited.elapsed() < 10000)
            QTest::qWait(20);
        // Headless windows are at least 500 pixels wide: a phone's viewport
        // is emulated, as the browser's device mode does, and the page read again.
        if (started()) {
            call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                 QJsonObject{{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", width < 600}});
            call(QStringLiteral("Page.reload"), {});
        }
    }

    ~HeadlessChromium()
    {
        socket_.close();
        browser_.kill();
        browser_.waitForFinished(5000);
    }

    bool started() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    const QString& log() const { return log_; }

    // The value of a script run in the page (JSON-like values come back as
    // they are; use JSON.stringify for structures).
    QJsonValue evaluate(const QString& expression)
    {
        return call(QStringLiteral("Runtime.evaluate"), QJsonObject{{"expression", expression}, {"returnByValue", true}});
    }

    // A DevTools command; the value of its result's result, if any.
    QJsonValue call(const QString& method, const QJsonObject& params)
    {
        const int id = ++nextId_;
        socket_.sendTextMessage(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"id", id}, {"method", method}, {"params", params}})
                .toJson(QJsonDocument::Compact)));
        QElapsedTimer waited;
        waited.start();
        while (!answers_.contains(id) && waited.elapsed() < 5000)
            QTest::qWait(10);
        return answers_.take(id);
    }
    QString text(const QString& expression) { return evaluate(expression).toString(); }

    // Opens another address in the same tab.
    void go(const QString& url) { evaluate(QStringLiteral("location.href = %1").arg(jsString(url))); }

    static QString jsString(const QString& s)
    {
        return QString::fromUtf8(QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    }

private:
    QTemporaryDir profile_;
    QProcess browser_;
    QWebSocket socket_;
    QString log_;
    int nextId_ = 0;
    QHash<int, QJsonValue> answers_;
};

} // namespace velmora::test
