// The results book: blocks of the age-group book (heats only for races of
// several heats, places up to Config, entrants by status, place and mark),
// the unit's book, compact marks and team names, and the written file.
#include "core/Error.h"
#include "core/awards/ResultsBook.h"
#include "core/results/ResultEntry.h"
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

// Event ids fixed here so that the constructor, saveResults, the HeatWind rows and the combined
// event can all name the same events. Each event's orderIndex becomes its number in the overall
// titles, so the 100米 is "1." and the 60米 is "5.".
constexpr int kSprint = 10; // 100米, two heats
constexpr int kMile = 11;   // 1500米, one heat
constexpr int kJump = 12;   // 跳远, two heats, not scoring
constexpr int kRelay = 13;  // a team of four
// This event belongs to another age group and sex. The 甲组 book leaves it out, while the book of an
// empty age group takes it in as event 5.
constexpr int kYoung = 14;  // 乙组

// A fresh database holding meet 1, two units, five events and their entries. Every test builds its
// own Meet, so rows never carry over between tests. athletes counts the athletes made so far and
// gives them the numbers 01, 02, … in the order entry() is called.
struct Meet {
    std::unique_ptr<Db> db = freshDb();
    MeetBuilder build{*db};
    int athletes = 0;

    Meet()
    {
        build.meet({.id = 1});
        // The books print shortName, not name: 一中 and 二中 in the unit column, and 一中 in the unit
        // book's title.
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.unit({.id = 2, .name = QStringLiteral("第二中学"), .shortName = QStringLiteral("二中")});
        event(kSprint, "径赛", "100米", 1);
        event(kMile, "径赛", "1500米", 2);
        // payItem false makes the jump a non-scoring event, so its block has neither a place
        // column nor a points column.
        build.event({.id = kJump, .meet = 1, .payItem = false, .orderIndex = 3});
        // team true makes the relay a team event. Its entry has no athlete, and its members are
        // read from GameUnitPlayer and printed two to a line.
        build.event({.id = kRelay, .meet = 1, .kind = QStringLiteral("径赛"),
                     .item = QStringLiteral("4×100米接力"), .team = true, .orderIndex = 4});
        build.event({.id = kYoung, .meet = 1, .kind = QStringLiteral("径赛"),
                     .item = QStringLiteral("60米"), .ageGroup = QStringLiteral("乙组"),
                     .sex = QStringLiteral("女子"), .orderIndex = 5});

        // Athlete numbers follow the order of the calls: 张一 01, 赵四 02, 钱五 03, 李二 04, 王三 05, 孙六 06,
        // 周七 07, 吴八 08, 郑九 09, 冯十 10, 陈一 11, 褚二 12.
        entry(kSprint, 1, "张一", "1", "3", "12.30", "1", 9);
        // 赵四 has no mark or place. Saving abandon afterwards gives the book's "- 弃权 -" and a bare
        // "@" for the empty mark, and puts 赵四 last in the overall block.
        saveResults(*db, kSprint, {{.entryId = entry(kSprint, 2, "赵四", "1", "4", "", "", 0), .abandon = true}});
        // A foul, and the record flag as an official corrects it in the results grid.
        const int both = entry(kSprint, 2, "钱五", "1", "5", "12.40", "2", 7);
        saveResults(*db, kSprint, {{.entryId = both, .fault = true, .newRecord = true}});
        // Place 8 is the one oneFewer drops; 王三's place 9 below is never printed.
        entry(kSprint, 1, "李二", "2", "1", "13.10", "8", 1);
        entry(kSprint, 2, "王三", "2", "2", "13.20", "9", 0);
        // Unplaced with a blank-led and a zero-led time: 09.50 is the better.
        entry(kSprint, 1, "孙六", "2", "3", " 9.87", "", 0);
        entry(kSprint, 1, "周七", "2", "4", "09.50", "", 0);
        // Marks with minutes print compactly: "01:05.00" becomes "@1:05" and "00:12.30" becomes
        // "@12.30", with the zero minutes and the zero hundredths dropped.
        entry(kMile, 1, "吴八", "1", "1", "01:05.00", "1", 9);
        entry(kMile, 2, "郑九", "1", "2", "00:12.30", "2", 7);
        // Both jumpers belong to unit 2, so unit 1's book has no jump block. Their heat and lane
        // are stored, yet they are not printed.
        entry(kJump, 2, "冯十", "1", "1", " 5.20", "", 0);
        entry(kJump, 2, "陈一", "2", "1", " 5.10", "", 0);
        // In the team entry, player -1 means there is no athlete, so no number is printed.
        // "00:50.00" prints as "@50", and heat "1" with lane "2" prints as "1/2".
        const int team = build.entry({.meet = 1, .event = kRelay, .unit = 1, .player = -1,
                                      .name = QStringLiteral("一中队"), .record = "00:50.00",
                                      .place = "1", .points = 0, .runGroup = "1", .runWay = "2"});
        // Members go straight into GameUnitPlayer with ids 1 to 4, in the order the book joins
        // them: 甲,乙 on one line and 丙,丁 on the next.
        int member = 0;
        for (const char* name : {"甲", "乙", "丙", "丁"})
            db->exec(QStringLiteral("INSERT INTO GameUnitPlayer(GameUnitPlayerID, GameUnitID, "
                                    "PlayerID, PlayerName) VALUES(?,?,0,?)"),
                     {++member, team, QString::fromUtf8(name)});
        // A unit-2 entrant in the 乙组 event, so neither the 甲组 book nor unit 1's book shows this
        // entry.
        entry(kYoung, 2, "褚二", "1", "1", "08.10", "1", 9);
    }

