// The schedule workbook of the sessions window and the order book of the
// draw window: their cells, merges and formats, the order of sessions,
// categories and events, and the files as a spreadsheet program reads them.
#include "core/Error.h"
#include "core/scheduling/OrderBook.h"
#include "core/scheduling/ScheduleWorkbook.h"
#include "core/scheduling/Sessions.h"
#include "core/spreadsheet/Sheet.h"
#include "core/spreadsheet/XlsxFile.h"
#include "support/MeetBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/XlsxContents.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The meet that every builder call and workbook here uses.
const int kMeet = 1;

// All times fall on the same day, so only hour and minute tell them apart. Each event's RunDate is
// at(9, 30), whatever session place it gets.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2024, 5, 1), QTime(hour, minute));
}

// 第一场 (09:00): track 100米 and 400米, swimming 50米自由泳.
// 第二场 (14:00): a 16-lane 5000米, a relay, an event without entries, and 跳远.
struct ScheduleMeet {
    // db is declared before build because members are initialised in declaration order and build
    // is constructed from *db.
    std::unique_ptr<Db> db = freshDb();
    MeetBuilder build{*db};
    int first = 0;
    int second = 0;

    ScheduleMeet()
    {
        build.meet({.id = kMeet, .name = QStringLiteral("春季运动会")});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.unit({.id = 2, .name = QStringLiteral("第二中学"), .shortName = QStringLiteral("二中")});
        event(10, QStringLiteral("径赛"), QStringLiteral("100米"), QStringLiteral("男子"));
        entrant(10, 1, QStringLiteral("张一"), "1", "1");
        entrant(10, 2, QStringLiteral("李二"), "1", "2");
        entrant(10, 1, QStringLiteral("王三"), "2", "3");
        // 400米 is the only event that does not score, and the schedule shows it as 预赛 where the
        // others show 决赛.
        event(11, QStringLiteral("径赛"), QStringLiteral("400米"), QStringLiteral("女子"), false);
        // Heats 9 and 10, with no heats before them.
        entrant(11, 1, QStringLiteral("赵九"), "9", "1");
        entrant(11, 2, QStringLiteral("钱十"), "10", "1");
        event(30, QStringLiteral("游泳"), QStringLiteral("50米自由泳"), QStringLiteral("男子"));
        entrant(30, 2, QStringLiteral("孙游"), "1", "4");
        event(12, QStringLiteral("径赛"), QStringLiteral("5000米"), QStringLiteral("男子"));
        // 5000米 has lanes 1 to 16 except 9, so 15 entrants. 1 + lane % 2 sends even lanes to unit
        // 1 and odd lanes to unit 2.
        for (int lane = 1; lane <= 16; ++lane)
            if (lane != 9)
                entrant(12, 1 + lane % 2, QStringLiteral("长%1").arg(lane), "1", QString::number(lane));
        event(13, QStringLiteral("径赛"), QStringLiteral("4×100米接力"), QStringLiteral("男子"), true, true);
        entrant(13, 1, QStringLiteral("一中队"), "1", "2");
        // 800米 gets a session place but no entries.
        event(14, QStringLiteral("径赛"), QStringLiteral("800米"), QStringLiteral("男子"));
        event(20, QStringLiteral("田赛"), QStringLiteral("跳远"), QStringLiteral("男子"));
        entrant(20, 1, QStringLiteral("周跳"), "1", "1");
        entrant(20, 2, QStringLiteral("吴跳"), "1", "2");

        // The returned session keys are what place() needs.
        first = saveSession(*db, kMeet, std::nullopt, QStringLiteral("第一场"), at(9, 0));
        second = saveSession(*db, kMeet, std::nullopt, QStringLiteral("第二场"), at(14, 0));
        // Places are inserted out of time order, with 50米自由泳 and 400米 before 100米. The books order
        // events by category and begin time, not by insertion.
        place(first, 30, at(9, 0));
        place(first, 11, at(9, 12));
        place(first, 10, at(9, 0));
        place(second, 12, at(14, 10));
        place(second, 13, at(14, 20));
        place(second, 14, at(14, 30));
        place(second, 20, at(14, 0));
    }

