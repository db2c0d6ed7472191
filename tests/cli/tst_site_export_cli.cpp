// "velmora-cli site export": the results site as plain files, rewritten
// only where the content changed, kept current by --watch, and shown by a
// plain static file server to a real browser.
#include "board/HeadlessChromium.h"
#include "core/results/EventRanking.h"
#include "core/results/PointsAward.h"
#include "core/results/ResultsFixture.h"
#include "core/site/SiteData.h"
#include "support/CliRun.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Builds one event with entries of two units, then ranks it and awards points, so a first export
// already has results, places and points.
struct ExportMeet {
    // db is declared first so that f, initialised from *db, gets the created database.
    std::unique_ptr<Db> db = test::freshDb();
    test::ResultsFixture f{*db};
    int a = 0, b = 0, jump = 0, e1 = 0, e2 = 0;

    ExportMeet()
    {
        a = f.unit(QStringLiteral("一中"));
        b = f.unit(QStringLiteral("二中"));
        // A standing record nobody beats.
        jump = f.event({.dictionaryId = f.dictionaryEvent(QStringLiteral("09.00")), .mask = QStringLiteral("!90.00;1;_")});
        e1 = f.entry(jump, a, {.runGroup = "1", .runWay = "1"});
        e2 = f.entry(jump, b, {.runGroup = "1", .runWay = "2"});
        // Place 1 scores 9 points and place 2 scores 7.
        f.pointsTable(jump, {{1, 9}, {2, 7}});
        f.setMark(e1, QStringLiteral("6.20"));
        // e2's 6.60 is ahead of e1's 6.20: the browser test expects e2 first, and a 6.30 for e1
        // still leaves it second.
        f.setMark(e2, QStringLiteral("6.60"));
        test::ScriptedPrompter prompter;
        rankEvent(*db, jump);
        awardPoints(*db, prompter, jump, false);
    }

    // Runs one export of the fixture's meet into dir and returns the exit code and output.
    test::CliRun exportTo(const QString& dir)
    {
        return test::cli({QStringLiteral("site"), QStringLiteral("export"), QStringLiteral("--meet"),
                          QString::number(f.meet), QStringLiteral("--out"), dir});
    }

    // Saves a mark through the CLI, from a separate process; a non-zero exit fails the check and
    // shows stderr.
    void saveMark(int entry, const QString& mark)
    {
        const test::CliRun run = test::cli({QStringLiteral("results"), QStringLiteral("set"), QStringLiteral("--event"),
                                            QString::number(jump), QStringLiteral("--entry"), QString::number(entry),
                                            QStringLiteral("--mark"), mark});
        QVERIFY2(run.code == 0, qPrintable(run.err));
    }
};

// Reads a whole file; a file that cannot be opened reads as empty, so a missing file fails a
// contains() check instead of raising an error.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A plain static file server for the folder: GET of a file, nothing else,
// no WebSocket — as any web host or object store serves it.
class StaticServer : public QTcpServer {
public:
    // Port 0 lets the system choose a free local port, which url() reads back.
    explicit StaticServer(const QString& root) : root_(root)
    {
        listen(QHostAddress::LocalHost, 0);
        // Each new connection is answered on every readyRead, because a request may arrive in
        // several pieces.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
        });
    }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path); }

private:
    void answer(QTcpSocket* s)
    {
        // Peeks so that nothing is consumed until the blank line ending the headers has arrived; a
        // partial request waits for the next readyRead.
        const QByteArray request = s->peek(s->bytesAvailable());
        if (!request.contains("\r\n\r\n"))
            return;
        s->readAll();
        // The path is the second space-separated token of the request line; "GET /event.html?id=7
        // HTTP/1.1" gives "/event.html?id=7", cut to "/event.html" below.
        QByteArray path = request.split(' ').value(1);
        path = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
        // A folder path serves its index.html.
        if (path.endsWith('/'))
            path += "index.html";
        const QString file = QDir(root_).filePath(QString::fromUtf8(path.mid(1)));
        QByteArray body;
        QByteArray status = "404 Not Found";
        QByteArray type = "text/plain";
        // Paths containing ".." and anything that is not a file get a 404 with an empty body.
        if (!path.contains("..") && QFileInfo(file).isFile()) {
            body = contentOf(file);
            status = "200 OK";
            // The type follows the file extension; any other file, such as a data document, is
            // sent as JSON.
            type = file.endsWith(".html") ? "text/html; charset=utf-8"
                : file.endsWith(".css")   ? "text/css"
                : file.endsWith(".js")    ? "text/javascript"
                                          : "application/json";
        }
        // Sends the length and closes after each response, so each request uses its own
        // connection.
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    QString root_;
};

