// The ranking lists, points-by-event and session results workbooks: their
// cells, merges and lines, which entrants and events they take, and the
// files as a spreadsheet program reads them.
#include "core/Error.h"
#include "core/results/PointsByEventWorkbook.h"
#include "core/results/RankingListsWorkbook.h"
#include "core/results/ResultEntry.h"
#include "core/results/SessionResultsWorkbook.h"
#include "core/scheduling/Sessions.h"
#include "core/spreadsheet/Sheet.h"
#include "core/spreadsheet/XlsxFile.h"
#include "support/MeetBuilder.h"
#include "support/TestDb.h"
#include "support/XlsxContents.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Builds one meet per test with ResultsMeet, renders the ranking-lists, points-by-event and
// session-results Sheets from it, and checks their cell texts, merges, row heights, widths, fonts
// and borders. Some tests then write a Sheet through written() and read the file back with
// readXlsx, and they skip when unzip or the office program is not installed. refusal() turns an
// Error thrown by a builder into its message, so refusal cases compare plain strings. Each test
// makes its own ResultsMeet and temporary directory, so no test sees another's rows or files.
const int kMeet = 1;
// Event ids are fixed so session() and the assertions can name events. By run time these run 铅球
// (8h), 跳远 (9h), 100米 (10h), 1500米 (11h).
const int k100 = 10;
const int k1500 = 11;
const int kLongJump = 12; // does not score
const int kShotPut = 13;  // nobody placed

// 区运动会 with units 一中, 二中, 三中 and four events of 甲组 男子:
// 100米 (two entrants tied on place 2, a fourth place, a place held by an
// entrant who did not start, one by an entrant who fouled), 1500米 (a record
// and a unit with 0 points), a non-scoring 跳远 with a placed entrant and a
// scoring 铅球 with nobody placed.
struct ResultsMeet {
    // db is declared before build because members initialise in declaration order, and build is
    // bound to *db in its initialiser.
    std::unique_ptr<Db> db = freshDb();
    MeetBuilder build{*db};

    ResultsMeet()
    {
        build.meet({.id = kMeet});
        // Unit ids run 1 to 3 in this list's order, each with shortName as listed and "学校"
        // appended for name. The expected header rows show the short names in that id order.
        const QStringList units{QStringLiteral("一中"), QStringLiteral("二中"), QStringLiteral("三中")};
        for (int id = 1; id <= units.size(); ++id)
            build.unit({.id = id, .name = units[id - 1] + QStringLiteral("学校"),
                        .shortName = units[id - 1], .meet = kMeet});
        // 1500米 gets orderIndex 1 and 100米 gets 2, so display order puts 1500米 first while run
        // time puts 100米 first. The rankingOrder rows rely on this split.
        event(k100, QStringLiteral("径赛"), QStringLiteral("100米"), QStringLiteral("秒.毫秒"), 2,
              at(10));
        event(k1500, QStringLiteral("径赛"), QStringLiteral("1500米"), QStringLiteral("分:秒.毫秒"), 1,
              at(11));
        // The trailing false makes 跳远 non-scoring, so its placed entrant must appear in no ranking
        // block, points row or session row.
        event(kLongJump, QStringLiteral("田赛"), QStringLiteral("跳远"), QStringLiteral("米"), 1, at(9),
              false);
        event(kShotPut, QStringLiteral("田赛"), QStringLiteral("铅球"), QStringLiteral("米"), 2, at(8));
        // Unit 1 gets 9 here and 5 from 赵四, so the 100米 points row reads 14, 7, 7 across 一中, 二中,
        // 三中.
        entry(k100, 1, QStringLiteral("张一"), "1", "12.30", 9);
        entry(k100, 2, QStringLiteral("李二"), "2", "12.50", 7);
        entry(k100, 3, QStringLiteral("王三"), "2", "12.50", 7);
        entry(k100, 1, QStringLiteral("赵四"), "4", "13.00", 5);
        // Both entrants hold place 3 with 3 points, but with abandon and fault set their place-3
        // cell stays empty, and units 3 and 2 keep 7 points rather than 10.
        saveResults(*db, k100, {{.entryId = entry(k100, 3, QStringLiteral("缺赛"), "3", "", 3), .abandon = true},
                                {.entryId = entry(k100, 2, QStringLiteral("犯规"), "3", "", 3), .fault = true}});
        // The newRecord flag adds the "(破纪录)" line under the mark, which is why that cell needs
        // wrap.
        entry(k1500, 2, QStringLiteral("孙六"), "1", "01:05.00", 9, true);
        // Place 9 with 0 points leaves unit 1's 1500米 cell empty rather than showing 0.
        entry(k1500, 1, QStringLiteral("周七"), "9", "01:30.00", 0);
        entry(k1500, 3, QStringLiteral("未排"), "", "", 0);
        entry(kLongJump, 3, QStringLiteral("吴跳"), "1", " 5.20", 4);
        // 铅球 scores but has no placed entrant, so it gets an empty points row and no ranking
        // block.
        entry(kShotPut, 1, QStringLiteral("郑投"), "", "", 0);
    }