    // Builds a scoring event of meet 1 from its kind, item and order, and leaves every other field
    // to the builder.
    void event(int id, const char* kind, const char* item, int orderIndex)
    {
        build.event({.id = id, .meet = 1, .kind = QString::fromUtf8(kind),
                     .item = QString::fromUtf8(item), .orderIndex = orderIndex});
    }

    // An athlete of the unit numbered 01.. in order, and the athlete's entry.
    int entry(int event, int unit, const char* name, const char* heat, const char* lane,
              const QString& mark, const char* place, double points)
    {
        const QString n = QString::fromUtf8(name);
        // The number is the running count padded to two digits with zeros: the 1st athlete gets
        // "01" and the 12th gets "12".
        const int athlete = build.athlete({.meet = 1, .number = QStringLiteral("%1").arg(++athletes, 2, 10, QLatin1Char('0')),
                                           .unit = unit, .name = n});
        // Returns the entry's id, which saveResults needs. An empty heat, lane or place text stays
        // empty, so an empty place counts as unplaced.
        return build.entry({.meet = 1, .event = event, .unit = unit, .player = athlete, .name = n,
                            .record = mark, .place = QString::fromLatin1(place), .points = points,
                            .runGroup = QString::fromLatin1(heat), .runWay = QString::fromLatin1(lane)});
    }
};

// Finds the first used cell, in usedCells order, whose column A text equals text exactly, and
// returns its row. It returns 0 when no cell matches, so QVERIFY treats a missing title as false
// and a test can expect 0.
int rowOf(const Sheet& sheet, const QString& text)
{
    for (const Cell& c : sheet.usedCells())
        if (c.column == 1 && sheet.cellText(c.row, 1) == text)
            return c.row;
    return 0;
}

// Returns the texts of columns 1 to columns in one row. The default of 8 fits the age-group book;
// the unit book and the jump block are read with fewer.
QStringList rowTexts(const Sheet& sheet, int row, int columns = 8)
{
    QStringList texts;
    for (int c = 1; c <= columns; ++c)
        texts << sheet.cellText(row, c);
    return texts;
}

// Returns the texts of one column over count rows starting at first, for checking the order of
// names or places in a block.
QStringList columnTexts(const Sheet& sheet, int first, int count, int column)
{
    QStringList texts;
    for (int r = first; r < first + count; ++r)
        texts << sheet.cellText(r, column);
    return texts;
}

} // namespace

