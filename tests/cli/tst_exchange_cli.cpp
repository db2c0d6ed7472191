// Exchange files from the command line: producing both files, and receiving
// an entry database only with --yes after telling what it replaces.
#include "core/exchange/JetFile.h"
#include "support/CliRun.h"
#include "support/MeetBuilder.h"
#include "support/ReceivedFiles.h"
#include "support/TestDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace velmora;

class TestExchangeCli : public QObject {
    Q_OBJECT

private slots:
    // Produces the entry file (Jet) and the results file (SQLite) for meet 1, checks both formats
    // and the refusals, then feeds back an edited copy of the entry data.
    void produceThenReceive()
    {
        std::unique_ptr<Db> db = test::freshDb();
        test::MeetBuilder build(*db);
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .meet = 1});
        build.event({.id = 10, .meet = 1});
        build.entry({.id = 100, .meet = 1, .event = 10, .unit = 1, .player = -1, .name = QStringLiteral("一中")});
        QTemporaryDir dir;
        const QString entries = dir.filePath(QStringLiteral("meet.ddb"));
        const QString results = dir.filePath(QStringLiteral("meet.fdb"));

        test::CliRun r = test::cli({"exchange", "export", "--meet", "1", "--out", entries});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains(QStringLiteral("已经完成数据生成")));
        QCOMPARE(test::cli({"exchange", "results", "--meet", "1", "--out", results, "--format", "sqlite"}).code, 0);
        QVERIFY(JetFile::looksLikeJet(entries));
        QFile lite(results);
        QVERIFY(lite.open(QIODevice::ReadOnly));
        // A SQLite database file starts with the header text "SQLite format 3".
        QVERIFY(lite.read(16).startsWith("SQLite format 3"));
        r = test::cli({"exchange", "results", "--meet", "1", "--out", results, "--format", "csv"});
        QVERIFY(r.code != 0);
        QVERIFY(r.err.contains(QStringLiteral("--format 只能是 jet 或 sqlite")));
        r = test::cli({"exchange", "export", "--meet", "9", "--out", entries});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("编号为 9 的运动会不存在")));

        // The produced content is read back, the Game row's second column is renamed, and the
        // result is written as a SQLite file to be received.
        test::ReceivedContent content = test::receivedFromProduced(entries);
        test::tableOf(content, QStringLiteral("Game")).rows[0][1] = QStringLiteral("网上报名运动会");
        const QString received = dir.filePath(QStringLiteral("back.mdb"));
        test::writeReceivedSqlite(received, content);

        // Without --yes the import only reports what it would receive and mentions --yes; the game
        // name stays as it was.
        r = test::cli({"exchange", "import", "--file", received});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains(QStringLiteral("将接收：1 个运动会、1 个比赛项目、1 条报名")));
        QVERIFY(r.out.contains(QStringLiteral("--yes")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("区运动会"));

        r = test::cli({"exchange", "import", "--file", received, "--yes"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains(QStringLiteral("已经完成数据接收！")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("网上报名运动会"));

        // The produced entry file lacks the SingleLimit field, so importing it fails with exit
        // code 1 and leaves the earlier import in place.
        r = test::cli({"exchange", "import", "--file", entries, "--yes"});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("缺少字段 SingleLimit")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("网上报名运动会"));
    }

    // However early or late the program is stopped while it refills a file,
    // the file is whole: the old one, or the new one.
    void stoppedPartWayLeavesAWholeFile()
    {
        // Three hundred athletes make the export long enough to be stopped at different points.
        std::unique_ptr<Db> db = test::freshDb();
        test::MeetBuilder build(*db);
        build.meet({.id = 1, .name = QStringLiteral("旧名字")});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .meet = 1});
        build.event({.id = 10, .meet = 1});
        for (int i = 0; i < 300; ++i)
            build.athlete({.id = 1000 + i, .meet = 1, .unit = 1, .name = QStringLiteral("选手%1").arg(i)});
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("meet.ddb"));
        // A complete export holding the old name exists before the rename, so every stopped run
        // replaces a file that is already whole.
        QCOMPARE(test::cli({"exchange", "export", "--meet", "1", "--out", file}).code, 0);
        db->exec(QStringLiteral("UPDATE Game SET GameName='新名字'"));
        // Each wait, from 0 to 200 ms, kills the process at a different stage; a wait of 0 may
        // stop it before it writes anything.
        for (int wait : {0, 10, 30, 60, 100, 200}) {
            QProcess p;
            // The CLI is started directly with QProcess rather than through test::cli, so it can
            // be killed while running.
            p.start(QStringLiteral(VELMORA_CLI_PATH), {"--db", test::currentDbArgument(), "exchange", "export",
                                                       "--meet", "1", "--out", file});
            QVERIFY(p.waitForStarted());
            QThread::msleep(wait);
            p.kill();
            p.waitForFinished();
            const JetFile jet(file);
            // After each kill the file must open with one of the two names and all 300 Player
            // rows.
            const QString name = jet.rows(QStringLiteral("Game"), {QStringLiteral("GameName")}).at(0).at(0).toString();
            QVERIFY2(name == QStringLiteral("旧名字") || name == QStringLiteral("新名字"), qPrintable(name));
            QCOMPARE(int(jet.rows(QStringLiteral("Player"), {QStringLiteral("PlayerID")}).size()), 300);
        }
    }
};

VELMORA_DB_TEST_MAIN(TestExchangeCli)
#include "tst_exchange_cli.moc"