    void event(int id, const QString& kind, const QString& item, const QString& sex,
               bool payItem = true, bool team = false)
    {
        build.event({.id = id, .meet = kMeet, .kind = kind, .item = item, .team = team,
                     .payItem = payItem, .ageGroup = QStringLiteral("初中"), .sex = sex,
                     .runDate = at(9, 30)});
    }

    void entrant(int event, int unit, const QString& name, const char* heat, const QString& lane)
    {
        build.entry({.meet = kMeet, .event = event, .unit = unit, .player = -1, .name = name,
                     .runGroup = QString::fromLatin1(heat), .runWay = lane});
    }

    // Writes the session place directly, with begin and end both set to begin.
    void place(int session, int event, const QDateTime& begin)
    {
        db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID, ItemID, BeginTime, OverTime) "
                                "VALUES(?,?,?,?)"),
                 {session, event, begin, begin});
    }
};

// Texts of the first columns cells of a row. Blank cells give empty strings.
QStringList rowTexts(const Sheet& sheet, int row, int columns)
{
    QStringList texts;
    for (int c = 1; c <= columns; ++c)
        texts << sheet.cellText(row, c);
    return texts;
}

// The rows whose first cell holds an event title, with their texts.
QMap<int, QString> titleRows(const Sheet& sheet, int lastRow)
{
    QMap<int, QString> titles;
    // Rows 1 and 2 are skipped, and an italic first cell marks a title. QMap keeps rows ascending,
    // so values() follow the sheet's order.
    for (int row = 3; row <= lastRow; ++row)
        if (sheet.format({row, 1}).italic)
            titles.insert(row, sheet.cellText(row, 1));
    return titles;
}

// Returns the row of the occurrence-th title starting with start within the first 400 rows, or -1
// if none. For example, titleRow(sheet, "2. ") finds the first event numbered 2.
int titleRow(const Sheet& sheet, const QString& start, int occurrence = 1)
{
    const QMap<int, QString> titles = titleRows(sheet, 400);
    for (auto it = titles.begin(); it != titles.end(); ++it)
        if (it.value().startsWith(start) && --occurrence == 0)
            return it.key();
    return -1;
}

// Unwraps the optional, so it is used only where the confirmation goes through. The prompter gets
// no scripted answers.
Sheet orderBookOf(Db& db, const OrderBookOptions& options = {})
{
    ScriptedPrompter yes;
    return *orderBook(db, yes, kMeet, options);
}

// Writes the sheet into the temporary directory and returns the path for reading back.
QString write(const Sheet& sheet, const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    writeXlsx(sheet, path);
    return path;
}

} // namespace

class TestScheduleWorkbooks : public QObject {
    Q_OBJECT
private slots:
    // --- Schedule workbook ---