// In the age-group book, each block is a title row, a header row, one row per entrant and then a
// blank row; the row numbers expected below follow from that layout.
class TestResultsBook : public QObject {
    Q_OBJECT
private slots:
    // Heats of the 100米 only: the 1500米 has one, the long jump is a field
    // event. Entrants by status, then place (empty as 0), then mark.
    void ageGroupBook()
    {
        Meet m;
        // byHeat adds a block per heat for races of more than one heat. showTime false keeps times
        // out of the titles, and oneFewer leaves place 8 unprinted.
        const Sheet sheet = ageGroupResultsBook(*m.db, 1, QStringLiteral("甲组"),
                                                {.byHeat = true, .showTime = false, .oneFewer = true});
        QCOMPARE(sheet.cellText(1, 1), QStringLiteral("区运动会总成绩册"));
        // Each of the two title rows is merged across A to H, the book's eight columns.
        QCOMPARE(sheet.merges().mid(0, 2), (QList<CellRange>{"A1:H1", "A2:H2"}));

        const int heat1 = rowOf(sheet, QStringLiteral("甲组男子100米         第1组"));
        // Rows 1 and 2 are titles, so the heat 1 block opens at row 3, with its header at row 4
        // and its three entrants at rows 5 to 7.
        QCOMPARE(heat1, 3);
        QCOMPARE(rowTexts(sheet, 4), (QStringList{"名  次", "组  道", "比赛号", "姓  名", "单  位",
                                                  "成  绩", "得  分", "备  注"}));
        // The heat/lane column joins the two as "1/3", the number keeps its leading zero, and the
        // mark gets the "@" prefix.
        QCOMPARE(rowTexts(sheet, 5), (QStringList{"1", "1/3", "01", "张一", "一中", "@12.30", "9", ""}));
        QCOMPARE(columnTexts(sheet, 5, 3, 4), (QStringList{"张一", "赵四", "钱五"}));
        // Heat 1 ends at row 7 and row 8 stays blank, so heat 2 opens at row 9.
        QCOMPARE(sheet.cellText(8, 1), QString());
        QCOMPARE(rowOf(sheet, QStringLiteral("甲组男子100米         第2组")), 9);
        // Heat 2's entrants start at row 11. The two unplaced come first, 09.50 ahead of " 9.87",
        // then places 8 and 9.
        QCOMPARE(columnTexts(sheet, 11, 4, 4), (QStringList{"周七", "孙六", "李二", "王三"}));

        const int overall = rowOf(sheet, QStringLiteral("1. 甲组男子100米         综合成绩"));
        // Heat 2 ends at row 14 and row 15 is blank, so the numbered overall block starts at row
        // 16.
        QCOMPARE(overall, 16);
        // The overall header differs from a heat's header: 组/道 and 编  号 replace 组  道 and 比赛号.
        QCOMPARE(rowTexts(sheet, 17), (QStringList{"名  次", "组/道", "编  号", "姓  名", "单  位",
                                                   "成  绩", "得  分", "备  注"}));
        // The order is status, then place with empty counting as 0, then mark. That gives 周七 and
        // 孙六 (0), 张一 (1), 李二 (8) and 王三 (9), then 钱五 with a foul and last 赵四, who abandoned.
        QCOMPARE(columnTexts(sheet, 18, 7, 4),
                 (QStringList{"周七", "孙六", "张一", "李二", "王三", "钱五", "赵四"}));
        // Place 8 of Config 8 left out with "减一录取", place 9 always; the
        // record set by a fouling entrant shows as a record.
        QCOMPARE(columnTexts(sheet, 18, 7, 1), (QStringList{"", "", "1", "", "", "2", ""}));
        // Row 23 is the sixth entrant row. 钱五 keeps place 2, points 7 and the record remark
        // despite the foul.
        QCOMPARE(rowTexts(sheet, 23), (QStringList{"2", "1/5", "03", "钱五", "二中", "@12.40", "7", "创记录"}));
        // An abandoning entrant shows no place and no points, and the empty mark still gets its
        // "@".
        QCOMPARE(rowTexts(sheet, 24), (QStringList{"", "1/4", "02", "赵四", "二中", "@", "", "- 弃权 -"}));
        // Header rows are bold and heat header cells are centred. Block titles are left-aligned
        // with a medium top border.
        QVERIFY(sheet.format({17, 2}).bold);
        QVERIFY(sheet.format({4, 2}).bold);
        QCOMPARE(sheet.format({4, 2}).horizontal, std::optional(Horizontal::Centre));
        QCOMPARE(sheet.format({16, 1}).horizontal, std::optional(Horizontal::Left));
        QCOMPARE(sheet.format({16, 1}).border(Edge::Top).line, Line::Medium);

        // The 1500米 has one heat, so it gets no heat block. The 100米 overall block ends at row 24
        // and row 25 is blank, so this title is row 26, with entrants at rows 28 and 29.
        QCOMPARE(rowOf(sheet, QStringLiteral("2. 甲组男子1500米         综合成绩")), 26);
        QCOMPARE(sheet.cellText(28, 6), QStringLiteral("@1:05"));
        QCOMPARE(sheet.cellText(29, 6), QStringLiteral("@12.30"));
        // The long jump: one overall block, no heats, no places or points.
        const int jump = rowOf(sheet, QStringLiteral("3. 甲组男子跳远         综合成绩"));
        // The 1500米 block ends at row 29 and row 30 is blank, so the jump title is row 31.
        QCOMPARE(jump, 31);
        // Without place and points the block has six columns; the seventh is read only to show
        // that it is empty.
        QCOMPARE(rowTexts(sheet, 32, 7), (QStringList{"组/道", "编  号", "姓  名", "单  位", "成  绩",
                                                      "备  注", ""}));
        // In the first jump row the heat/lane column is empty, although 陈一 was stored with heat 2
        // and lane 1. " 5.10" loses its leading blank.
        QCOMPARE(rowTexts(sheet, 33, 6), (QStringList{"", "11", "陈一", "二中", "@5.10", ""}));
        // The team: members two to a line, no number, points of 0 empty.
        const int relay = rowOf(sheet, QStringLiteral("4. 甲组男子4×100米接力         综合成绩"));
        // Points of 0 print as an empty cell here, while a combined event's component block prints
        // them as "0".
        QCOMPARE(rowTexts(sheet, relay + 2),
                 (QStringList{"1", "1/2", "", "甲,乙\n丙,丁", "一中", "@50", "", ""}));
        // rowOf gives 0 because the 乙组 event is not in the 甲组 book.
        QCOMPARE(rowOf(sheet, QStringLiteral("5. 乙组女子60米         综合成绩")), 0);
    }

