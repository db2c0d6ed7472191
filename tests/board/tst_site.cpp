// The results site served by velmora-board --meet: its pages and data,
// the push of a mark saved by another process within two seconds, what it
// refuses, and a real browser on a phone-sized and a laptop-sized window.
#include "BoardProcess.h"
#include "HeadlessChromium.h"
#include "RawClient.h"
#include "core/results/EventRanking.h"
#include "core/results/PointsAward.h"
#include "core/results/ResultsFixture.h"
#include "core/site/SiteData.h"
#include "support/CliRun.h"
#include "support/ScriptedPrompter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>
#include <QtTest>

using namespace velmora;

namespace {

// Two units in a long jump of two heats, ranked and awarded, in a session;
// a third entrant, not yet jumped, with a name that looks like markup.
struct SiteMeet {
    // db is declared before f, so it is built first; f is constructed from *db and needs it to
    // exist.
    std::unique_ptr<Db> db = test::freshDb();
    test::ResultsFixture f{*db};
    // These are filled in by the constructor: a and b are units, jump is the event, and e1 to e3
    // are its entries.
    int a = 0, b = 0, jump = 0, e1 = 0, e2 = 0, e3 = 0;

    SiteMeet()
    {
        a = f.unit(QStringLiteral("一中"));
        b = f.unit(QStringLiteral("二中"));
        jump = f.event({.dictionaryId = f.dictionaryEvent(QStringLiteral("06.50")), .mask = QStringLiteral("!90.00;1;_")});
        // e1 and e2 are in group 1 on ways 1 and 2 with call records. e3 is in group 2 with none.
        e1 = f.entry(jump, a, {.callRecord = QStringLiteral("6.00"), .runGroup = "1", .runWay = "1"});
        e2 = f.entry(jump, b, {.callRecord = QStringLiteral("6.30"), .runGroup = "1", .runWay = "2"});
        e3 = f.entry(jump, a, {.runGroup = "2", .runWay = "1"});
        // This writes a markup-like string into UnitName of e3's GameUnit row. The browser test
        // checks that it shows as text and that its onerror handler never runs.
        db->exec(QStringLiteral("UPDATE GameUnit SET UnitName=? WHERE GameUnitID=?"),
                 {QStringLiteral("<img src=x onerror=\"window.injected=1\">"), e3});
        f.pointsTable(jump, {{0, 2}, {1, 9}, {2, 7}});
        // e2's mark is higher than e1's. e3 gets no mark here, which leaves it for the push tests.
        f.setMark(e1, QStringLiteral("6.20"));
        f.setMark(e2, QStringLiteral("6.60"));
        test::ScriptedPrompter prompter;
        // The event is ranked before points are awarded, so the first event document says it is
        // ranked.
        rankEvent(*db, jump);
        awardPoints(*db, prompter, jump, false);
        // The session and its item get fixed times, so the meet page's "now" line appears only
        // once the browser test moves the item around the current time.
        db->exec(QStringLiteral("INSERT INTO Scene(SceneID, SceneName, GameID, RunTime, OrderIndex) "
                                "VALUES(901, '第一场', ?, ?, 1)"),
                 {f.meet, QDateTime(QDate(2026, 5, 4), QTime(8, 30))});
        db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID, ItemID, BeginTime, OverTime) VALUES(901, ?, ?, ?)"),
                 {jump, QDateTime(QDate(2026, 5, 4), QTime(9, 0)), QDateTime(QDate(2026, 5, 4), QTime(9, 40))});
    }

    QStringList boardArguments() const
    {
        // Without --meet the site is not served, as answersNothingElse checks against a plain
        // board.
        return {QStringLiteral("--no-screen"), QStringLiteral("--meet"), QString::number(f.meet)};
    }

    // This one name serves both as the data file site/data/<name>.json and as the live path
    // site/live/<name>.
    QString eventDoc() const { return QStringLiteral("event-%1").arg(jump); }

    QJsonObject document(const QString& name) const
    {
        // The expected JSON is built by the core from the same database, so the comparisons need
        // no hand-written figures.
        return QJsonDocument::fromJson(siteDocuments(*db, f.meet).at(name)).object();
    }

    // A mark saved by another process, as an official's workstation saves it.
    void saveMark(int entry, const QString& mark)
    {
        // The CLI runs as its own process and commits on its own, as the board's readers would see
        // it. A failure reports the CLI's error output.
        const test::CliRun run = test::cli({QStringLiteral("results"), QStringLiteral("set"), QStringLiteral("--event"),
                                            QString::number(jump), QStringLiteral("--entry"), QString::number(entry),
                                            QStringLiteral("--mark"), mark});
        QVERIFY2(run.code == 0, qPrintable(run.err));
    }
};

