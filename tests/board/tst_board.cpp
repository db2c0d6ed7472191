// velmora-board against the test's database: it shows what a confirmation
// from another process chose within a second, pushes it to WebSocket
// clients, serves only its pages, finds its way back after losing the
// server, and a real browser's page follows a confirmation without reloading.
#include "BoardFixture.h"
#include "BoardProcess.h"
#include "core/display/DisplayTitles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>

using namespace velmora;
using test::confirmFromAnotherProcess;

namespace {

// Fetches api/display and parses the body as a JSON object. A body that is not a JSON object
// parses to an empty object, so a failed request cannot raise here; it only fails the checks that
// follow.
QJsonObject shown(const test::BoardProcess& board)
{
    return QJsonDocument::fromJson(test::httpRequest(board.url(QStringLiteral("api/display"))).body).object();
}

// The "id" field of the shown content. A missing field is undefined, not null, and turns into 0
// with toInt(). The polls below therefore keep retrying rather than matching by accident.
QJsonValue shownId(const test::BoardProcess& board)
{
    return shown(board).value(QStringLiteral("id"));
}

} // namespace

// Every slot builds its own fixture and starts its own board process, so no slot depends on what
// an earlier one confirmed.
class TestBoard : public QObject {
    Q_OBJECT
private slots:
    // The screen and the page switch within a second of a confirmation
    // made by another process; the page's JSON carries the lines.
    void switchesWithinASecondOfAConfirmation()
    {
        test::PublishedLongJump f;
        test::BoardProcess board({QStringLiteral("--window")});
        QVERIFY2(board.started(), qPrintable(board.errors()));
        // Before any confirmation the board must send "id" explicitly as JSON null. A missing
        // field or an unparsable reply is undefined and fails this check.
        QVERIFY(shownId(board).isNull());

        // The confirmation comes from a separate process, so the board only learns of it through
        // the database. The 1000 ms timeout of the poll is the one-second bound.
        confirmFromAnotherProcess(2);
        QTRY_COMPARE_WITH_TIMEOUT(shownId(board).toInt(), 2, 1000);
        const QJsonObject content = shown(board);
        // The angle brackets arrive raw in the JSON; escaping belongs to the titles page only, as
        // checked further down.
        QCOMPARE(content.value(QStringLiteral("title")).toString(), QStringLiteral("甲组男子<跳远>成绩"));
        const QJsonObject line = content.value(QStringLiteral("lines")).toArray().at(0).toObject();
        // The name is copied from the line itself, so this comparison pins the exact set of keys
        // and every other value. The name is then checked only by its prefix.
        QCOMPARE(line, (QJsonObject{{"runway", "1/2"}, {"name", line.value("name")}, {"unit", "一中"},
                                    {"mark", "6.10"}, {"place", "1"}, {"remark", ""}}));
        QVERIFY(line.value(QStringLiteral("name")).toString().startsWith(QStringLiteral("运动员")));

        // Confirming the older display again shows that the board follows every confirmation and
        // not just the first after it starts.
        confirmFromAnotherProcess(1);
        QTRY_COMPARE_WITH_TIMEOUT(shownId(board).toInt(), 1, 1000);
    }

    // The list and the socket both live until the slot returns. The lambda captures the list by
    // reference and is disconnected when the socket is destroyed.
    void pushesEachChangeToWebSocketClients()
    {
        test::PublishedLongJump f;
        test::BoardProcess board;
        QVERIFY2(board.started(), qPrintable(board.errors()));
        QWebSocket socket;
        QList<QJsonObject> received;
        connect(&socket, &QWebSocket::textMessageReceived, this, [&](const QString& text) {
            received << QJsonDocument::fromJson(text.toUtf8()).object();
        });
        socket.open(QUrl(board.url(QStringLiteral("ws")).replace(QStringLiteral("http://"), QStringLiteral("ws://"))));
        // The state as it is, on arrival.
        QTRY_COMPARE(received.size(), 1);
        // The first message arrives on connecting without any confirmation, so it carries the
        // current state, which is nothing shown yet.
        QVERIFY(received[0].value(QStringLiteral("id")).isNull());
        confirmFromAnotherProcess(1);
        // Exactly one more message is expected for one confirmation. QTRY_COMPARE polls with its
        // default timeout.
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(received[1].value(QStringLiteral("id")).toInt(), 1);
        // Display 1 has a different title from display 2, so this checks the pushed content and
        // not just the id.
        QCOMPARE(received[1].value(QStringLiteral("title")).toString(), QStringLiteral("甲组男子跳远名单"));
    }