    void places_data()
    {
        // With oneFewer on, no place 8 is printed; with it off, 李二's row shows "8", as eighth
        // expects.
        QTest::addColumn<bool>("oneFewer");
        QTest::addColumn<QString>("eighth");
        QTest::newRow("one fewer") << true << "";
        QTest::newRow("up to Config") << false << "8";
    }

    void places()
    {
        QFETCH(bool, oneFewer);
        QFETCH(QString, eighth);
        Meet m;
        const Sheet sheet = ageGroupResultsBook(*m.db, 1, QStringLiteral("甲组"),
                                                {.oneFewer = oneFewer});
        const int overall = rowOf(sheet, QStringLiteral("1. 甲组男子100米         综合成绩"));
        // overall+2 is the first entrant row, so overall+5 is the fourth: 李二, after 周七, 孙六 and 张一.
        QCOMPARE(sheet.cellText(overall + 5, 4), QStringLiteral("李二"));
        QCOMPARE(sheet.cellText(overall + 5, 1), eighth);
        // 王三's place 9 is left out either way.
        QCOMPARE(sheet.cellText(overall + 6, 1), QString());
    }

    // The empty age group takes every event; the time follows the title
    // when asked.
    void everyEventWithTime()
    {
        Meet m;
        // An empty age group selects every event of the meet, 乙组女子 included, and showTime appends
        // each event's time to its title.
        const Sheet sheet = ageGroupResultsBook(*m.db, 1, QString(), {.byHeat = true, .showTime = true});
        QVERIFY(rowOf(sheet, QStringLiteral("5. 乙组女子60米         综合成绩         2026-05-04 09:30")));
        // Heat titles carry the time as well.
        QVERIFY(rowOf(sheet, QStringLiteral("甲组男子100米         第2组         2026-05-04 09:30")));
    }

