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
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

struct ExportMeet {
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
        f.pointsTable(jump, {{1, 9}, {2, 7}});
        f.setMark(e1, QStringLiteral("6.20"));
        f.setMark(e2, QStringLiteral("6.60"));
        test::ScriptedPrompter prompter;
        rankEvent(*db, jump);
        awardPoints(*db, prompter, jump, false);
    }

    test::CliRun exportTo(const QString& dir)
    {
        return test::cli({QStringLiteral("site"), QStringLiteral("export"), QStringLiteral("--meet"),
                          QString::number(f.meet), QStringLiteral("--out"), dir});
    }

    void saveMark(int entry, const QString& mark)
    {
        const test::CliRun run = test::cli({QStringLiteral("results"), QStringLiteral("set"), QStringLiteral("--event"),
                                            QString::number(jump), QStringLiteral("--entry"), QString::number(entry),
                                            QStringLiteral("--mark"), mark});
        QVERIFY2(run.code == 0, qPrintable(run.err));
    }
};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A plain static file server for the folder: GET of a file, nothing else,
// no WebSocket — as any web host or object store serves it.
class StaticServer : public QTcpServer {
public:
    explicit StaticServer(const QString& root) : root_(root)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
        });
    }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path); }

private:
    void answer(QTcpSocket* s)
    {
        const QByteArray request = s->peek(s->bytesAvailable());
        if (!request.contains("\r\n\r\n"))
            return;
        s->readAll();
        QByteArray path = request.split(' ').value(1);
        path = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
        if (path.endsWith('/'))
            path += "index.html";
        const QString file = QDir(root_).filePath(QString::fromUtf8(path.mid(1)));
        QByteArray body;
        QByteArray status = "404 Not Found";
        QByteArray type = "text/plain";
        if (!path.contains("..") && QFileInfo(file).isFile()) {
            body = contentOf(file);
            status = "200 OK";
            type = file.endsWith(".html") ? "text/html; charset=utf-8"
                : file.endsWith(".css")   ? "text/css"
                : file.endsWith(".js")    ? "text/javascript"
                                          : "application/json";
        }
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    QString root_;
};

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
        QVERIFY(run.out.startsWith(QStringLiteral("写入 ")));
        for (const char* file : {"index.html", "event.html", "unit.html", "standings.html", "medals.html",
                                 "records.html", "site.css", "site.js"})
            QVERIFY2(QFileInfo(dir.filePath(QLatin1String(file))).isFile(), file);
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
        const test::CliRun again = m.exportTo(dir.path());
        QCOMPARE(again.code, 0);
        QVERIFY2(again.out.startsWith(QStringLiteral("写入 0 个文件，15 个未变，删除 0 个")), qPrintable(again.out));

        const QString meet = dir.filePath(QStringLiteral("data/meet.json"));
        const QDateTime meetWritten = QFileInfo(meet).lastModified();
        // Still second: the ranking stands, so only the event (its results)
        // and the unit of the entry (its mark) change.
        m.saveMark(m.e1, QStringLiteral("6.30"));
        const test::CliRun changed = m.exportTo(dir.path());
        QVERIFY2(changed.out.startsWith(QStringLiteral("写入 2 个文件，13 个未变")), qPrintable(changed.out));
        QCOMPARE(QFileInfo(meet).lastModified(), meetWritten);
        QVERIFY(contentOf(dir.filePath(QStringLiteral("data/event-%1.json").arg(m.jump))).contains(m.f.mark(m.e1).toUtf8()));
    }

    void refusesWrongUse()
    {
        ExportMeet m;
        QTemporaryDir dir;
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

    // --watch writes a saved mark into the folder within seconds.
    void watchKeepsTheFolderCurrent()
    {
        ExportMeet m;
        QTemporaryDir dir;
        QProcess watch;
        watch.start(QStringLiteral(VELMORA_CLI_PATH),
                    {QStringLiteral("--db"), test::currentDbArgument(), QStringLiteral("site"), QStringLiteral("export"),
                     QStringLiteral("--meet"), QString::number(m.f.meet), QStringLiteral("--out"), dir.path(),
                     QStringLiteral("--watch")});
        const auto stop = qScopeGuard([&] {
            watch.kill();
            watch.waitForFinished(5000);
        });
        QVERIFY(watch.waitForReadyRead(15000));
        const QString event = dir.filePath(QStringLiteral("data/event-%1.json").arg(m.jump));
        QVERIFY(QFileInfo(event).isFile());
        m.saveMark(m.e2, QStringLiteral("6.95"));
        const QByteArray stored = m.f.mark(m.e2).toUtf8();
        QTRY_VERIFY_WITH_TIMEOUT(contentOf(event).contains(stored), 3000);
    }

    // The exported folder from a plain static server, in a real browser:
    // the same figures, and a change written by --watch shows on the open
    // page by itself.
    void exportedFolderInABrowser()
    {
        if (test::HeadlessChromium::executable().isEmpty())
            QSKIP("chromium is not installed");
        ExportMeet m;
        QTemporaryDir dir;
        QCOMPARE(m.exportTo(dir.path()).code, 0);
        StaticServer server(dir.path());
        QVERIFY(server.isListening());
        test::HeadlessChromium browser(server.url(QStringLiteral("event.html?id=%1").arg(m.jump)), 390, 844);
        QVERIFY2(browser.started(), qPrintable(browser.log()));
        const QString marks = QStringLiteral(
            "Array.from(document.querySelectorAll('#results tbody tr')).map(tr => tr.cells[4].textContent).join('|')");
        QTRY_COMPARE_WITH_TIMEOUT(browser.text(marks), m.f.mark(m.e2) + QLatin1Char('|') + m.f.mark(m.e1), 10000);

        m.saveMark(m.e1, QStringLiteral("6.10"));
        QCOMPARE(m.exportTo(dir.path()).code, 0);
        // Without a WebSocket the page reads its file again every few seconds.
        QTRY_VERIFY_WITH_TIMEOUT(browser.text(marks).contains(m.f.mark(m.e1)), 8000);
    }
};

VELMORA_DB_TEST_MAIN(TestSiteExportCli)
#include "tst_site_export_cli.moc"