QString wsUrl(const test::BoardProcess& board, const QString& path)
{
    return board.url(path).replace(QStringLiteral("http://"), QStringLiteral("ws://"));
}

QJsonObject json(const QByteArray& bytes)
{
    // Bytes that are not a JSON object give an empty object, which then fails the comparison it is
    // used in.
    return QJsonDocument::fromJson(bytes).object();
}

} // namespace

class TestSite : public QObject {
    Q_OBJECT

private slots:
    void servesThePagesAndTheData()
    {
        SiteMeet m;
        test::BoardProcess board(m.boardArguments());
        QVERIFY2(board.started(), qPrintable(board.errors()));

        // The index is requested with its trailing slash; /site without it is redirected, as
        // answersNothingElse checks.
        const test::HttpReply index = test::httpRequest(board.url(QStringLiteral("site/")));
        QCOMPARE(index.status, 200);
        QCOMPARE(index.contentType, QByteArray("text/html; charset=utf-8"));
        QVERIFY(index.body.contains("<script src=\"site.js\"></script>"));
        // Every page is whole: the shared frame around its own part.
        for (const char* page : {"event.html", "unit.html", "standings.html", "medals.html", "records.html"}) {
            const test::HttpReply reply = test::httpRequest(board.url(QStringLiteral("site/") + QLatin1String(page)));
            QCOMPARE(reply.status, 200);
            // The nav and the closing main tag show that the frame was wrapped around the page's
            // part. The absence of "{{" shows that no placeholder was left unfilled.
            QVERIFY(reply.body.contains("<nav aria-label=") && reply.body.contains("</main>"));
            QVERIFY(!reply.body.contains("{{"));
        }
        // The frame and the parts are not pages.
        for (const char* part : {"frame.html", "pages/event.html"})
            QCOMPARE(test::httpRequest(board.url(QStringLiteral("site/") + QLatin1String(part))).status, 404);
        QCOMPARE(test::httpRequest(board.url(QStringLiteral("site/site.css"))).contentType,
                 QByteArray("text/css; charset=utf-8"));
        QCOMPARE(test::httpRequest(board.url(QStringLiteral("site/site.js"))).contentType,
                 QByteArray("text/javascript; charset=utf-8"));

        // The same documents the core reads.
        for (const QString& name : {QStringLiteral("meet"), m.eventDoc(), QStringLiteral("standings"),
                                    QStringLiteral("medals"), QStringLiteral("records"),
                                    QStringLiteral("unit-%1").arg(m.a)}) {
            // Each data file must equal the document the core builds for the same name, compared
            // as JSON objects, so key order and spacing do not matter.
            const test::HttpReply data = test::httpRequest(board.url(QStringLiteral("site/data/%1.json").arg(name)));
            QCOMPARE(data.status, 200);
            QCOMPARE(data.contentType, QByteArray("application/json; charset=utf-8"));
            QCOMPARE(json(data.body), m.document(name));
        }
        // The board's own page stays where it was.
        QCOMPARE(test::httpRequest(board.url()).status, 200);
    }