QStringList lines(const QString& out)
{
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Runs a command and returns the first line of its output, trimmed: the id that an add command
// prints.
QString key(const QStringList& args)
{
    return lines(test::cli(args).out).value(0).trimmed();
}

// Parses the document stored at siteDocumentPath(name); a missing file gives an empty object.
QJsonObject document(const QString& dir, const QString& name)
{
    return QJsonDocument::fromJson(contentOf(QDir(dir).filePath(siteDocumentPath(name)))).object();
}

// Formats a JSON number with QString::number, e.g. 9.0 as "9", so it compares with a printed
// column.
QString number(double value)
{
    return QString::number(value);
}

} // namespace

class TestSiteExportCli : public QObject {
    Q_OBJECT

private slots:
    void writesThePagesAndTheData()
    {
        ExportMeet m;
        QTemporaryDir dir;
        const test::CliRun run = m.exportTo(dir.path());
        QVERIFY2(run.code == 0, qPrintable(run.err));
        // The summary line starts with "写入 ".
        QVERIFY(run.out.startsWith(QStringLiteral("写入 ")));
        // The pages and assets must exist as plain files in the folder's root.
        for (const char* file : {"index.html", "event.html", "unit.html", "standings.html", "medals.html",
                                 "records.html", "site.css", "site.js"})
            QVERIFY2(QFileInfo(dir.filePath(QLatin1String(file))).isFile(), file);
        // Each document that siteDocuments builds must equal the file on disk; both are compared
        // as parsed JSON, so whitespace does not count.
        for (const auto& [name, json] : siteDocuments(*m.db, m.f.meet))
            QCOMPARE(QJsonDocument::fromJson(contentOf(dir.filePath(siteDocumentPath(name)))),
                     QJsonDocument::fromJson(json));
        // Links and scripts are relative: the folder works from any path of any host.
        const QByteArray index = contentOf(dir.filePath(QStringLiteral("index.html")));
        QVERIFY(index.contains("href=\"site.css\""));
        QVERIFY(!index.contains("href=\"/"));
        QVERIFY(!index.contains("src=\"/"));
        QVERIFY(!index.contains("http"));
    }

    void rewritesOnlyWhatChanged()
    {
        ExportMeet m;
        QTemporaryDir dir;
        QCOMPARE(m.exportTo(dir.path()).code, 0);
        // A second export of unchanged data writes nothing: all 15 files compare equal and none
        // are deleted.
        const test::CliRun again = m.exportTo(dir.path());
        QCOMPARE(again.code, 0);
        QVERIFY2(again.out.startsWith(QStringLiteral("写入 0 个文件，15 个未变，删除 0 个")), qPrintable(again.out));

        const QString meet = dir.filePath(QStringLiteral("data/meet.json"));
        // The modification time shows that meet.json is left untouched, not rewritten with equal
        // bytes.
        const QDateTime meetWritten = QFileInfo(meet).lastModified();
        // Still second: the ranking stands, so only the event (its results)
        // and the unit of the entry (its mark) change.
        m.saveMark(m.e1, QStringLiteral("6.30"));
        const test::CliRun changed = m.exportTo(dir.path());
        // 2 written and 13 unchanged still add up to the 15 files.
        QVERIFY2(changed.out.startsWith(QStringLiteral("写入 2 个文件，13 个未变")), qPrintable(changed.out));
        QCOMPARE(QFileInfo(meet).lastModified(), meetWritten);
        // The event document must hold the mark as stored, read back through f.mark rather than
        // taken from the input text.
        QVERIFY(contentOf(dir.filePath(QStringLiteral("data/event-%1.json").arg(m.jump))).contains(m.f.mark(m.e1).toUtf8()));
    }