    // Categories without events are left out; running numbers restart in
    // each category; heats "9" and "10" count 10 groups.
    void scheduleBlocks()
    {
        ScheduleMeet m;
        const Sheet sheet = *scheduleWorkbook(*m.db, kMeet);
        QCOMPARE(sheet.cellText(1, 1), QStringLiteral("春季运动会竞赛日程"));
        // Row 3 is the session: its name, three spaces, then its start.
        QCOMPARE(sheet.cellText(3, 1), QStringLiteral("第一场   2024-05-01 09:00:00"));
        QCOMPARE(rowTexts(sheet, 4, 8), (QStringList{"径赛", "", "", "", "", "", "", ""}));
        QCOMPARE(rowTexts(sheet, 5, 8), (QStringList{"次 序", "参考时间", "组 别", "性 别", "项 目",
                                                     "组 数", "人 数", "赛 别"}));
        // 100米 has heats 1, 1 and 2: 2 groups and 3 entrants.
        QCOMPARE(rowTexts(sheet, 6, 8), (QStringList{"1", "09:00", "初中", "男子", "100米", "2", "3", "决赛"}));
        // 400米 does not score, so it is shown as 预赛.
        QCOMPARE(rowTexts(sheet, 7, 8), (QStringList{"2", "09:12", "初中", "女子", "400米", "10", "2", "预赛"}));
        QCOMPARE(sheet.cellText(8, 1), QStringLiteral("游泳"));
        QCOMPARE(rowTexts(sheet, 10, 8), (QStringList{"1", "09:00", "初中", "男子", "50米自由泳", "1", "1", "决赛"}));
        // A blank row separates the two sessions.
        QCOMPARE(rowTexts(sheet, 11, 8), QStringList(8));
        QCOMPARE(sheet.cellText(12, 1), QStringLiteral("第二场   2024-05-01 14:00:00"));
        QCOMPARE(sheet.cellText(13, 1), QStringLiteral("径赛"));
        // 800米 has a place but no entries, so 0 groups and 0 entrants. It is numbered 3, after
        // 5000米 and the relay.
        QCOMPARE(rowTexts(sheet, 17, 8), (QStringList{"3", "14:30", "初中", "男子", "800米", "0", "0", "决赛"}));
        QCOMPARE(sheet.cellText(18, 1), QStringLiteral("田赛"));
        QCOMPARE(rowTexts(sheet, 20, 8), (QStringList{"1", "14:00", "初中", "男子", "跳远", "1", "2", "决赛"}));
        // The group count is stored as a number, not text.
        QVERIFY(std::holds_alternative<double>(sheet.cell(6, 6)));

        // Only the title, row 2, session rows and category rows are merged across A to H. Their
        // heights are 25 for the title and 20 for the rest.
        QCOMPARE(sheet.merges(), (QList<CellRange>{"A1:H1", "A2:H2", "A3:H3", "A4:H4", "A8:H8",
                                                   "A12:H12", "A13:H13", "A18:H18"}));
        QCOMPARE(sheet.rowHeights(), (std::map<int, double>{{1, 25}, {2, 20}, {3, 20}, {4, 20}, {8, 20},
                                                            {12, 20}, {13, 20}, {18, 20}}));
        QCOMPARE(sheet.format({4, 1}).horizontal, std::optional(Horizontal::Left));
        QCOMPARE(sheet.format({3, 1}).horizontal, std::optional(Horizontal::Centre));
        QCOMPARE(sheet.format({7, 5}).vertical, std::optional(Vertical::Centre));
        QVERIFY(sheet.format({5, 8}).bold && !sheet.format({6, 1}).bold);
        QCOMPARE(sheet.format({1, 1}).fontSize, 14.0);
        QCOMPARE(sheet.format({3, 1}).fontSize, 12.0);
    }

