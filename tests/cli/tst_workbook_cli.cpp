// velmora-cli workbook commands: the windows' sheets written to the named
// file, the four order-book options as flags, and the windows' refusals.
#include "core/scheduling/SessionScheduler.h"
#include "core/scheduling/Sessions.h"
#include "core/scheduling/tst_session_fixture.h"
#include "support/CliRun.h"
#include "support/XlsxContents.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Meet 1 with a session holding a 2-heat "100米" and a field event, all
// entrants of one unit; meet 2 without sessions.
std::unique_ptr<Db> meetDb()
{
    auto db = freshDb();
    MeetBuilder build(*db);
    build.meet({.id = 1, .name = QStringLiteral("春季运动会")});
    build.meet({.id = 2, .name = QStringLiteral("秋季运动会")});
    build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
    addEvent(*db, 10, 1, QStringLiteral("径赛"), QStringLiteral("100米"), heats(2));
    addEvent(*db, 12, 1, QStringLiteral("田赛"), QStringLiteral("铅球"), heats(1));
    db->exec(QStringLiteral("UPDATE GameUnit SET SchoolID=1"));
    const int scene = saveSession(*db, 1, std::nullopt, QStringLiteral("第一场"), at(9, 0));
    appendAfterLast(*db, scene, 10);
    appendAfterLast(*db, scene, 12);
    return db;
}

} // namespace

class TestWorkbookCli : public QObject {
    Q_OBJECT
private slots:
    void schedule()
    {
        auto db = meetDb();
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("日程.xlsx"));
        CliRun r = cli({"workbook", "schedule", "--meet", "1", "--out", out});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("已写出工作簿：%1\n").arg(out));
        if (canUnzip())
            QCOMPARE(readXlsx(out).cell("A1"), QStringLiteral("春季运动会竞赛日程"));

        const QString none = dir.filePath(QStringLiteral("none.xlsx"));
        r = cli({"workbook", "schedule", "--meet", "2", "--out", none});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err, QStringLiteral("该运动会尚未设置任何场次，没有可导出的日程表。\n"));
        QVERIFY(!QFile::exists(none));
    }

    // The flags turn the window's defaults: grid lines, blank rows, field
    // headings and event times.
    void orderBookFlags()
    {
        auto db = meetDb();
        QTemporaryDir dir;
        const QString plain = dir.filePath(QStringLiteral("plain.xlsx"));
        const QString flagged = dir.filePath(QStringLiteral("flagged.xlsx"));
        QCOMPARE(cli({"workbook", "order-book", "--meet", "1", "--out", plain}).code, 0);
        QCOMPARE(cli({"workbook", "order-book", "--meet", "1", "--grid", "--blank-rows",
                      "--field-headings", "--event-time", "--out", flagged})
                     .code,
                 0);
        if (!canUnzip())
            QSKIP("unzip is not installed");
        const XlsxContents a = readXlsx(plain);
        const XlsxContents b = readXlsx(flagged);
        QCOMPARE(a.cell("A3"), QStringLiteral("1. 初中男子100米     2 组 2人"));
        QCOMPARE(b.cell("A3"), QStringLiteral("1. 01日 09:00    初中男子100米     2 组 2人"));
        QCOMPARE(a.format("A4").borders(), QStringLiteral("///"));
        QCOMPARE(b.format("A4").borders(), QStringLiteral("medium/thin/medium/medium"));
        // Heats 1 and 2, then the closing row; with blank rows one more after each heat.
        QCOMPARE(a.cell("A10"), QStringLiteral("1. 初中男子铅球     1人"));
        QCOMPARE(a.cell("A11"), QString());
        QCOMPARE(b.cell("A12"), QStringLiteral("1. 01日 09:06    初中男子铅球     1人"));
        QCOMPARE(b.cell("A13"), QStringLiteral("组\\道"));
    }

    void refusals()
    {
        auto db = meetDb();
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("order.xlsx"));
        CliRun r = cli({"workbook", "order-book", "--meet", "2", "--out", out});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err, QStringLiteral("您尚未设置任何场次，请先设置场次的项目，再进行操作。\n"));
        QVERIFY(!QFile::exists(out));
        QCOMPARE(cli({"workbook", "order-book", "--meet", "1"}).code, 2);
        QCOMPARE(cli({"workbook", "schedule", "--meet", "1", "--grid", "--out", out}).code, 2);
        for (const char* kind : {"schedule", "order-book"}) {
            r = cli({"workbook", kind, "--meet", "99", "--out", out});
            QCOMPARE(r.code, 1);
            QCOMPARE(r.err, QStringLiteral("编号为 99 的运动会不存在。\n"));
        }
    }
};

VELMORA_DB_TEST_MAIN(TestWorkbookCli)
#include "tst_workbook_cli.moc"