    void servesOnlyItsPages()
    {
        test::PublishedLongJump f;
        // Display 1 is confirmed before the board starts, so the board begins with something
        // shown, which the titles page must mark.
        confirmDisplay(*f.db, 1);
        test::BoardProcess board;
        QVERIFY2(board.started(), qPrintable(board.errors()));

        const test::HttpReply page = test::httpRequest(board.url());
        QCOMPARE(page.status, 200);
        QVERIFY(page.contentType.startsWith("text/html"));
        QVERIFY(QString::fromUtf8(page.body).contains(QStringLiteral("组/道")));

        // Newest first, the displayed one marked, text escaped.
        const QString titles = QString::fromUtf8(test::httpRequest(board.url(QStringLiteral("titles"))).body);
        // The newer title must appear only in its escaped form. Requiring an index above 0 also
        // rules out the title opening the page.
        const qsizetype newer = titles.indexOf(QStringLiteral("甲组男子&lt;跳远&gt;成绩"));
        const qsizetype older = titles.indexOf(QStringLiteral("甲组男子跳远名单"));
        // The older title after the newer one means the list runs newest first.
        QVERIFY(newer > 0 && older > newer);
        QVERIFY(!titles.contains(QStringLiteral("<跳远>")));
        // The marker text comes after the older title, so it follows the displayed entry (display
        // 1) and not the newer one.
        QVERIFY(titles.indexOf(QStringLiteral("正在显示")) > older);

        // The paths cover an unknown page, a subpath of the API, a file name that is not served,
        // and a relative path that climbs out of the served root.
        for (const char* path : {"nothing", "api/display/1", "index.html", "../velmora.db"})
            QCOMPARE(test::httpRequest(board.url(QString::fromLatin1(path))).status, 404);
        // Any error status passes here; the limits test pins the exact one.
        QVERIFY(test::httpRequest(board.url(QStringLiteral("api/display")), QByteArrayLiteral("POST")).status >= 400);
        // A plain GET on the WebSocket path, with no upgrade headers, is answered 426.
        QCOMPARE(test::httpRequest(board.url(QStringLiteral("ws"))).status, 426);
    }