    void noScheduleWithoutSessions()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = kMeet});
        // A meet with no sessions gives an empty result rather than an error.
        QVERIFY(!scheduleWorkbook(*db, kMeet));
        QVERIFY(!scheduleWorkbook(*db, -1)); // no meet chosen
    }

    void scheduleFile()
    {
        // The file is read back through unzip, so without it the test is skipped.
        if (!canUnzip())
            QSKIP("unzip is not installed");
        ScheduleMeet m;
        QTemporaryDir dir;
        const XlsxContents book = readXlsx(write(*scheduleWorkbook(*m.db, kMeet), dir, "schedule.xlsx"));
        QCOMPARE(book.cell("A1"), QStringLiteral("春季运动会竞赛日程"));
        QCOMPARE(book.row(7), (QStringList{"2", "09:12", "初中", "女子", "400米", "10", "2", "预赛"}));
        // F7 is written as a number cell, while the time in B7 stays text.
        QVERIFY(book.numberCells.contains("F7") && !book.numberCells.contains("B7"));
        QCOMPARE(book.merges.first(), QStringLiteral("A1:H1"));
        QCOMPARE(book.merges.size(), 8);
        QCOMPARE(book.rowHeights.value(1), 25.0);
        QVERIFY(book.format("A1").bold);
        QCOMPARE(book.format("A4").horizontal, QStringLiteral("left"));
        QCOMPARE(book.format("C7").horizontal, QStringLiteral("center"));
        // The blank separator row writes no A11 cell.
        QVERIFY(!book.cells.contains("A11"));
    }

    // --- Order book ---

    void orderBookAsksFirst()
    {
        ScheduleMeet m;
        ScriptedPrompter prompter;
        // Declining the one confirmation gives no book. Its count of 7 is every event with a
        // session place.
        prompter.confirmAnswers = {false};
        QVERIFY(!orderBook(*m.db, prompter, kMeet, {}));
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown[0].text,
                 QStringLiteral("目前已经设置场次的比赛项目共有【7项】，导出到秩序册的也将是这些项目，您确定继续吗？"));
        QCOMPARE(prompter.shown[0].caption, QString());
    }

    void orderBookWithoutSessionsRefused()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = kMeet});
        ScriptedPrompter prompter;
        try {
            orderBook(*db, prompter, kMeet, {});
            QFAIL("an order book without sessions");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("您尚未设置任何场次，请先设置场次的项目，再进行操作。"));
        }
        // The confirmation with 0 events is still shown, before the refusal.
        QCOMPARE(prompter.texts().first(),
                 QStringLiteral("目前已经设置场次的比赛项目共有【0项】，导出到秩序册的也将是这些项目，您确定继续吗？"));
    }

    // Sessions by start, track then field then swimming, each numbered from 1.
    void orderBookEventsInOrder()
    {
        ScheduleMeet m;
        const Sheet sheet = orderBookOf(*m.db);
        // Numbering restarts in each category of each session. A title is the number, age group,
        // sex and item, five spaces, then heats with 组 and entrants with 人, or 队 for a team; field
        // events show only the entrant count.
        QCOMPARE(titleRows(sheet, 200).values(),
                 (QStringList{"1. 初中男子100米     2 组 3人", "2. 初中女子400米     2 组 2人",
                              "1. 初中男子50米自由泳     1 组 1人", "1. 初中男子5000米     1 组 15人",
                              "2. 初中男子4×100米接力     1 组 1队", "3. 初中男子800米     0 组 0人",
                              "1. 初中男子跳远     2人"}));
        QCOMPARE(sheet.cellText(1, 1), QStringLiteral("春季运动会"));
        QCOMPARE(sheet.format({1, 1}).horizontal, std::optional(Horizontal::Centre));
        QCOMPARE(sheet.format({4, 4}).horizontal, std::optional(Horizontal::Centre));
        QCOMPARE(sheet.format({5, 4}).horizontal, std::optional(Horizontal::Left));
        QCOMPARE(sheet.columnWidths(), (std::map<int, double>{{1, 6}, {2, 13}, {3, 13}, {4, 13}, {5, 13},
                                                              {6, 13}, {7, 13}, {8, 13}, {9, 13}}));
    }

    // A database from before the one-session rule may hold an event in two
    // sessions: it is printed in both, numbered in each.
    void orderBookPrintsEveryPlace()
    {
        ScheduleMeet m;
        // Dropping the unique index lets 100米 be placed in the second session too, at 14:00.
        m.db->exec(QStringLiteral("DROP INDEX UX_SceneItems_Item"));
        m.place(m.second, 10, at(14, 0));
        const QStringList titles = titleRows(orderBookOf(*m.db), 200).values();
        // In the second session, 100米 at 14:00 is numbered 1 and 5000米 at 14:10 becomes 2.
        QCOMPARE(titles.mid(2, 3), (QStringList{"1. 初中男子50米自由泳     1 组 1人",
                                                "1. 初中男子100米     2 组 3人",
                                                "2. 初中男子5000米     1 组 15人"}));
        QCOMPARE(titles.first(), QStringLiteral("1. 初中男子100米     2 组 3人"));
    }

    // Title, headings, heats on consecutive row pairs, a merged row after
    // the last heat, the next title after it.
    void orderBookTrackEvent()
    {
        ScheduleMeet m;
        const Sheet sheet = orderBookOf(*m.db);
        QCOMPARE(titleRow(sheet, "1. 初中男子100米"), 3);
        // Headings run across nine columns: 组\道, then lanes 1 to 8.
        QCOMPARE(rowTexts(sheet, 4, 9), (QStringList{"组\\道", "第1道", "第2道", "第3道", "第4道", "第5道",
                                                     "第6道", "第7道", "第8道"}));
        // Each heat is a pair of rows, names then unit short names, with lane n in column n + 1:
        // heat 2 lane 3 lands in column D.
        QCOMPARE(rowTexts(sheet, 5, 4), (QStringList{"第1组", "张一", "李二", ""}));
        QCOMPARE(rowTexts(sheet, 6, 4), (QStringList{"", "一中", "二中", ""}));
        QCOMPARE(rowTexts(sheet, 7, 4), (QStringList{"第2组", "", "", "王三"}));
        QCOMPARE(rowTexts(sheet, 8, 4), (QStringList{"", "", "", "一中"}));
        // Row 9 closes the event, so the next title is on row 10.
        QVERIFY(sheet.merges().contains(CellRange("A9:I9")));
        QCOMPARE(titleRow(sheet, "2. 初中女子400米"), 10);
        // Only heats that exist are printed. After the headings on row 11, heat 9 takes rows 12
        // and 13 and heat 10 takes rows 14 and 15.
        QCOMPARE(sheet.cellText(12, 1), QStringLiteral("第9组"));
        QCOMPARE(sheet.cellText(14, 1), QStringLiteral("第10组"));
        // Bold from column A to the entrant's column; the title bold italic 13.
        QVERIFY(sheet.format({7, 1}).bold && sheet.format({7, 4}).bold && !sheet.format({7, 5}).bold);
        QVERIFY(!sheet.format({8, 4}).bold);
        QCOMPARE(sheet.format({3, 1}).fontSize, 13.0);
        QVERIFY(sheet.merges().contains(CellRange("A3:I3")));
        // No grid by default.
        QCOMPARE(sheet.format({5, 2}).border(Edge::Top).line, Line::None);
    }

    // Lanes 9 to 16 two rows lower; lane 10 with lane 9 empty still there.
    void orderBookSixteenLanes()
    {
        ScheduleMeet m;
        const Sheet sheet = orderBookOf(*m.db);
        const int t = titleRow(sheet, "1. 初中男子5000米");
        // t + 1 holds the headings, t + 2 and t + 3 hold lanes 1 to 8, and t + 4 and t + 5 hold
        // lanes 9 to 16 under the same columns.
        QCOMPARE(rowTexts(sheet, t + 2, 9), (QStringList{"第1组", "长1", "长2", "长3", "长4", "长5", "长6",
                                                          "长7", "长8"}));
        // Lane 9 is empty, so column B stays blank while lane 10 is in C.
        QCOMPARE(rowTexts(sheet, t + 4, 9), (QStringList{"", "", "长10", "长11", "长12", "长13", "长14",
                                                          "长15", "长16"}));
        QCOMPARE(sheet.cellText(t + 5, 3), QStringLiteral("一中"));
        QVERIFY(sheet.merges().contains(rowRange(t + 6, 1, 9)));
        // The closing row is at t + 6 and the next title at t + 7.
        QCOMPARE(titleRow(sheet, "2. 初中男子4×100米接力"), t + 7);
    }

    // A team's unit row stays empty; an event without entries has its
    // title, headings and the closing row.
    void orderBookTeamsAndEmptyEvents()
    {
        ScheduleMeet m;
        const Sheet sheet = orderBookOf(*m.db);
        const int relay = titleRow(sheet, "2. 初中男子4×100米接力");
        // The relay team in lane 2 sits in column C.
        QCOMPARE(sheet.cellText(relay + 2, 3), QStringLiteral("一中队"));
        QCOMPARE(sheet.cellText(relay + 3, 3), QString());
        const int empty = titleRow(sheet, "3. 初中男子800米");
        QCOMPARE(sheet.cellText(empty + 1, 1), QStringLiteral("组\\道"));
        QVERIFY(sheet.merges().contains(rowRange(empty + 2, 1, 9)));
        // The empty 800米 takes three rows in all: title, headings and closing row.
        QCOMPARE(titleRow(sheet, "1. 初中男子跳远"), empty + 3);
    }

    void orderBookFieldEvents_data()
    {
        QTest::addColumn<bool>("withoutHeadings");
        QTest::newRow("田赛不显示组道") << true;
        QTest::newRow("with headings") << false;
    }
    // Field titles never count heats; without headings the heat cell stays empty.
    void orderBookFieldEvents()
    {
        QFETCH(bool, withoutHeadings);
        ScheduleMeet m;
        const Sheet sheet = orderBookOf(*m.db, {.fieldWithoutHeadings = withoutHeadings});
        const int t = titleRow(sheet, "1. 初中男子跳远");
        QCOMPARE(sheet.cellText(t, 1), QStringLiteral("1. 初中男子跳远     2人"));
        // Without headings the heat row follows the title directly. With them it comes after the
        // headings row.
        const int heat = withoutHeadings ? t + 1 : t + 2;
        // Lanes 1 and 2 fill columns B and C.
        QCOMPARE(rowTexts(sheet, heat, 3), (QStringList{withoutHeadings ? "" : "第1组", "周跳", "吴跳"}));
        if (!withoutHeadings)
            QCOMPARE(sheet.cellText(t + 1, 1), QStringLiteral("组\\道"));
    }

    void orderBookOptions()
    {
        ScheduleMeet m;
        const Sheet sheet
            = orderBookOf(*m.db, {.noGrid = false, .noBlankRows = false, .eventTime = true});
        // eventTime puts the day and the event's own RunDate time of 09:30 before the name, not
        // the session place time of 09:00.
        QCOMPARE(sheet.cellText(3, 1), QStringLiteral("1. 01日 09:30    初中男子100米     2 组 3人"));
        // Headings and every entrant's row pair framed: thin inside, medium around.
        QCOMPARE(sheet.format({4, 1}).border(Edge::Left).line, Line::Medium);
        QCOMPARE(sheet.format({4, 2}).border(Edge::Left).line, Line::Thin);
        QCOMPARE(sheet.format({5, 5}).border(Edge::Top).line, Line::Medium);
        QCOMPARE(sheet.format({6, 5}).border(Edge::Top).line, Line::Thin);
        QCOMPARE(sheet.format({6, 9}).border(Edge::Bottom).line, Line::Medium);
        // A merged blank row after each heat, then the closing row.
        QCOMPARE(sheet.cellText(8, 1), QStringLiteral("第2组"));
        QVERIFY(sheet.merges().contains(CellRange("A7:I7")));
        QVERIFY(sheet.merges().contains(CellRange("A10:I10")));
        QVERIFY(sheet.merges().contains(CellRange("A11:I11")));
        QCOMPARE(titleRow(sheet, "2. "), 12);
    }

    void orderBookFile()
    {
        if (!canUnzip())
            QSKIP("unzip is not installed");
        ScheduleMeet m;
        QTemporaryDir dir;
        // With the grid on, C5 carries borders, read back as one string.
        const Sheet sheet = orderBookOf(*m.db, {.noGrid = false});
        const XlsxContents book = readXlsx(write(sheet, dir, "order.xlsx"));
        QCOMPARE(book.cell("A1"), QStringLiteral("春季运动会"));
        QCOMPARE(book.cell("A3"), QStringLiteral("1. 初中男子100米     2 组 3人"));
        QCOMPARE(book.row(5), (QStringList{"第1组", "张一", "李二"}));
        QCOMPARE(book.merges.mid(0, 3), (QStringList{"A1:I1", "A2:I2", "A3:I3"}));
        QCOMPARE(book.rowHeights.value(1), 25.0);
        const XlsxFormat title = book.format("A3");
        QVERIFY(title.bold && title.italic);
        QCOMPARE(title.size, 13.0);
        QCOMPARE(title.horizontal, QStringLiteral("left"));
        QCOMPARE(book.format("C5").borders(), QStringLiteral("thin/thin/medium/thin"));
        QCOMPARE(book.format("A2").horizontal, QStringLiteral("right"));
        const int t = titleRow(sheet, "1. 初中男子5000米");
        QCOMPARE(book.cell(QStringLiteral("C%1").arg(t + 4)), QStringLiteral("长10"));
        // The empty lane 9 writes no cell.
        QVERIFY(!book.cells.contains(QStringLiteral("B%1").arg(t + 4)));
    }

    // LibreOffice opens the written files without complaint (when installed).
    void opensInLibreOffice()
    {
        if (!hasLibreOffice())
            QSKIP("LibreOffice is not installed");
        ScheduleMeet m;
        QTemporaryDir dir;
        const QList<std::pair<QString, QString>> books{
            {write(*scheduleWorkbook(*m.db, kMeet), dir, "schedule.xlsx"), QStringLiteral("春季运动会竞赛日程")},
            {write(orderBookOf(*m.db, {.noGrid = false}), dir, "order.xlsx"), QStringLiteral("长16")}};
        // Each file, turned into CSV text, must contain a known cell: the schedule's title, and
        // 长16 from the last lane of the 5000米.
        for (const auto& [path, expected] : books)
            QVERIFY2(libreOfficeCsv(path).contains(expected), qPrintable(path));
    }
};

VELMORA_DB_TEST_MAIN(TestScheduleWorkbooks)
#include "tst_schedule_workbooks.moc"
