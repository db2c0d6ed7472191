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
    // Event 10 is the two-heat 100米, the same id passed as --event 10 below.
    addEvent(*db, 10, 1, QStringLiteral("径赛"), QStringLiteral("100米"), heats(2));
    addEvent(*db, 12, 1, QStringLiteral("田赛"), QStringLiteral("铅球"), heats(1));
    // Every entry is moved to unit 1, whatever unit addEvent gave it.
    db->exec(QStringLiteral("UPDATE GameUnit SET SchoolID=1"));
    // The session starts at 9:00. The 100米 is appended first and the shot put after it, which is
    // why the order book shows the shot put at 09:06.
    const int scene = saveSession(*db, 1, std::nullopt, QStringLiteral("第一场"), at(9, 0));
    appendAfterLast(*db, scene, 10);
    appendAfterLast(*db, scene, 12);
    return db;
}

// Meet 1 with units 一中 and 二中, a scoring 100米 (甲组, display order 2)
// and 跳远 (乙组, order 1), both placed, the first in session 第一场.
std::unique_ptr<Db> resultsDb(int* session)
{
    auto db = freshDb();
    MeetBuilder build(*db);
    build.meet({.id = 1, .name = QStringLiteral("春季运动会")});
    // Both units belong to meet 1, so the points sheets have a column for each.
    build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中"), .meet = 1});
    build.unit({.id = 2, .name = QStringLiteral("第二中学"), .shortName = QStringLiteral("二中"), .meet = 1});
    // The 100米 has orderIndex 2 and 跳远 has 1, so ordering by index puts 跳远 first.
    build.event({.id = 10, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                 .orderIndex = 2});
    build.event({.id = 11, .meet = 1, .item = QStringLiteral("跳远"), .ageGroup = QStringLiteral("乙组"),
                 .orderIndex = 1});
    // Place, record and points are stored directly, so the workbooks need no ranking or award run
    // first.
    build.entry({.meet = 1, .event = 10, .unit = 2, .player = -1, .name = QStringLiteral("李二"),
                 .record = QStringLiteral("12.50"), .place = QStringLiteral("1"), .points = 9});
    build.entry({.meet = 1, .event = 11, .unit = 1, .player = -1, .name = QStringLiteral("张一"),
                 .record = QStringLiteral(" 5.20"), .place = QStringLiteral("1"), .points = 7});
    *session = saveSession(*db, 1, std::nullopt, QStringLiteral("第一场"), at(9, 0));
    appendAfterLast(*db, *session, 10);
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
        // The command's exit code and output are checked even when unzip is missing; only the cell
        // check needs it.
        if (canUnzip())
            QCOMPARE(readXlsx(out).cell("A1"), QStringLiteral("春季运动会竞赛日程"));

        const QString none = dir.filePath(QStringLiteral("none.xlsx"));
        // Meet 2 has no sessions, so the command is refused with exit 1 and no file is created.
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
        // With --event-time, the day and start time are inserted before the event title.
        QCOMPARE(a.cell("A3"), QStringLiteral("1. 初中男子100米     2 组 2人"));
        QCOMPARE(b.cell("A3"), QStringLiteral("1. 01日 09:00    初中男子100米     2 组 2人"));
        // "///" means no border on any side; --grid gives medium, thin, medium, medium.
        QCOMPARE(a.format("A4").borders(), QStringLiteral("///"));
        QCOMPARE(b.format("A4").borders(), QStringLiteral("medium/thin/medium/medium"));
        // Heats 1 and 2, then the closing row; with blank rows one more after each heat.
        QCOMPARE(a.cell("A10"), QStringLiteral("1. 初中男子铅球     1人"));
        // Without --field-headings the row after the shot-put heading is empty; flagged, A13 holds
        // the 组\道 heading.
        QCOMPARE(a.cell("A11"), QString());
        QCOMPARE(b.cell("A12"), QStringLiteral("1. 01日 09:06    初中男子铅球     1人"));
        QCOMPARE(b.cell("A13"), QStringLiteral("组\\道"));
    }

    void checkInSheets()
    {
        auto db = meetDb();
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("检录纸.xlsx"));
        // Heat 1 starts at A1 and heat 2 at A8, each on its own block.
        QCOMPARE(cli({"workbook", "check-in-sheets", "--event", "10", "--relay-order", "--out", out}).code, 0);
        if (canUnzip()) {
            const XlsxContents book = readXlsx(out);
            QCOMPARE(book.cell("A1"), QStringLiteral("初中男子100米     第1组"));
            QCOMPARE(book.cell("A8"), QStringLiteral("初中男子100米     第2组"));
        }
        // Two event ids are a usage error (2), but an unknown single id is a data refusal (1).
        QCOMPARE(cli({"workbook", "check-in-sheets", "--event", "10,12", "--out", out}).code, 2);
        const CliRun r = cli({"workbook", "check-in-sheets", "--event", "99", "--out", out});
        QCOMPARE(r.code, 1);
    }

    void rankingLists_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstEvent");
        // By default, top 8 are listed and 甲组 100米 comes first despite its orderIndex of 2. The
        // index-led and age orders both put 乙组 跳远 first.
        QTest::newRow("defaults") << QStringList{} << "春季运动会各项目前 8 名列表" << "甲组男子100米";
        QTest::newRow("places and order")
            << QStringList{"--places", "2", "--order", "index,kind"} << "春季运动会各项目前 2 名列表"
            << "乙组男子跳远";
        QTest::newRow("age group first") << QStringList{"--order", "age"} << "春季运动会各项目前 8 名列表"
                                         << "乙组男子跳远";
    }

    void rankingLists()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, title);
        QFETCH(QString, firstEvent);
        int session = 0;
        auto db = resultsDb(&session);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("名次.xlsx"));
        // The options are appended after --out, so their position among the arguments does not
        // matter.
        const CliRun r = cli(QStringList{"workbook", "ranking-lists", "--meet", "1", "--out", out} + options);
        QCOMPARE(r.code, 0);
        if (!canUnzip())
            QSKIP("unzip is not installed");
        const XlsxContents book = readXlsx(out);
        QCOMPARE(book.cell("A1"), title);
        // A4 holds the title of the first event block.
        QCOMPARE(book.cell("A4"), firstEvent);
    }

    void pointsAndSessionResults()
    {
        int session = 0;
        auto db = resultsDb(&session);
        QTemporaryDir dir;
        const QString points = dir.filePath(QStringLiteral("points.xlsx"));
        const QString results = dir.filePath(QStringLiteral("session.xlsx"));
        QCOMPARE(cli({"workbook", "points-by-event", "--meet", "1", "--order", "index", "--out", points}).code, 0);
        QCOMPARE(cli({"workbook", "session-results", "--session", QString::number(session), "--out", results})
                     .code,
                 0);
        if (!canUnzip())
            QSKIP("unzip is not installed");
        const XlsxContents byEvent = readXlsx(points);
        // Row 3 is the unit header with an empty corner cell. Row 4 ends after 一中's 7, so row()
        // drops trailing empty cells. Row 5 puts 二中's 9 in the third column.
        QCOMPARE(byEvent.row(3), (QStringList{"", "一中", "二中"}));
        QCOMPARE(byEvent.row(4), (QStringList{"乙组男子跳远", "7"}));
        QCOMPARE(byEvent.row(5), (QStringList{"甲组男子100米", "", "9"}));
        const XlsxContents bySession = readXlsx(results);
        QCOMPARE(bySession.cell("A1"), QStringLiteral("春季运动会第一场参赛单位得分明细表"));
        // 跳远 is not in the session, so the sheet stops after the 100米 row.
        QCOMPARE(bySession.row(4), (QStringList{"甲组男子100米", "", "9"}));
        QVERIFY(bySession.row(5).isEmpty());
    }

    void resultsBook_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstBlock");
        // A results book takes exactly one of --all, --age-group or --unit; the refusals give exit
        // 2 for none or two.
        QTest::newRow("all") << QStringList{"--all", "--by-heat", "--one-fewer"} << "春季运动会总成绩册"
                             << "1. 乙组男子跳远         综合成绩";
        QTest::newRow("age group") << QStringList{"--age-group", "甲组"} << "春季运动会总成绩册"
                                   << "2. 甲组男子100米         综合成绩";
        // The unit book's title takes two lines, and its first block shows a date and time instead
        // of 综合成绩.
        QTest::newRow("unit") << QStringList{"--unit", "1"} << "春季运动会\n一中成绩册"
                              << "乙组男子跳远           2026-05-04 09:30";
    }

    void resultsBook()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, title);
        QFETCH(QString, firstBlock);
        int session = 0;
        auto db = resultsDb(&session);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("成绩册.xlsx"));
        QCOMPARE(cli(QStringList{"workbook", "results-book", "--meet", "1", "--out", out} + options).code, 0);
        if (!canUnzip())
            QSKIP("unzip is not installed");
        const XlsxContents book = readXlsx(out);
        QCOMPARE(book.cell("A1"), title);
        QCOMPARE(book.cell("A3"), firstBlock);
    }

    void resultWorkbookRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // 26 places is the largest accepted; 27 is refused with exit 1.
        QTest::newRow("places past 26") << QStringList{"ranking-lists", "--meet", "1", "--places", "27"} << 1
                                        << "导出的名次数必须在 1 到 26 之间。\n";
        QTest::newRow("unknown meet") << QStringList{"points-by-event", "--meet", "99"} << 1
                                      << "编号为 99 的运动会不存在。\n";
        QTest::newRow("unknown session") << QStringList{"session-results", "--session", "99"} << 1
                                         << "该场次已不存在。\n";
        // An empty message means only the exit code is checked; usage errors print text that is
        // not compared.
        QTest::newRow("unknown sort word") << QStringList{"points-by-event", "--meet", "1", "--order", "kind,date"}
                                           << 2 << "";
        QTest::newRow("no book chosen") << QStringList{"results-book", "--meet", "1"} << 2 << "";
        QTest::newRow("two books chosen") << QStringList{"results-book", "--meet", "1", "--all", "--unit", "1"}
                                          << 2 << "";
        QTest::newRow("age group without events")
            << QStringList{"results-book", "--meet", "1", "--age-group", "丙组"} << 1
            << "该比赛暂时没有设置比赛项目 ...\n";
        QTest::newRow("sort word twice") << QStringList{"ranking-lists", "--meet", "1", "--order", "sex,sex"}
                                         << 2 << "";
    }

    void resultWorkbookRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        int session = 0;
        auto db = resultsDb(&session);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("refused.xlsx"));
        // --out is added last, so every row targets the same path, and that file must not appear.
        const CliRun r = cli(QStringList{"workbook"} + arguments + QStringList{"--out", out});
        QCOMPARE(r.code, code);
        if (!message.isEmpty())
            QCOMPARE(r.err, message);
        QVERIFY(!QFile::exists(out));
    }

    void refusals()
    {
        auto db = meetDb();
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("order.xlsx"));
        // The order book for meet 2 is refused with its own message, different from the
        // schedule's.
        CliRun r = cli({"workbook", "order-book", "--meet", "2", "--out", out});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err, QStringLiteral("您尚未设置任何场次，请先设置场次的项目，再进行操作。\n"));
        QVERIFY(!QFile::exists(out));
        // Without --out the command is a usage error (2).
        QCOMPARE(cli({"workbook", "order-book", "--meet", "1"}).code, 2);
        // --grid belongs to the order book only; schedule rejects it as a usage error.
        QCOMPARE(cli({"workbook", "schedule", "--meet", "1", "--grid", "--out", out}).code, 2);
        // Both commands refuse an unknown meet with the same message and exit 1.
        for (const char* kind : {"schedule", "order-book"}) {
            r = cli({"workbook", kind, "--meet", "99", "--out", out});
            QCOMPARE(r.code, 1);
            QCOMPARE(r.err, QStringLiteral("编号为 99 的运动会不存在。\n"));
        }
    }
};

VELMORA_DB_TEST_MAIN(TestWorkbookCli)
#include "tst_workbook_cli.moc"