    void answersNothingElse()
    {
        SiteMeet m;
        test::BoardProcess board(m.boardArguments());
        QVERIFY2(board.started(), qPrintable(board.errors()));
        // Every path here gets 404: an unknown event, a missing extension, a wrong case, an
        // encoded climb out of the site, a name without extension, an unknown type, the live
        // prefix over HTTP, an empty data name, a dot file, and a nested copy of the site's path.
        for (const char* path : {"site/data/event-99999.json", "site/data/meet",
                                 "site/data/Meet.json", "site/..%2fboard.js", "site/index", "site/site.txt",
                                 "site/live", "site/data/", "site/.htaccess", "site/web/site/site.js"})
            QVERIFY2(test::httpRequest(board.url(QLatin1String(path))).status == 404, path);
        // The index refuses POST with 405, not 404, because the path exists.
        QCOMPARE(test::httpRequest(board.url(QStringLiteral("site/")), "POST").status, 405);

        // What a browser would have normalised away.
        for (const char* path : {"/site/data/../site.js", "/site/./site.js", "/site//site.js", "/site/data/meet.json/",
                                 "/site/live/../data/meet.json", "/site/data/event-1.json%00"}) {
            // RawClient sends the path byte for byte, where a client library might tidy it first.
            // A fresh connection per path keeps one refusal from affecting the next request.
            test::RawClient raw{QUrl(board.url())};
            QVERIFY2(raw.exchange("GET " + QByteArray(path) + " HTTP/1.1\r\nHost: board\r\n\r\n") == 404, path);
        }

        // The same headers as the board's page; /site is sent to /site/.
        test::RawClient client{QUrl(board.url())};
        // The redirect from /site to /site/ and the next request share one connection, so the
        // redirect must leave the connection open.
        client.send("GET /site HTTP/1.1\r\nHost: board\r\n\r\n");
        const QByteArray moved = client.readHead();
        QCOMPARE(test::RawClient::status(moved), 301);
        QVERIFY(moved.contains("\r\nLocation: /site/\r\n"));
        client.read(0);
        // A query string after a page name still serves that page.
        client.send("GET /site/event.html?id=1 HTTP/1.1\r\nHost: board\r\n\r\n");
        const QByteArray head = client.readHead();
        QCOMPARE(test::RawClient::status(head), 200);
        QVERIFY(head.contains("\r\nContent-Security-Policy: default-src 'self'; connect-src 'self' ws: wss:; "
                              "frame-ancestors 'none'\r\n"));
        QVERIFY(head.contains("\r\nX-Content-Type-Options: nosniff\r\n"));
        QVERIFY(head.contains("\r\nCache-Control: no-store\r\n"));

        // Without --meet there is no site.
        test::BoardProcess plain;
        // A second board without --meet runs over the same database the first board uses.
        QVERIFY2(plain.started(), qPrintable(plain.errors()));
        QCOMPARE(test::httpRequest(plain.url(QStringLiteral("site/"))).status, 404);
        QCOMPARE(test::httpRequest(plain.url(QStringLiteral("site/data/meet.json"))).status, 404);
    }

