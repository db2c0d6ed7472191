// Check-in sheets: a block per heat with heats as numbers, lanes past eight
// in a further block, team members two to a line, and the written file.
#include "core/Error.h"
#include "core/documents/CheckInSheets.h"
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

// Event ids used both to build the meet and to pick events; checkInSheets receives them as relay,
// jump, sprint, yet the blocks test expects the sprint at row 1 and the relay at row 28, so the
// order passed in does not set the sheet's order.
constexpr int kSprint = 10;
constexpr int kRelay = 11;
constexpr int kJump = 12;

// 100米 with heats "1" (lanes 1, 9 and 16 of a 16-lane track), "10" and "2";
// a later relay with two teams of four and five members; a field event.
struct Meet {
    // Each Meet gets its own fresh database, and build is declared after db because it is
    // initialised from *db; swapping the two members would hand it an unset pointer.
    std::unique_ptr<Db> db = freshDb();
    MeetBuilder build{*db};

    Meet()
    {
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        // Sixteen lanes make lanes 9 to 16 spill into a second block of eight columns below the
        // first.
        build.event({.id = kSprint, .meet = 1, .kind = QStringLiteral("径赛"),
                     .item = QStringLiteral("100米"), .lanes = 16});
        // The relay is a team event, so its entrants are teams whose members come from
        // GameUnitPlayer rows added by team().
        build.event({.id = kRelay, .meet = 1, .kind = QStringLiteral("径赛"),
                     .item = QStringLiteral("4×100米接力"), .team = true,
                     .runDate = QDateTime(QDate(2026, 5, 4), QTime(15, 0))});
        // The field event gets only an id and a meet; the blocks test expects the last used cell
        // at row 33, the end of the relay's block, so its one entrant adds no cells.
        build.event({.id = kJump, .meet = 1});
        entry(kSprint, QStringLiteral("一道"), "1", "1");
        entry(kSprint, QStringLiteral("九道"), "1", "9");
        entry(kSprint, QStringLiteral("十六道"), "1", "16");
        // Heat "10" is added before heat "2"; the blocks test expects 1, 2, 10, which is numeric
        // order, where text order would put "10" before "2".
        entry(kSprint, QStringLiteral("十组"), "10", "1");
        entry(kSprint, QStringLiteral("二组"), "2", "3");
        entry(kJump, QStringLiteral("跳远"), "1", "1");
        // Relay teams run in lanes 2 and 4, so with the label in column 1 they land in columns 3
        // and 5, the cells teamNames checks.
        team(QStringLiteral("接力一队"), "2", {"甲", "乙", "丙", "丁"});
        team(QStringLiteral("接力二队"), "4", {"子", "丑", "寅", "卯", "辰"});
    }

    // Every entrant belongs to unit 1 with player -1, so no athlete record stands behind it; heat
    // and lane are stored as text, and the new entry's id is returned for team().
    int entry(int event, const QString& name, const char* heat, const char* lane)
    {
        return build.entry({.meet = 1, .event = event, .unit = 1, .player = -1, .name = name,
                            .runGroup = QString::fromLatin1(heat),
                            .runWay = QString::fromLatin1(lane)});
    }

    void team(const QString& name, const char* lane, const QStringList& members)
    {
        // Both teams sit in relay heat "1", so they share one block whose title the blocks test
        // expects at row 28.
        const int id = entry(kRelay, name, "1", lane);
        for (const QString& member : members)
            db->exec(QStringLiteral("INSERT INTO GameUnitPlayer(GameUnitPlayerID, GameUnitID, "
                                    "PlayerID, PlayerName) VALUES(?,?,0,?)"),
                     {db->scalar(QStringLiteral("SELECT COALESCE(MAX(GameUnitPlayerID),0)+1 "
                                                "FROM GameUnitPlayer")),
                      id, member});
    }

    Sheet sheets(bool relayOrder = false)
    {
        // relayOrder is false unless asked for; with it false the teamNames test expects the
        // relay's name cells to stay empty.
        return checkInSheets(*db, {kRelay, kJump, kSprint}, relayOrder);
    }
};