    void unitBook()
    {
        Meet m;
        // Unit 1's book has only the events with a unit-1 entrant, and within them only unit 1's
        // entrants.
        const Sheet sheet = unitResultsBook(*m.db, 1, 1);
        // The title is the meet's name, then on a second line the unit's short name followed by
        // 成绩册. wrap makes the cell show both lines.
        QCOMPARE(sheet.cellText(1, 1), QStringLiteral("区运动会\n一中成绩册"));
        QVERIFY(sheet.format({1, 1}).wrap);
        // Event titles here carry no number and no 综合成绩, and the time follows after a wider gap
        // than in the age-group book.
        const int sprint = rowOf(sheet, QStringLiteral("甲组男子100米           2026-05-04 09:30"));
        QCOMPARE(sprint, 3);
        // There are seven columns: no unit column, and a lane column where the age-group book has
        // heat/lane.
        QCOMPARE(rowTexts(sheet, 4, 7), (QStringList{"名  次", "道  次", "比赛号", "姓  名", "成  绩",
                                                     "得  分", "备  注"}));
        // Only unit 1's four sprinters appear; the unit-2 sprinters are left out.
        QCOMPARE(columnTexts(sheet, 5, 4, 4), (QStringList{"孙六", "周七", "张一", "李二"}));
        // 张一 is on row 7 with lane 3 on its own and the mark without the "@" prefix.
        QCOMPARE(rowTexts(sheet, 7, 7), (QStringList{"1", "3", "01", "张一", "12.30", "9", ""}));
        // No empty row after an event block.
        QCOMPARE(rowOf(sheet, QStringLiteral("甲组男子1500米           2026-05-04 09:30")), 9);
        // 吴八's "01:05.00" prints as "1:05", compact as in the age-group book but without "@".
        QCOMPARE(rowTexts(sheet, 11, 5), (QStringList{"1", "1", "08", "吴八", "1:05"}));
        // The relay row comes at row 14, after its title at 12 and header at 13, with the members
        // two to a line.
        QCOMPARE(rowTexts(sheet, 14, 7), (QStringList{"1", "2", "", "甲,乙\n丙,丁", "50", "", ""}));
        // Row 14 is the last used row, because the jump and the 60米 have no unit-1 entrant and so
        // get no block.
        QCOMPARE(sheet.usedCells().last().row, 14);
    }