    // All times share one day, so only the hour decides run order.
    static QDateTime at(int hour) { return QDateTime(QDate(2026, 5, 4), QTime(hour, 0)); }

    void event(int id, const QString& kind, const QString& item, const QString& unit, int orderIndex,
               const QDateTime& runDate, bool payItem = true)
    {
        build.event({.id = id, .meet = kMeet, .kind = kind, .item = item, .recordUnit = unit,
                     .payItem = payItem, .runDate = runDate, .orderIndex = orderIndex});
    }

    // Returns the new entry's id, which saveResults needs in order to flag absent or fouled
    // entrants.
    int entry(int event, int unit, const QString& name, const char* place, const QString& mark,
              double points, bool newRecord = false)
    {
        return build.entry({.meet = kMeet, .event = event, .unit = unit, .player = -1, .name = name,
                            .record = mark, .place = QString::fromLatin1(place), .points = points,
                            .newRecord = newRecord});
    }

    // Creates a session and links each event to it with a SceneItems row. An empty list gives a
    // session with no events, which is the case sessionRefusals checks.
    int session(const QString& name, const QList<int>& events)
    {
        const int id = saveSession(*db, kMeet, std::nullopt, name, at(8));
        for (int event : events)
            db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID, ItemID, BeginTime, OverTime) "
                                    "VALUES(?,?,?,?)"),
                     {id, event, at(8), at(8)});
        return id;
    }
};

// Columns are 1-based, so a count of 5 reads columns A to E.
QStringList rowTexts(const Sheet& sheet, int row, int columns)
{
    QStringList texts;
    for (int c = 1; c <= columns; ++c)
        texts << sheet.cellText(row, c);
    return texts;
}