    // The server ends the board's session; the board connects again by
    // itself and follows the next confirmation.
    void findsItsWayBackAfterLosingTheServer()
    {
        // pg_stat_activity and pg_terminate_backend exist only on PostgreSQL.
        if (!test::isPostgres())
            QSKIP("a server connection is lost on PostgreSQL only");
        test::PublishedLongJump f;
        test::BoardProcess board;
        QVERIFY2(board.started(), qPrintable(board.errors()));
        // This waits until some session other than the test's own uses the database. It counts any
        // such session, which here is expected to be the board's.
        QTRY_VERIFY(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                                "datname=current_database() AND pid<>pg_backend_pid()"))
                        .toInt()
                    > 0);
        // This ends every other backend on this database, the board's included, and leaves the
        // test's own connection.
        f.db->query(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                                   "datname=current_database() AND pid<>pg_backend_pid()"));
        confirmFromAnotherProcess(2);
        // The longer 10 s timeout leaves the board time to notice the lost session and reconnect
        // before it can see the confirmation.
        QTRY_COMPARE_WITH_TIMEOUT(shownId(board).toInt(), 2, 10000);
        confirmFromAnotherProcess(1);
        // Once it is back, the usual one-second bound applies again.
        QTRY_COMPARE_WITH_TIMEOUT(shownId(board).toInt(), 1, 1000);
    }

    // A real browser keeps the page open while another process confirms:
    // its DOM shows the new title without a reload.
    void browserPageFollowsAConfirmation()
    {
        // findExecutable searches PATH; an empty result skips the test.
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            QSKIP("chromium is not installed");
        test::PublishedLongJump f;
        confirmDisplay(*f.db, 1);
        test::BoardProcess board;
        QVERIFY2(board.started(), qPrintable(board.errors()));

        QTemporaryDir profile;
        QProcess browser;
        browser.setProcessChannelMode(QProcess::MergedChannels);
        // Port 0 lets Chromium pick a free debugging port, which it announces on its output. The
        // merged channels make sure that line is read. A temporary profile keeps each run
        // separate.
        browser.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                 QStringLiteral("--disable-gpu"), QStringLiteral("--remote-debugging-port=0"),
                                 QStringLiteral("--remote-allow-origins=*"),
                                 QStringLiteral("--user-data-dir=") + profile.path(), board.url()});
        // The guard kills the browser on every way out of the slot, including a failed check,
        // which returns early.
        const auto stop = qScopeGuard([&] {
            browser.kill();
            browser.waitForFinished(5000);
        });
        static const QRegularExpression devtools(QStringLiteral("DevTools listening on ws://[^:]+:(\\d+)/"));
        QString printed;
        QString port;
        // Output is accumulated until the announcement line matches. The loop stops after 20 s
        // without any output.
        while (port.isEmpty() && browser.waitForReadyRead(20000)) {
            printed += QString::fromUtf8(browser.readAll());
            port = devtools.match(printed).captured(1);
        }
        QVERIFY2(!port.isEmpty(), qPrintable(printed));

        QString pageSocket;
        // The lambda is run again on each try. When several page targets start with the board's
        // URL, the last one listed wins.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QJsonArray targets = QJsonDocument::fromJson(
                    test::httpRequest(QStringLiteral("http://127.0.0.1:%1/json/list").arg(port)).body).array();
                for (const QJsonValue& t : targets)
                    if (t[QStringLiteral("type")] == QStringLiteral("page")
                        && t[QStringLiteral("url")].toString().startsWith(board.url()))
                        pageSocket = t[QStringLiteral("webSocketDebuggerUrl")].toString();
                return !pageSocket.isEmpty();
            }(),
            10000);

        QWebSocket devtoolsSocket;
        int nextId = 0;
        QHash<int, QString> answers;
        // Only replies that carry an id are stored; DevTools events have none. A result value that
        // is not a string is stored as an empty string.
        connect(&devtoolsSocket, &QWebSocket::textMessageReceived, this, [&](const QString& text) {
            const QJsonObject reply = QJsonDocument::fromJson(text.toUtf8()).object();
            if (reply.contains(QStringLiteral("id")))
                answers[reply[QStringLiteral("id")].toInt()] =
                    reply[QStringLiteral("result")][QStringLiteral("result")][QStringLiteral("value")].toString();
        });
        devtoolsSocket.open(QUrl(pageSocket));
        QTRY_COMPARE(devtoolsSocket.state(), QAbstractSocket::ConnectedState);
        // Runs a script in the page and waits for its value.
        const auto evaluate = [&](const QString& expression) {
            const int id = ++nextId;
            devtoolsSocket.sendTextMessage(QString::fromUtf8(
                QJsonDocument(QJsonObject{{"id", id},
                                          {"method", "Runtime.evaluate"},
                                          {"params", QJsonObject{{"expression", expression}, {"returnByValue", true}}}})
                    .toJson(QJsonDocument::Compact)));
            QElapsedTimer waited;
            waited.start();
            while (!answers.contains(id) && waited.elapsed() < 5000)
                QTest::qWait(20);
            return answers.value(id);
        };
        const QString title = QStringLiteral("document.getElementById('title').textContent");
        // This waits until the page's own script has loaded and written the displayed title.
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(title), QStringLiteral("甲组男子跳远名单"), 10000);
        // A reload would lose this mark.
        QCOMPARE(evaluate(QStringLiteral("window.sameDocument = 'yes'")), QStringLiteral("yes"));

        confirmFromAnotherProcess(2);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(title), QStringLiteral("甲组男子<跳远>成绩"), 5000);
        // After a reload the mark would be gone and String() would give "undefined".
        QCOMPARE(evaluate(QStringLiteral("String(window.sameDocument)")), QStringLiteral("yes"));
    }
};

VELMORA_DB_TEST_MAIN(TestBoard)
#include "tst_board.moc"