    void refusesWrongUse()
    {
        ExportMeet m;
        QTemporaryDir dir;
        // A missing --meet and an unknown verb are wrong usage (2); an unknown meet only has to
        // fail and name its id.
        QCOMPARE(test::cli({QStringLiteral("site"), QStringLiteral("export"), QStringLiteral("--out"), dir.path()}).code, 2);
        QCOMPARE(test::cli({QStringLiteral("site"), QStringLiteral("publish"), QStringLiteral("--meet"), QStringLiteral("1"),
                            QStringLiteral("--out"), dir.path()})
                     .code,
                 2);
        const test::CliRun missing = test::cli({QStringLiteral("site"), QStringLiteral("export"), QStringLiteral("--meet"),
                                                QStringLiteral("987654"), QStringLiteral("--out"), dir.path()});
        QVERIFY(missing.code != 0);
        QVERIFY(missing.err.contains(QStringLiteral("987654")));
    }

    // A meet run with velmora-cli alone (as tests/cli/tst_meet_from_cli runs
    // it): the exported site shows its results lists, standings and units
    // figure for figure.
    void commandLineMeetsFigures()
    {
        test::freshDb(false);
        QTemporaryDir dir;
        // The whole meet is made with CLI commands, starting with init.
        QCOMPARE(test::cli({"init"}).code, 0);
        const QString meet = key({"meets", "add", "--name", "区运动会", "--from", "2026-05-04", "--to", "2026-05-05"});
        const QString one = key({"units", "add", "--name", "第一中学", "--short", "一中", "--number", "10"});
        const QString two = key({"units", "add", "--name", "第二中学", "--short", "二中", "--number", "20"});
        QCOMPARE(test::cli({"units", "join", "--meet", meet, "--unit", one + u',' + two}).code, 0);
        QMap<QString, QString> athlete;
        // Numbers starting with 1 go to the first unit with names 甲101 and so on, those starting
        // with 2 go to the second unit with names 乙201 and so on.
        for (const QString& n : {"101", "102", "103", "104", "201", "202", "203", "204"})
            athlete[n] = key({"athletes", "add", "--meet", meet, "--unit", n.startsWith(u'1') ? one : two, "--name",
                              (n.startsWith(u'1') ? QStringLiteral("甲") : QStringLiteral("乙")) + n, "--sex", "男子",
                              "--number", n});
        QStringList dict;
        // For each item, keeps the first column (the id) of dictionary lines for 中学组 and 男子;
        // exactly one line per item is expected.
        for (const QString& item : {QStringLiteral("100米"), QStringLiteral("跳远"), QStringLiteral("4×100米接力")})
            for (const QString& line : lines(test::cli({"dictionary", "list"}).out))
                if (line.contains(QStringLiteral("\t中学组\t%1\t男子\t").arg(item)))
                    dict << line.section(u'\t', 0, 0);
        QCOMPARE(dict.size(), 3);
        // events add prints one id per line, and the test takes them in --dict order as sprint,
        // jump and relay.
        const QStringList events =
            lines(test::cli({"events", "add", "--meet", meet, "--dict", dict.join(u','), "--date", "2026-05-04"}).out);
        QCOMPARE(events.size(), 3);
        const QString sprint = events[0], jump = events[1], relay = events[2];
        for (const QString& event : events)
            QCOMPARE(test::cli({"events", "set", "--event", event, "--scoring", "yes"}).code, 0);
        for (const QString& n : {"101", "102", "201", "202"})
            test::cli({"entries", "add", "--meet", meet, "--event", sprint, "--athlete", athlete[n]});
        for (const QString& n : {"103", "203"})
            test::cli({"entries", "add", "--meet", meet, "--event", jump, "--athlete", athlete[n]});
        // Each unit's team takes runners first+"1" to first+"4", e.g. 101 to 104 for unit number
        // "10".
        for (const auto& [unit, first] : {std::pair{one, QStringLiteral("10")}, std::pair{two, QStringLiteral("20")}}) {
            const QString team = key({"entries", "add", "--meet", meet, "--event", relay, "--unit", unit});
            QStringList runners;
            for (int n = 1; n <= 4; ++n)
                runners << athlete[first + QString::number(n)];
            test::cli({"entries", "members", "--entry", team, "--athletes", runners.join(u',')});
        }
        for (const QString& event : events)
            QCOMPARE(test::cli({"draw", "--event", event, "--method", "random", "--seed", "3"}).code, 0);
        const QString session = key({"session", "add", "--meet", meet, "--name", "第一场", "--start", "2026-05-04 09:00"});
        for (const QString& event : events)
            test::cli({"session", "append", "--session", session, "--event", event});
        // The marks come in several forms: "11.2", the digits-only "1150" and "640", and "0:45.1";
        // relays are named by unit numbers 10 and 20, and 202 has only the flag 弃权.
        const std::pair<QString, QString> marks[] = {
            {sprint, QStringLiteral("number,mark,flag\n101,11.2,\n102,1150,\n201,11.30,\n202,,弃权\n")},
            {jump, QStringLiteral("number,mark,flag\n103,6.1,\n203,640,\n")},
            {relay, QStringLiteral("number,mark,flag\n10,45.80,\n20,0:45.1,\n")}};
        for (const auto& [event, text] : marks) {
            QFile file(dir.filePath(event + QStringLiteral(".csv")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
            file.close();
            QCOMPARE(test::cli({"results", "import", "--event", event, "--file", file.fileName()}).code, 0);
        }
        QCOMPARE(test::cli({"rank", "--meet", meet}).code, 0);
        QCOMPARE(test::cli({"award", "--meet", meet, "--yes"}).code, 0);

        const QString out = dir.filePath(QStringLiteral("site"));
        const test::CliRun exported =
            test::cli({"site", "export", "--meet", meet, "--out", out});
        QVERIFY2(exported.code == 0, qPrintable(exported.err));

        // Each event: the results list line for line, the start list as drawn.
        QMap<QString, int> entriesOfUnit;
        QMap<QString, std::array<int, 3>> medals;
        for (const QString& event : events) {
            const QJsonObject doc = document(out, QStringLiteral("event-") + event);
            QVERIFY(doc["event"]["ranked"].toBool());
            // The list output without its header is the reference that each results array must
            // match row for row.
            const QStringList listed = lines(test::cli({"results", "list", "--event", event}).out).mid(1);
            const QJsonArray results = doc["results"].toArray();
            QCOMPARE(results.size(), listed.size());
            QStringList drawn;
            for (int i = 0; i < listed.size(); ++i) {
                const QStringList cells = listed[i].split(u'\t');
                const QJsonValue r = results[i];
                QStringList status;
                for (const QJsonValue& s : r["status"].toArray())
                    status << s.toString();
                // Each JSON row is rebuilt into the nine list columns, with the status array
                // joined by commas and points passed through number().
                QCOMPARE((QStringList{r["heat"].toString(), r["lane"].toString(), r["number"].toString(),
                                      r["name"].toString(), r["unit"].toString(), r["mark"].toString(), status.join(u','),
                                      r["place"].toString(), number(r["points"].toDouble())}),
                         cells);
                // Heat/lane/number triples from the list, compared below as a sorted set against
                // the page's heats.
                drawn << cells[0] + u'/' + cells[1] + u'/' + cells[2];
                // Counts entries and top-three places by the unit column, the short name, for the
                // medal and unit checks below.
                ++entriesOfUnit[cells[4]];
                const int place = cells[7].toInt();
                // An empty place column converts to 0 and is skipped; places 1 to 3 count as gold,
                // silver and bronze.
                if (place >= 1 && place <= 3)
                    ++medals[cells[4]][place - 1];
            }
            QStringList shown;
            for (const QJsonValue& heat : doc["heats"].toArray())
                for (const QJsonValue& lane : heat["lanes"].toArray())
                    shown << heat["heat"].toString() + u'/' + lane["lane"].toString() + u'/' + lane["number"].toString();
            drawn.sort();
            QStringList sortedShown = shown;
            sortedShown.sort();
            QCOMPARE(sortedShown, drawn);
        }
        const QJsonObject relayDoc = document(out, QStringLiteral("event-") + relay);
        // The first relay lane lists the four members set with entries members.
        QCOMPARE(relayDoc["heats"][0]["lanes"][0]["members"].toArray().size(), 4);

        // The standings as "standings" prints them.
        const QStringList standings = lines(test::cli({"standings", "--meet", meet}).out).mid(1);
        // Each site line is turned into the same cells as the printed standings: rank, name,
        // total, breaks, then the place counts.
        const QJsonArray site = document(out, QStringLiteral("standings"))["lines"].toArray();
        QCOMPARE(site.size(), standings.size());
        for (int i = 0; i < standings.size(); ++i) {
            const QJsonValue l = site[i];
            QStringList cells{QString::number(l["rank"].toInt()), l["name"].toString(), number(l["total"].toDouble()),
                              QString::number(l["breaks"].toInt())};
            for (const QJsonValue& n : l["places"].toArray())
                cells << QString::number(n.toInt());
            QCOMPARE(cells, standings[i].split(u'\t'));
        }
        // Medals: the first three places of the lists, per unit.
        for (const QJsonValue& l : document(out, QStringLiteral("medals"))["lines"].toArray()) {
            // A unit with no top-three place gets zeros from medals.value; the size check below
            // then requires the site to list exactly the units that have medals.
            const std::array<int, 3> expected = medals.value(l["shortName"].toString());
            QCOMPARE((std::array<int, 3>{l["gold"].toInt(), l["silver"].toInt(), l["bronze"].toInt()}), expected);
        }
        QCOMPARE(document(out, QStringLiteral("medals"))["lines"].toArray().size(), medals.size());
        // Each unit's page holds each of its entries.
        for (const QString& unit : {one, two}) {
            const QJsonObject doc = document(out, QStringLiteral("unit-") + unit);
            // Entries counted from the lists, looked up by the page's own short name.
            QCOMPARE(doc["entries"].toArray().size(), entriesOfUnit.value(doc["unit"]["shortName"].toString()));
        }
        // The session with its three events.
        QCOMPARE(document(out, QStringLiteral("meet"))["sessions"][0]["events"].toArray().size(), 3);
    }

    // --watch writes a saved mark into the folder within seconds.
    void watchKeepsTheFolderCurrent()
    {
        ExportMeet m;
        QTemporaryDir dir;
        QProcess watch;
        // Runs the CLI binary directly, because --watch keeps running, and points it at the test
        // database with --db.
        watch.start(QStringLiteral(VELMORA_CLI_PATH),
                    {QStringLiteral("--db"), test::currentDbArgument(), QStringLiteral("site"), QStringLiteral("export"),
                     QStringLiteral("--meet"), QString::number(m.f.meet), QStringLiteral("--out"), dir.path(),
                     QStringLiteral("--watch")});
        // Kills the watcher on every exit from the test, including a failed check.
        const auto stop = qScopeGuard([&] {
            watch.kill();
            watch.waitForFinished(5000);
        });
        // The first output means the first export has been written, so the event file must already
        // be there.
        QVERIFY(watch.waitForReadyRead(15000));
        const QString event = dir.filePath(QStringLiteral("data/event-%1.json").arg(m.jump));
        QVERIFY(QFileInfo(event).isFile());
        // The mark is saved by a separate CLI process, and the watcher must pick it up by itself.
        m.saveMark(m.e2, QStringLiteral("6.95"));
        const QByteArray stored = m.f.mark(m.e2).toUtf8();
        // Polls the file for up to 3 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(contentOf(event).contains(stored), 3000);
    }

    // The exported folder from a plain static server, in a real browser:
    // the same figures, and a change written by --watch shows on the open
    // page by itself.
    void exportedFolderInABrowser()
    {
        // Skips rather than fails when no chromium executable is found.
        if (test::HeadlessChromium::executable().isEmpty())
            QSKIP("chromium is not installed");
        ExportMeet m;
        QTemporaryDir dir;
        QCOMPARE(m.exportTo(dir.path()).code, 0);
        StaticServer server(dir.path());
        QVERIFY(server.isListening());
        // Opens the event page by id in a 390 by 844 viewport.
        test::HeadlessChromium browser(server.url(QStringLiteral("event.html?id=%1").arg(m.jump)), 390, 844);
        QVERIFY2(browser.started(), qPrintable(browser.log()));
        // Reads the fifth cell, the mark, of each results row and joins the marks with "|".
        const QString marks = QStringLiteral(
            "Array.from(document.querySelectorAll('#results tbody tr')).map(tr => tr.cells[4].textContent).join('|')");
        // e2 is ahead of e1, so its mark comes first; the page loads its data after start, so the
        // check retries for up to 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(browser.text(marks), m.f.mark(m.e2) + QLatin1Char('|') + m.f.mark(m.e1), 10000);

        // This export runs without --watch: the folder changes, and the page must find the change
        // by itself.
        m.saveMark(m.e1, QStringLiteral("6.10"));
        QCOMPARE(m.exportTo(dir.path()).code, 0);
        // Without a WebSocket the page reads its file again every few seconds.
        QTRY_VERIFY_WITH_TIMEOUT(browser.text(marks).contains(m.f.mark(m.e1)), 8000);
    }
};

VELMORA_DB_TEST_MAIN(TestSiteExportCli)
#include "tst_site_export_cli.moc"