// Reads columns 1 to columns of one row; the default of 9 is the label column plus eight lanes.
QStringList rowTexts(const Sheet& sheet, int row, int columns = 9)
{
    QStringList texts;
    for (int c = 1; c <= columns; ++c)
        texts << sheet.cellText(row, c);
    return texts;
}

} // namespace

class TestCheckInSheets : public QObject {
    Q_OBJECT
private slots:
    // Heats 1, 2, 10 by number; the 16-lane heat takes a second block of
    // lanes 9 to 16, and the next heat starts 13 rows below its title.
    void blocks()
    {
        Meet m;
        const Sheet sheet = m.sheets();
        // The title is the group, sex and item, five spaces, then the heat; its row is merged
        // across A1:I1, as the file test checks.
        QCOMPARE(sheet.cellText(1, 1), QStringLiteral("甲组男子100米     第1组"));
        QCOMPARE(rowTexts(sheet, 2), (QStringList{"道 次", "第1道", "第2道", "第3道", "第4道",
                                                  "第5道", "第6道", "第7道", "第8道"}));
        // Only lane 1 has an entrant in heat 1's first block, so lane 2's name cell is empty.
        QCOMPARE(rowTexts(sheet, 3, 3), (QStringList{"姓 名", "一道", ""}));
        // The unit row shows the unit's short name in brackets, not its full name.
        QCOMPARE(rowTexts(sheet, 4, 2), (QStringList{"单 位", "[一中]"}));
        QCOMPARE(rowTexts(sheet, 8), (QStringList{"道 次", "第9道", "第10道", "第11道", "第12道",
                                                  "第13道", "第14道", "第15道", "第16道"}));
        // Lane 9 lands in column 2 and lane 16 in column 9 of the second block, with the lanes
        // between left empty.
        QCOMPARE(rowTexts(sheet, 9), (QStringList{"姓 名", "九道", "", "", "", "", "", "", "十六道"}));
        // Row 14 is 1 + 13: heat 1 needs two blocks before heat 2's title.
        QCOMPARE(sheet.cellText(14, 1), QStringLiteral("甲组男子100米     第2组"));
        QCOMPARE(sheet.cellText(16, 4), QStringLiteral("二组"));
        // Row 21 is 14 + 7: a heat with a single block of eight lanes takes seven rows.
        QCOMPARE(sheet.cellText(21, 1), QStringLiteral("甲组男子100米     第10组"));
        // Row 28 is 21 + 7 again, after heat 10's one block.
        QCOMPARE(sheet.cellText(28, 1), QStringLiteral("甲组男子4×100米接力     第1组"));
        // 33 is 28 + 5, the last row the relay's one-block heat writes.
        QCOMPARE(sheet.usedCells().last().row, 33);

        QCOMPARE(sheet.rowHeights().at(7), 10.0);
        QCOMPARE(sheet.rowHeights().at(13), 18.0);
        QCOMPARE(sheet.rowHeights().at(11), 25.0);
        QVERIFY(sheet.merges().contains(CellRange("A7:I7")));
        QVERIFY(sheet.merges().contains(CellRange("A14:I14")));
        QCOMPARE(sheet.format({1, 1}).fontSize, 13.0);
        QCOMPARE(sheet.format({1, 1}).horizontal, std::optional(Horizontal::Left));
        // The name row bold up to the last entrant.
        QVERIFY(sheet.format({9, 9}).bold && sheet.format({3, 2}).bold && !sheet.format({3, 3}).bold);
        // The lane row's last column has a medium right edge, while edges between lanes inside a
        // block are thin.
        QCOMPARE(sheet.format({8, 9}).border(Edge::Right).line, Line::Medium);
        QCOMPARE(sheet.format({10, 5}).border(Edge::Left).line, Line::Thin);
    }

    void teamNames_data()
    {
        // With relayOrder true the names cell lists members two to a line; a fifth member stands
        // alone on a third line.
        QTest::addColumn<bool>("relayOrder");
        QTest::addColumn<QString>("four");
        QTest::addColumn<QString>("five");
        QTest::newRow("members") << true << "甲,乙\n丙,丁" << "子,丑\n寅,卯\n辰";
        // Without relay order the teams' name cells are left empty.
        QTest::newRow("no relay order") << false << "" << "";
    }