    // A mark saved by another process reaches a reader of the event within
    // two seconds, and the event is unofficial until ranked again.
    void pushesASavedMarkWithinTwoSeconds()
    {
        SiteMeet m;
        test::BoardProcess board(m.boardArguments());
        QVERIFY2(board.started(), qPrintable(board.errors()));
        QWebSocket reader;
        QList<QJsonObject> received;
        connect(&reader, &QWebSocket::textMessageReceived, this,
                [&](const QString& text) { received << json(text.toUtf8()); });
        // The live path names one document; this reader follows only the event's document.
        reader.open(QUrl(wsUrl(board, QStringLiteral("site/live/") + m.eventDoc())));
        QTRY_COMPARE(received.size(), 1);
        // The first message is the whole current document, sent on connecting.
        QCOMPARE(received[0], m.document(m.eventDoc()));
        // std::as_const picks the const operator[], which returns a QJsonValue that can be indexed
        // again by key.
        QVERIFY(std::as_const(received)[0]["event"]["ranked"].toBool());

        // e3 had no mark, so saving one changes the event without ranking it.
        m.saveMark(m.e3, QStringLiteral("6.55"));
        QElapsedTimer sinceCommit;
        sinceCommit.start();
        // Both the poll's timeout and the elapsed time bound the push to two seconds after the CLI
        // returned.
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 2000);
        QVERIFY(sinceCommit.elapsed() < 2000);
        const QJsonObject pushed = received[1];
        QCOMPARE(pushed, m.document(m.eventDoc()));
        // A mark saved after ranking leaves the event unranked until it is ranked again.
        QVERIFY(!pushed["event"]["ranked"].toBool());
        bool found = false;
        // The saved mark is compared with the stored form from f.mark, not with the typed text.
        // The place stays empty because nothing ranked it.
        for (const QJsonValue& r : pushed["results"].toArray())
            if (r["entry"].toInt() == m.e3)
                found = r["mark"].toString() == m.f.mark(m.e3) && r["place"].toString().isEmpty();
        QVERIFY(found);
        // A page opened later reads the same.
        QCOMPARE(json(test::httpRequest(board.url(QStringLiteral("site/data/%1.json").arg(m.eventDoc()))).body),
                 pushed);
        // Nothing else was pushed to this reader for a change elsewhere.
        QTest::qWait(500);
        QCOMPARE(received.size(), 2);
    }

    // A reader that sends data, or a broken frame, is closed; the others
    // go on receiving. Oversized heads are refused.
    void misbehavingReadersDoNotStopOthers()
    {
        SiteMeet m;
        test::BoardProcess board(m.boardArguments());
        QVERIFY2(board.started(), qPrintable(board.errors()));
        QWebSocket reader;
        int received = 0;
        connect(&reader, &QWebSocket::textMessageReceived, this, [&](const QString&) { ++received; });
        // This reader follows the standings; the misbehaving clients below use the meet document.
        reader.open(QUrl(wsUrl(board, QStringLiteral("site/live/standings"))));
        QTRY_COMPARE(received, 1);

        test::RawClient talker{QUrl(board.url())};
        talker.send("GET /site/live/meet HTTP/1.1\r\nHost: board\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        QCOMPARE(test::RawClient::status(talker.readHead()), 101);
        // A masked text frame "hi".
        QByteArray text = QByteArray::fromHex("818201020304");
        text += char('h' ^ 0x01);
        text += char('i' ^ 0x02);
        talker.send(text);
        QVERIFY(talker.closedByBoard());

        test::RawClient unmasked{QUrl(board.url())};
        unmasked.send("GET /site/live/meet HTTP/1.1\r\nHost: board\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        QCOMPARE(test::RawClient::status(unmasked.readHead()), 101);
        // 0x89 is a ping and 0x7f announces a 64-bit length without a mask. The eight 0xff bytes
        // set the length's top bit, which RFC 6455 does not allow.
        unmasked.send(QByteArray::fromHex("897f") + QByteArray(8, '\xff'));
        QVERIFY(unmasked.closedByBoard());

        test::RawClient longPath{QUrl(board.url())};
        // A 20000-byte path makes the request head too large, and the board answers 431.
        longPath.send("GET /site/" + QByteArray(20000, 'a') + " HTTP/1.1\r\nHost: board\r\n\r\n");
        QCOMPARE(test::RawClient::status(longPath.readHead()), 431);

        test::RawClient body{QUrl(board.url())};
        // A GET carrying a five-byte body is refused with 413.
        QCOMPARE(body.exchange("GET /site/ HTTP/1.1\r\nHost: board\r\nContent-Length: 5\r\n\r\nhello"), 413);

        // The well-behaved reader still follows the meet.
        m.saveMark(m.e3, QStringLiteral("6.70"));
        // The entry's row is also changed directly in the database. The standings reader must
        // reach its second message within 3 s.
        m.db->exec(QStringLiteral("UPDATE GameUnit SET StortNO='1', GetPay=9 WHERE GameUnitID=?"), {m.e3});
        QTRY_COMPARE_WITH_TIMEOUT(received, 2, 3000);
        // After all the refusals the board still serves its pages.
        QCOMPARE(test::httpRequest(board.url(QStringLiteral("site/"))).status, 200);
    }

    // A real browser, on a phone and on a laptop: the pages show the
    // figures of the data, texts as text, and a mark saved by another
    // process appears on the open event page within two seconds.
    void browserOnPhoneAndLaptop_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // A phone-sized and a laptop-sized window, each checked below for width overflow.
        QTest::newRow("phone") << 390 << 844;
        QTest::newRow("laptop") << 1366 << 768;
    }
    void browserOnPhoneAndLaptop()
    {
        if (test::HeadlessChromium::executable().isEmpty())
            QSKIP("chromium is not installed");
        QFETCH(int, width);
        QFETCH(int, height);
        SiteMeet m;
        test::BoardProcess board(m.boardArguments());
        QVERIFY2(board.started(), qPrintable(board.errors()));
        // The browser opens the event page with the event id in its query and the window size of
        // the data row.
        test::HeadlessChromium browser(board.url(QStringLiteral("site/event.html?id=%1").arg(m.jump)), width, height);
        QVERIFY2(browser.started(), qPrintable(browser.log()));

        // The results as the data give them: place, number, name, unit, mark.
        const auto resultRows = QStringLiteral(
            "JSON.stringify(Array.from(document.querySelectorAll('#results tbody tr')).map("
            "tr => Array.from(tr.cells).slice(0, 5).map(td => td.textContent)))");
        // An output starting with "[[" means at least one row has been rendered.
        QTRY_VERIFY_WITH_TIMEOUT(browser.text(resultRows).startsWith(QStringLiteral("[[")), 10000);
        const QJsonObject data = m.document(m.eventDoc());
        QJsonArray expected;
        // Rows with a blank mark are left out of the expected list. At this point that is e3,
        // which the results table does not show.
        for (const QJsonValue& r : data["results"].toArray())
            if (!r["mark"].toString().trimmed().isEmpty())
                expected.append(QJsonArray{r["place"], r["number"], r["name"], r["unit"], r["mark"]});
        QCOMPARE(QJsonDocument::fromJson(browser.text(resultRows).toUtf8()).array(), expected);
        QCOMPARE(browser.text(QStringLiteral("document.body.dataset.ranked")), QStringLiteral("yes"));
        // The start list shows the markup-like name as text.
        QTRY_VERIFY(browser.text(QStringLiteral("document.getElementById('startlist').textContent"))
                        .contains(QStringLiteral("<img src=x onerror=\"window.injected=1\">")));
        // No img element in main and an undefined window.injected mean the onerror handler never
        // ran.
        QCOMPARE(browser.evaluate(QStringLiteral("document.querySelectorAll('main img').length")).toInt(), 0);
        QCOMPARE(browser.text(QStringLiteral("String(window.injected)")), QStringLiteral("undefined"));
        // Nothing wider than the window but the tables' own scrolling boxes.
        QVERIFY(browser.evaluate(QStringLiteral("document.documentElement.scrollWidth <= window.innerWidth")).toBool());
        // The window's inner width must equal the requested width, so the overflow check above was
        // made at that size.
        QCOMPARE(browser.evaluate(QStringLiteral("window.innerWidth")).toInt(), width);

        // The mark is set in the page, so the later check can tell whether the document was
        // reloaded.
        QCOMPARE(browser.text(QStringLiteral("window.sameDocument = 'yes'")), QStringLiteral("yes"));
        m.saveMark(m.e3, QStringLiteral("6.45"));
        QElapsedTimer sinceCommit;
        sinceCommit.start();
        const QString stored = m.f.mark(m.e3);
        // The stored form of the new mark must reach a result row within two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(browser.text(resultRows).contains(stored), 2000);
        QVERIFY(sinceCommit.elapsed() < 2000);
        QCOMPARE(browser.text(QStringLiteral("String(window.sameDocument)")), QStringLiteral("yes"));
        // The page follows the unranked state, showing "no" and a text that begins with the
        // unofficial-results marker.
        QCOMPARE(browser.text(QStringLiteral("document.body.dataset.ranked")), QStringLiteral("no"));
        QVERIFY(browser.text(QStringLiteral("document.getElementById('official').textContent"))
                    .startsWith(QStringLiteral("非正式成绩")));

        // Standings, medals and the unit page show the data's figures.
        rankEvent(*m.db, m.jump);
        test::ScriptedPrompter yes;
        awardPoints(*m.db, yes, m.jump, false);
        browser.go(board.url(QStringLiteral("site/standings.html")));
        // This returns, as JSON, the first given number of cells of each body row in the table
        // with the given id.
        const auto firstCells = [&](const QString& id, int cells) {
            return browser.text(QStringLiteral("JSON.stringify(Array.from(document.querySelectorAll('#%1 tbody tr'))"
                                               ".map(tr => Array.from(tr.cells).slice(0, %2).map(td => td.textContent)))")
                                    .arg(id)
                                    .arg(cells));
        };
        QJsonArray standings;
        for (const QJsonValue& l : m.document(QStringLiteral("standings"))["lines"].toArray())
            standings.append(QJsonArray{QString::number(l["rank"].toInt()), l["name"],
                                        QString::number(l["total"].toDouble())});
        // A non-empty list keeps an empty table from matching an empty expectation.
        QVERIFY(!standings.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(QJsonDocument::fromJson(firstCells(QStringLiteral("standings"), 3).toUtf8()).array(),
                                  standings, 10000);

        browser.go(board.url(QStringLiteral("site/medals.html")));
        QJsonArray medals;
        // Rank, name and the three medal counts are each formatted as integer strings.
        for (const QJsonValue& l : m.document(QStringLiteral("medals"))["lines"].toArray())
            medals.append(QJsonArray{QString::number(l["rank"].toInt()), l["name"], QString::number(l["gold"].toInt()),
                                     QString::number(l["silver"].toInt()), QString::number(l["bronze"].toInt())});
        QTRY_COMPARE_WITH_TIMEOUT(QJsonDocument::fromJson(firstCells(QStringLiteral("medals"), 5).toUtf8()).array(),
                                  medals, 10000);

        browser.go(board.url(QStringLiteral("site/unit.html?id=%1").arg(m.a)));
        QJsonArray unit;
        // Only the name cell of each entry row is compared.
        for (const QJsonValue& r : m.document(QStringLiteral("unit-%1").arg(m.a))["entries"].toArray())
            unit.append(QJsonArray{r["name"]});
        QTRY_COMPARE_WITH_TIMEOUT(QJsonDocument::fromJson(firstCells(QStringLiteral("entries"), 1).toUtf8()).array(),
                                  unit, 10000);
        // The unit page's title is the unit's name followed by a suffix.
        QCOMPARE(browser.text(QStringLiteral("document.getElementById('title').textContent")),
                 QStringLiteral("一中学校"));

        browser.go(board.url(QStringLiteral("site/")));
        // The index lists the sessions' events and the meet's name, taken from the meet document.
        QTRY_VERIFY_WITH_TIMEOUT(browser.text(QStringLiteral("document.getElementById('sessions').textContent"))
                                     .contains(QStringLiteral("甲组男子跳远")),
                                 10000);
        QCOMPARE(browser.text(QStringLiteral("document.getElementById('meet-name').textContent")),
                 QStringLiteral("区运动会"));
        // The schedule says the jump runs now: the meet page says so by itself.
        const QDateTime now = QDateTime::currentDateTime();
        // Moving the item to run from ten minutes ago until thirty minutes from now makes it
        // current. The open page must show this within 5 s without being told.
        m.db->exec(QStringLiteral("UPDATE SceneItems SET BeginTime=?, OverTime=? WHERE ItemID=?"),
                   {now.addSecs(-600), now.addSecs(1800), m.jump});
        QTRY_VERIFY_WITH_TIMEOUT(browser.text(QStringLiteral("document.getElementById('now').textContent"))
                                     .startsWith(QStringLiteral("进行中甲组男子跳远")),
                                 5000);
        // The index page is also checked for overflow at the same window width.
        QVERIFY(browser.evaluate(QStringLiteral("document.documentElement.scrollWidth <= window.innerWidth")).toBool());
    }
};

VELMORA_DB_TEST_MAIN(TestSite)
#include "tst_site.moc"
