// Exchange files from the command line: producing both files, and receiving
// an entry database only with --yes after telling what it replaces.
#include "support/CliRun.h"
#include "support/MeetBuilder.h"
#include "support/ReceivedFiles.h"
#include "support/TestDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

class TestExchangeCli : public QObject {
    Q_OBJECT

private slots:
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
        QCOMPARE(test::cli({"exchange", "results", "--meet", "1", "--out", results}).code, 0);
        QVERIFY(QFile::exists(entries) && QFile::exists(results));
        r = test::cli({"exchange", "export", "--meet", "9", "--out", entries});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("编号为 9 的运动会不存在")));

        test::ReceivedContent content = test::receivedFromProduced(entries);
        test::tableOf(content, QStringLiteral("Game")).rows[0][1] = QStringLiteral("网上报名运动会");
        const QString received = dir.filePath(QStringLiteral("back.mdb"));
        test::writeReceivedSqlite(received, content);

        r = test::cli({"exchange", "import", "--file", received});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains(QStringLiteral("将接收：1 个运动会、1 个比赛项目、1 条报名")));
        QVERIFY(r.out.contains(QStringLiteral("--yes")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("区运动会"));

        r = test::cli({"exchange", "import", "--file", received, "--yes"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains(QStringLiteral("已经完成数据接收！")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("网上报名运动会"));

        r = test::cli({"exchange", "import", "--file", entries, "--yes"});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("缺少字段 SingleLimit")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("网上报名运动会"));
    }
};

VELMORA_DB_TEST_MAIN(TestExchangeCli)
#include "tst_exchange_cli.moc"