    // Photo-finish winds: a heat's block names its own; without heat blocks
    // the overall title names them all; a unit's book only the heats its
    // entrants ran in (none ran in heat 3).
    void windsNameTheirHeats()
    {
        Meet m;
        // Winds are stored for heats 1 and 3. Nobody runs in heat 3, and heat 2 has no wind.
        for (const auto& [heat, wind] : {std::pair{"1", 2.1}, std::pair{"3", 0.3}})
            m.db->exec(QStringLiteral("INSERT INTO HeatWind(ItemID, RunGroup, Wind) VALUES(?,?,?)"),
                       {kSprint, QString::fromLatin1(heat), wind});
        const Sheet byHeat = ageGroupResultsBook(*m.db, 1, QStringLiteral("甲组"), {.byHeat = true});
        // Heat 1's block names its wind with a sign, and for 2.1 adds the 超风速 note.
        QVERIFY(rowOf(byHeat, QStringLiteral("甲组男子100米         第1组         风速（米/秒）：+2.1（超风速）")));
        // This is an exact match, so it shows that heat 2's title has nothing appended, because no
        // wind is stored for that heat.
        QVERIFY(rowOf(byHeat, QStringLiteral("甲组男子100米         第2组")));
        // With heat blocks, the overall title names no wind.
        QVERIFY(rowOf(byHeat, QStringLiteral("1. 甲组男子100米         综合成绩")));
        const Sheet overall = ageGroupResultsBook(*m.db, 1, QStringLiteral("甲组"), {});
        // Without heat blocks, the overall title lists every stored wind by heat. Heat 3's +0.3 is
        // among them, without the 超风速 note.
        QVERIFY(rowOf(overall, QStringLiteral("1. 甲组男子100米         综合成绩         "
                                              "风速（米/秒）：第1组 +2.1（超风速），第3组 +0.3")));
        // The 1500米 has no wind row, so its title stays plain.
        QVERIFY(rowOf(overall, QStringLiteral("2. 甲组男子1500米         综合成绩")));
        const Sheet unit = unitResultsBook(*m.db, 1, 1);
        // Unit 1's sprinters ran in heats 1 and 2, and only heat 1 has a wind, so only heat 1 is
        // named.
        QVERIFY(rowOf(unit, QStringLiteral("甲组男子100米           2026-05-04 09:30         "
                                           "风速（米/秒）：第1组 +2.1（超风速）")));
    }