// Returns the message of an Error thrown by act, or an empty string when act returns normally.
// Other exception types propagate and fail the test.
QString refusal(const std::function<void()>& act)
{
    try {
        act();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

// The file name is fixed, so one directory holds one book, and the path is good only while dir
// lives.
QString written(const Sheet& sheet, const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    writeXlsx(sheet, path);
    return path;
}

} // namespace

class TestResultWorkbooks : public QObject {
    Q_OBJECT
private slots:
    // --- Ranking lists ---

    // Places 1 to 3: the tie on place 2 in one cell, nobody on place 3,
    // the fourth place, the absent and the fouled entrant left out; the
    // non-scoring event and the event without places take no rows.
    void rankingBlocks()
    {
        ResultsMeet m;
        // With 3 places the sheet spans 5 columns: A for the event, B to D for places 1 to 3, and
        // E left blank.
        const Sheet sheet = rankingListsWorkbook(*m.db, kMeet, 3, defaultEventOrder());
        QCOMPARE(sheet.cellText(1, 1), QStringLiteral("区运动会各项目前 3 名列表"));
        QCOMPARE(rowTexts(sheet, 3, 5), (QStringList{"项目名称", "第 1 名", "第 2 名", "第 3 名", ""}));
        // Each event takes a four-row block starting at row 4: names, units in brackets, the
        // record unit beside "@"-prefixed marks, then a blank row. So the next block starts at row
        // 8.
        QCOMPARE(rowTexts(sheet, 4, 4), (QStringList{"甲组男子1500米", "孙六", "", ""}));
        QCOMPARE(rowTexts(sheet, 5, 4), (QStringList{"", "[二中]", "", ""}));
        QCOMPARE(rowTexts(sheet, 6, 4), (QStringList{"(分:秒.毫秒)", "@01:05.00\n(破纪录)", "", ""}));
        QCOMPARE(rowTexts(sheet, 7, 4), QStringList(4));
        // The tie on place 2 puts both names into one cell joined by a comma, and both units
        // likewise on the next row. Place 3 stays empty because both of its holders were absent or
        // fouled.
        QCOMPARE(rowTexts(sheet, 8, 5), (QStringList{"甲组男子100米", "张一", "李二,王三", "", ""}));
        QCOMPARE(rowTexts(sheet, 9, 4), (QStringList{"", "[一中]", "[二中],[三中]", ""}));
        QCOMPARE(rowTexts(sheet, 10, 4), (QStringList{"(秒.毫秒)", "@ 12.30 ", "@ 12.50 ", ""}));
        // Nothing lies past the second block, so 跳远 and 铅球 add no rows.
        QVERIFY(sheet.usedCells().last().row <= 11);
        QVERIFY(sheet.format({6, 2}).wrap);

        // The merged title and subtitle rows span every used column: 3 places plus 2 gives A to E.
        QCOMPARE(sheet.merges(), (QList<CellRange>{"A1:E1", "A2:E2"}));
        QCOMPARE(sheet.rowHeights(), (std::map<int, double>{{1, 25}}));
        QCOMPARE(sheet.columnWidths().size(), size_t(5));
        QCOMPARE(sheet.format({1, 1}).fontSize, 14.0);
        QVERIFY(sheet.format({3, 4}).bold && !sheet.format({4, 1}).bold);
        QCOMPARE(sheet.format({2, 1}).horizontal, std::optional(Horizontal::Right));
        QCOMPARE(sheet.format({9, 3}).vertical, std::optional(Vertical::Centre));
        // Each row of a block framed on its own, up to the last place.
        QCOMPARE(sheet.format({9, 4}).border(Edge::Right).line, Line::Medium);
        QCOMPARE(sheet.format({9, 4}).border(Edge::Top).line, Line::Medium);
        QCOMPARE(sheet.format({9, 3}).border(Edge::Right).line, Line::Thin);
        QCOMPARE(sheet.format({9, 5}).border(Edge::Left).line, Line::None);
        QCOMPARE(sheet.format({7, 2}).border(Edge::Left).line, Line::None);
    }

    void rankingOrder_data()
    {
        QTest::addColumn<EventOrder>("order");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("titles as they come") << defaultEventOrder()
                                             << QStringList{"甲组男子1500米", "甲组男子100米"};
        QTest::newRow("time first") << EventOrder{EventSortField::RunDate}
                                    << QStringList{"甲组男子100米", "甲组男子1500米"};
        QTest::newRow("display order")
            << EventOrder{EventSortField::OrderIndex, EventSortField::Kind}
            << QStringList{"甲组男子1500米", "甲组男子100米"};
    }

    void rankingOrder()
    {
        QFETCH(EventOrder, order);
        QFETCH(QStringList, events);
        ResultsMeet m;
        // With eight places the blocks still start at rows 4 and 8, so only the order of event
        // titles changes between data rows.
        const Sheet sheet = rankingListsWorkbook(*m.db, kMeet, 8, order);
        QCOMPARE((QStringList{sheet.cellText(4, 1), sheet.cellText(8, 1)}), events);
    }

    // Twenty-six places reach column AB; the file names them so.
    void rankingFile()
    {
        if (!canUnzip())
            QSKIP("unzip is not installed");
        ResultsMeet m;
        QTemporaryDir dir;
        QList<int> steps;
        const XlsxContents book = readXlsx(written(
            rankingListsWorkbook(*m.db, kMeet, kMaxRankingPlaces, defaultEventOrder(),
                                 [&](int done, int total) { steps << done << total; }),
            dir));
        // Progress arrives as (done, total) pairs, once per scoring event. There are three of
        // them, since 跳远 is left out.
        QCOMPARE(steps, (QList<int>{1, 3, 2, 3, 3, 3}));
        QCOMPARE(book.cell("A1"), QStringLiteral("区运动会各项目前 26 名列表"));
        // Column A holds the event, so place 26 falls in column AA and the used width ends at AB,
        // column 28, as the merge and widths confirm.
        QCOMPARE(book.cell("AA3"), QStringLiteral("第 26 名"));
        QCOMPARE(book.merges.first(), QStringLiteral("A1:AB1"));
        QVERIFY(book.columnWidths.contains(28));
        QVERIFY(!book.columnWidths.contains(29));
        QCOMPARE(book.cell("B6"), QStringLiteral("@01:05.00\n(破纪录)"));
        QVERIFY(book.format("B6").wrap);
        // Column E is place 4, so 赵四 sits in the first row of the 100米 block.
        QCOMPARE(book.cell("E8"), QStringLiteral("赵四"));
        QCOMPARE(book.format("AA8").borders(), QStringLiteral("thin/medium/medium/medium"));
        // Marks are written as text, not as numbers.
        QVERIFY(!book.numberCells.contains("B10"));
    }

    void rankingRefusals_data()
    {
        QTest::addColumn<int>("meet");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("message");
        QTest::newRow("no places") << kMeet << 0 << "导出的名次数必须在 1 到 26 之间。";
        QTest::newRow("too many places") << kMeet << 27 << "导出的名次数必须在 1 到 26 之间。";
        // Meet 2 has only a non-scoring event, and that counts as having none.
        QTest::newRow("no scoring events") << 2 << 8 << "该比赛暂时没有设置比赛项目 ...";
    }

    void rankingRefusals()
    {
        QFETCH(int, meet);
        QFETCH(int, places);
        QFETCH(QString, message);
        ResultsMeet m;
        // Meet 2 and its event are added for every data row, so the kMeet rows are refused on the
        // place count alone.
        m.build.meet({.id = 2});
        m.build.event({.id = 30, .meet = 2, .payItem = false});
        QCOMPARE(refusal([&] { rankingListsWorkbook(*m.db, meet, places, defaultEventOrder()); }),
                 message);
    }

    // --- Points by event ---

    // Units by key from column B; points of 0, of the absent and the fouled
    // entrant leave cells empty; the non-scoring event is left out; the
    // column after the last unit is empty but framed.
    void pointsByEvent()
    {
        ResultsMeet m;
        QList<int> steps;
        const Sheet sheet = pointsByEventWorkbook(*m.db, kMeet, defaultEventOrder(),
                                                  [&](int done, int total) { steps << done << total; });
        // The progress steps match those of the ranking lists: one per scoring event, out of
        // three.
        QCOMPARE(steps, (QList<int>{1, 3, 2, 3, 3, 3}));
        QCOMPARE(sheet.cellText(1, 1), QStringLiteral("区运动会"));
        QCOMPARE(rowTexts(sheet, 3, 5), (QStringList{"", "一中", "二中", "三中", ""}));
        // Column E after the last unit stays empty in every row. 1500米 shows only 二中's 9, since 一中
        // scored 0 and 三中's entrant has no place.
        QCOMPARE(rowTexts(sheet, 4, 5), (QStringList{"甲组男子1500米", "", "9", "", ""}));
        QCOMPARE(rowTexts(sheet, 5, 5), (QStringList{"甲组男子100米", "14", "7", "7", ""}));
        // 铅球 scores but nobody placed, so it keeps a row of empty cells.
        QCOMPARE(rowTexts(sheet, 6, 5), (QStringList{"甲组男子铅球", "", "", "", ""}));
        QVERIFY(sheet.usedCells().last().row == 6);
        // Points are stored as numbers, unlike the marks in the ranking lists.
        QVERIFY(std::holds_alternative<double>(sheet.cell(5, 2)));
        QCOMPARE(sheet.merges(), (QList<CellRange>{"A1:E1", "A2:E2"}));
        QCOMPARE(sheet.format({6, 5}).borders,
                 (std::array<Border, 4>{Border{Line::Thin}, Border{Line::Medium}, Border{Line::Thin},
                                        Border{Line::Medium}}));
        QCOMPARE(sheet.format({1, 1}).border(Edge::Top).line, Line::Medium);
        QVERIFY(sheet.format({3, 5}).bold);
    }

    void pointsByEventFile()
    {
        if (!canUnzip())
            QSKIP("unzip is not installed");
        ResultsMeet m;
        QTemporaryDir dir;
        const XlsxContents book = readXlsx(written(
            pointsByEventWorkbook(*m.db, kMeet, {EventSortField::RunDate}), dir));
        QCOMPARE(book.row(3), (QStringList{"", "一中", "二中", "三中"}));
        QCOMPARE(book.row(4), (QStringList{"甲组男子铅球"}));
        QCOMPARE(book.row(6), (QStringList{"甲组男子1500米", "", "9"}));
        QVERIFY(book.numberCells.contains("B5"));
        QCOMPARE(book.cell("B5"), QStringLiteral("14"));
        QCOMPARE(book.format("E6").borders(), QStringLiteral("thin/medium/thin/medium"));
        QCOMPARE(book.merges, (QStringList{"A1:E1", "A2:E2"}));
    }

    void pointsWithoutUnits()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = kMeet});
        // A meet with no units is refused with this message; the meet here has no events either.
        QCOMPARE(refusal([&] { pointsByEventWorkbook(*db, kMeet, defaultEventOrder()); }),
                 QStringLiteral("还没有参赛单位！"));
    }

    // --- Session results ---

    void sessionResults()
    {
        ResultsMeet m;
        const int session = m.session(QStringLiteral("第一场"), {kLongJump, k100, kShotPut});
        // Only events linked to the session count, so 1500米 is absent even though it scores.
        const Sheet sheet = sessionResultsWorkbook(*m.db, session);
        QCOMPARE(sheet.cellText(1, 1), QStringLiteral("区运动会第一场参赛单位得分明细表"));
        QCOMPARE(rowTexts(sheet, 3, 4), (QStringList{"", "一中", "二中", "三中"}));
        // By display order, then key.
        QCOMPARE(rowTexts(sheet, 4, 4), (QStringList{"甲组男子100米", "14", "7", "7"}));
        // 100米 and 铅球 share orderIndex 2, so key order (10 before 13) puts 100米 first.
        QCOMPARE(rowTexts(sheet, 5, 4), (QStringList{"甲组男子铅球", "", "", ""}));
        QCOMPARE(sheet.cellText(6, 1), QString());
    }

    // Only non-scoring events: the head and the units, no event rows.
    void sessionWithoutScoringEvents()
    {
        if (!canUnzip())
            QSKIP("unzip is not installed");
        ResultsMeet m;
        const int session = m.session(QStringLiteral("第二场"), {kLongJump});
        QTemporaryDir dir;
        const XlsxContents book = readXlsx(written(sessionResultsWorkbook(*m.db, session), dir));
        QCOMPARE(book.cell("A1"), QStringLiteral("区运动会第二场参赛单位得分明细表"));
        QCOMPARE(book.row(3), (QStringList{"", "一中", "二中", "三中"}));
        // Row 4 has no text, but column E of the header row is still framed.
        QVERIFY(book.row(4).isEmpty());
        QCOMPARE(book.format("E3").borders(), QStringLiteral("thin/medium/thin/medium"));
    }

    // LibreOffice opens each of the three workbooks without complaint (when
    // installed).
    void opensInLibreOffice()
    {
        if (!hasLibreOffice())
            QSKIP("LibreOffice is not installed");
        ResultsMeet m;
        const int session = m.session(QStringLiteral("第一场"), {kLongJump, k100, kShotPut});
        // Each workbook is paired with a text that its converted CSV must contain.
        const std::vector<std::pair<Sheet, QString>> books{
            {rankingListsWorkbook(*m.db, kMeet, kMaxRankingPlaces, defaultEventOrder()),
             QStringLiteral("区运动会各项目前 26 名列表")},
            {pointsByEventWorkbook(*m.db, kMeet, defaultEventOrder()), QStringLiteral("甲组男子1500米")},
            {sessionResultsWorkbook(*m.db, session), QStringLiteral("区运动会第一场参赛单位得分明细表")}};
        for (const auto& [sheet, expected] : books) {
            // Each book gets a fresh directory, because written() always uses the same file name.
            QTemporaryDir dir;
            QVERIFY2(libreOfficeCsv(written(sheet, dir)).contains(expected), qPrintable(expected));
        }
    }

    void sessionRefusals()
    {
        ResultsMeet m;
        const int empty = m.session(QStringLiteral("第三场"), {});
        QCOMPARE(refusal([&] { sessionResultsWorkbook(*m.db, empty); }),
                 QStringLiteral("该场次还没有任何项目，请进行场次设置"));
        // 999 is an id that no session has.
        QCOMPARE(refusal([&] { sessionResultsWorkbook(*m.db, 999); }),
                 QStringLiteral("该场次已不存在。"));
        // Units are removed only after the first two checks, so those two are refused for their
        // own reasons. The new session then has an event but no units.
        m.db->exec(QStringLiteral("DELETE FROM GameSchool"));
        const int session = m.session(QStringLiteral("第一场"), {k100});
        QCOMPARE(refusal([&] { sessionResultsWorkbook(*m.db, session); }),
                 QStringLiteral("还没有参赛单位！"));
    }
};

VELMORA_DB_TEST_MAIN(TestResultWorkbooks)
#include "tst_result_workbooks.moc"