    void teamNames()
    {
        QFETCH(bool, relayOrder);
        QFETCH(QString, four);
        QFETCH(QString, five);
        Meet m;
        const Sheet sheet = m.sheets(relayOrder);
        // Row 30 is the relay block's name row, title 28 plus two; columns 3 and 5 are lanes 2 and
        // 4.
        QCOMPARE(sheet.cellText(30, 3), four);
        QCOMPARE(sheet.cellText(30, 5), five);
        // The unit row holds the team's name in brackets whether or not relay order is on.
        QCOMPARE(sheet.cellText(31, 3), QStringLiteral("[接力一队]"));
        QCOMPARE(sheet.cellText(31, 5), QStringLiteral("[接力二队]"));
    }

    void file()
    {
        // Skipped rather than failed where unzip is absent.
        if (!canUnzip())
            QSKIP("unzip is not installed");
        Meet m;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("检录纸.xlsx"));
        QList<int> events;
        // Only sprint and relay are exported, with relay order on and a progress callback that
        // records each (done, total) pair.
        writeXlsx(checkInSheets(*m.db, {kSprint, kRelay}, true,
                                {.events = [&](int done, int total) { events << done << total; }}),
                  path);
        // Two events give two calls, (1, 2) then (2, 2).
        QCOMPARE(events, (QList<int>{1, 2, 2, 2}));
        const XlsxContents book = readXlsx(path);
        // The written cell matches the Sheet's own A21, heat 10's title.
        QCOMPARE(book.cell("A21"), QStringLiteral("甲组男子100米     第10组"));
        QCOMPARE(book.cell("I8"), QStringLiteral("第16道"));
        QCOMPARE(book.cell("C30"), QStringLiteral("甲,乙\n丙,丁"));
        QVERIFY(book.format("C30").wrap);
        // The file's widths carry the spreadsheet's padding.
        QVERIFY(qAbs(book.columnWidths.value(1) - 7) < 1);
        QVERIFY(qAbs(book.columnWidths.value(9) - 10) < 1);
        QCOMPARE(book.rowHeights.value(7), 10.0);
        QVERIFY(book.merges.contains("A1:I1"));
        QCOMPARE(book.format("A2").borders(), QStringLiteral("medium/thin/medium/thin"));
        // Printed one page wide under the meet's name; the relay's names get
        // a row tall enough for their two lines.
        QCOMPARE(book.print.sheetName, QStringLiteral("检录纸"));
        // "&C" is the spreadsheet header code for the centre section, which here holds the meet's
        // name.
        QCOMPARE(book.print.header, QStringLiteral("&C区运动会"));
        // A fit-to-height of 0 leaves the page count down the sheet free while width is fitted.
        QCOMPARE(book.print.fitToHeight, QStringLiteral("0"));
        // Two lines of 11-point text at 1.3 line spacing give 2 × 11 × 1.3 = 28.6 points.
        QVERIFY(book.rowHeights.value(30) >= 2 * 11 * 1.3);
    }

    // LibreOffice opens the written file without complaint (when installed).
    void opensInLibreOffice()
    {
        if (!hasLibreOffice())
            QSKIP("LibreOffice is not installed");
        Meet m;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheets.xlsx"));
        writeXlsx(m.sheets(true), path);
        // The file is converted to CSV, and the last lane heading must appear in it.
        QVERIFY(libreOfficeCsv(path).contains(QStringLiteral("第16道")));
    }

    void nothingTicked()
    {
        Meet m;
        try {
            // An empty event list must throw an Error; QFAIL runs only if it returns.
            checkInSheets(*m.db, {}, false);
            QFAIL("no refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("请在第一列打勾，至少选择一个项目进行导出。"));
        }
    }
};

VELMORA_DB_TEST_MAIN(TestCheckInSheets)
#include "tst_check_in_sheets.moc"