    // A combined event: a block per component before the overall result,
    // results by status, stored place and the better mark (the longer jump
    // first), heat and lane only for a race.
    void components()
    {
        Meet m;
        // A combined event with two components below; orderIndex 6 makes it "6." in the overall
        // titles.
        m.build.event({.id = 20, .meet = 1, .item = QStringLiteral("两项全能"), .combined = true,
                       .orderIndex = 6});
        m.build.component({.event = 20, .item = QStringLiteral("100米"), .recordUnit = QStringLiteral("秒.毫秒"),
                           .kind = QStringLiteral("径赛"), .orderIndex = 1});
        m.build.component({.event = 20, .item = QStringLiteral("跳远"), .orderIndex = 2});
        // Three entrants numbered 13, 14 and 15, after Meet's twelve athletes. Their heat, lane,
        // mark and place come from the component rows instead.
        const int first = m.entry(20, 1, "张一", "", "", "", "", 0);
        const int second = m.entry(20, 2, "李二", "", "", "", "", 0);
        const int third = m.entry(20, 2, "王三", "", "", "", "", 0);
        // Writes one component result. Its id, entry*10+order, keeps each entry–component pair
        // distinct. Heat '1' and lane '2' are fixed, points go to GetPay, place goes to StortNO,
        // and the unit follows the component.
        auto result = [&](int entry, int order, const char* kind, const char* mark, const char* place,
                          double points, bool abandon) {
            m.db->exec(QStringLiteral("INSERT INTO GameUnitAlmightiness(GameUnitAlmightinessID, "
                                      "GameUnitID, Record, RecordUnit, ItemID, Kind, OrderIndex, RunGroup, "
                                      "RunWay, Abandon, Fault, GetPay, StortNO) VALUES(?,?,?,?,20,?,?,'1','2',?,0,?,?)"),
                       {entry * 10 + order, entry, QString::fromLatin1(mark),
                        order == 1 ? QStringLiteral("秒.毫秒") : QStringLiteral("米"), QString::fromUtf8(kind),
                        order, int(abandon), points, QString::fromLatin1(place)});
        };
        // 张一 wins the 100米. 李二's faster 12.10 is an abandon, and 王三 has no 100米 row at all.
        result(first, 1, "径赛", "12.50", "1", 812, false);
        result(second, 1, "径赛", "12.10", "", 0, true);
        // In the jump, 李二 is first with 5.60, 张一 is second and 王三 is unplaced.
        result(first, 2, "田赛", " 5.20", "2", 600, false);
        result(second, 2, "田赛", " 5.60", "1", 700, false);
        result(third, 2, "田赛", " 4.90", "", 500, false);

        const Sheet book = ageGroupResultsBook(*m.db, 1, QStringLiteral("甲组"), {});
        const int sprint = rowOf(book, QStringLiteral("甲组男子两项全能   之一   100米"));
        QVERIFY(sprint > 0);
        // A component's header calls the points column 分  值.
        QCOMPARE(rowTexts(book, sprint + 1), (QStringList{"名  次", "组  道", "编  号", "姓  名", "单  位",
                                                          "成  绩", "分  值", "备  注"}));
        QCOMPARE(rowTexts(book, sprint + 2), (QStringList{"1", "1/2", "13", "张一", "一中", "@12.50", "812", ""}));
        // The points cell holds a number, not text.
        QVERIFY(std::holds_alternative<double>(book.cell(sprint + 2, 7)));
        // 李二 sorts after 张一 despite the better mark, because 李二 abandoned. The 0 points print as
        // "0".
        QCOMPARE(rowTexts(book, sprint + 3), (QStringList{"", "1/2", "14", "李二", "二中", "@12.10", "0",
                                                          "- 弃权 -"}));
        const int jump = rowOf(book, QStringLiteral("甲组男子两项全能   之二   跳远"));
        // The 100米 block is a title, a header, two rows and a blank row, so the jump title is five
        // rows down.
        QCOMPARE(jump, sprint + 5);
        // The places read 1, 2 and empty, with the names in the same order.
        QCOMPARE(columnTexts(book, jump + 2, 3, 1), (QStringList{"1", "2", ""}));
        QCOMPARE(columnTexts(book, jump + 2, 3, 4), (QStringList{"李二", "张一", "王三"}));
        // The jump is a field component, so heat/lane stays empty even though every row stores '1'
        // and '2'.
        QCOMPARE(book.cellText(jump + 2, 2), QString());
        // The jump block is a title, a header, three rows and a blank row, and then the combined
        // event's overall block begins.
        QCOMPARE(rowOf(book, QStringLiteral("6. 甲组男子两项全能         综合成绩")), jump + 6);

        const Sheet unit = unitResultsBook(*m.db, 1, 1);
        const int own = rowOf(unit, QStringLiteral("甲组男子两项全能   之一   100米"));
        // In the unit book the component header says 分  数 where the age-group book says 分  值.
        QCOMPARE(rowTexts(unit, own + 1, 7), (QStringList{"名  次", "道  次", "比赛号", "姓  名", "成  绩",
                                                         "分  数", "备  注"}));
        // The unit book shows the lane only, and the mark without "@".
        QCOMPARE(rowTexts(unit, own + 2, 7), (QStringList{"1", "2", "13", "张一", "12.50", "812", ""}));
        QCOMPARE(rowOf(unit, QStringLiteral("甲组男子两项全能   之二   跳远")), own + 4);
    }

    void refusals_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("ageGroup");
        QTest::addColumn<QString>("message");
        // An age group with no events is refused with this message instead of yielding an empty
        // book.
        QTest::newRow("age group without events") << 0 << "丙组" << "该比赛暂时没有设置比赛项目 ...";
        // Unit 3 was never built, so it has no entries and its book is refused.
        QTest::newRow("unit without entries") << 3 << "" << "该单位没有参与任何比赛项目 ...";
    }

    void refusals()
    {
        QFETCH(int, unit);
        QFETCH(QString, ageGroup);
        QFETCH(QString, message);
        Meet m;
        try {
            // unit 0 selects the age-group book instead.
            if (unit)
                unitResultsBook(*m.db, 1, unit);
            else
                ageGroupResultsBook(*m.db, 1, ageGroup, {});
            // Reached only if neither call threw.
            QFAIL("no refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), message);
        }
    }

    // LibreOffice opens both books without complaint (when installed).
    void opensInLibreOffice()
    {
        if (!hasLibreOffice())
            QSKIP("LibreOffice is not installed");
        Meet m;
        QTemporaryDir dir;
        const QString ageGroup = dir.filePath(QStringLiteral("age.xlsx"));
        const QString unit = dir.filePath(QStringLiteral("unit.xlsx"));
        // Both books are written with heat blocks for every event, so the age-group book is at its
        // fullest.
        writeXlsx(ageGroupResultsBook(*m.db, 1, QString(), {.byHeat = true}), ageGroup);
        writeXlsx(unitResultsBook(*m.db, 1, 1), unit);
        // The compact 1500米 mark and the unit title survive the conversion to CSV.
        QVERIFY(libreOfficeCsv(ageGroup).contains(QStringLiteral("@1:05")));
        QVERIFY(libreOfficeCsv(unit).contains(QStringLiteral("一中成绩册")));
    }

    void file()
    {
        if (!canUnzip())
            QSKIP("unzip is not installed");
        Meet m;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("成绩册.xlsx"));
        QList<int> steps;
        // The progress callback gets done and total once per event, so the four 甲组 events give
        // 1/4, 2/4, 3/4 and 4/4.
        writeXlsx(ageGroupResultsBook(*m.db, 1, QStringLiteral("甲组"), {},
                                      [&](int done, int total) { steps << done << total; }),
                  path);
        QCOMPARE(steps, (QList<int>{1, 4, 2, 4, 3, 4, 4, 4}));
        const XlsxContents book = readXlsx(path);
        // Default options give no heat blocks, so row 3 is already the 100米 overall title, with
        // its seven entrants on rows 5 to 11.
        QCOMPARE(book.cell("A1"), QStringLiteral("区运动会总成绩册"));
        QCOMPARE(book.cell("A3"), QStringLiteral("1. 甲组男子100米         综合成绩"));
        // Row 7 is the third entrant, 张一. Heat/lane and the number are stored as text, and the
        // number keeps its zero.
        QCOMPARE(book.cell("B7"), QStringLiteral("1/3"));
        QCOMPARE(book.cell("C7"), QStringLiteral("01"));
        // Row 12 is blank, the 1500米 title is row 13, its header is row 14, and 吴八 is row 15.
        QCOMPARE(book.cell("F15"), QStringLiteral("@1:05"));
        QVERIFY(book.merges.contains("A3:H3"));
        // The two title rows get heights of 25 and 20.
        QCOMPARE(book.rowHeights.value(1), 25.0);
        QCOMPARE(book.rowHeights.value(2), 20.0);
        // The block title cell's borders as the reader reports them: medium on three edges and
        // thin on one.
        QCOMPARE(book.format("A3").borders(), QStringLiteral("medium/thin/medium/medium"));
        QVERIFY(book.format("A4").bold);
        QCOMPARE(book.format("C5").horizontal, QStringLiteral("center"));
        // The jump takes rows 18 to 21 and row 22 is blank. The relay title is row 23, its header
        // row 24 and the team row 25.
        const QString relay = book.cell("D25");
        QCOMPARE(relay, QStringLiteral("甲,乙\n丙,丁"));
        QVERIFY(book.format("D25").wrap);
        // Two lines of names take a row tall enough for them.
        QVERIFY(book.rowHeights.value(25) >= 2 * 11 * 1.3);
        // Printed one page wide, the book's title on every page.
        QCOMPARE(book.print.sheetName, QStringLiteral("甲组总成绩册"));
        // &C centres the header. In the footer, &P and &N stand for the page number and the page
        // count.
        QCOMPARE(book.print.header, QStringLiteral("&C区运动会"));
        QCOMPARE(book.print.footer, QStringLiteral("&C第 &P 页 共 &N 页"));
        // Row 1 repeats as the print title on every page.
        QVERIFY(book.print.titles.endsWith(QStringLiteral("!$1:$1")));
        // The relay's 0 points are written as an empty cell.
        QCOMPARE(book.cell("G25"), QString());
    }
};

VELMORA_DB_TEST_MAIN(TestResultsBook)
#include "tst_results_book.moc"
