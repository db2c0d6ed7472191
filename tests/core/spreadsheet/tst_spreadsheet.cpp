// The workbook engine: cell addresses as the writers give them, the sheet
// operations and how they combine, and the .xlsx file as a spreadsheet
// program reads it back.
#include "core/Error.h"
#include "core/spreadsheet/Sheet.h"
#include "core/spreadsheet/WorkbookFolder.h"
#include "core/spreadsheet/XlsxFile.h"
#include "support/XlsxContents.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QString textOf(const CellValue& value)
{
    // Anything that is not text (an empty cell or a number) gives a marker no expected value
    // equals, so the comparison fails visibly.
    const auto* text = std::get_if<QString>(&value);
    return text ? *text : QStringLiteral("<not text>");
}

QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so a leftover temporary file starting with a dot would show.
    // Sorting by name keeps the comparisons stable.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestSpreadsheet : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test. It points VELMORA_HOME at the test object's temporary folder, which
    // workbooksFolder must then use.
    void init()
    {
        QVERIFY(home_.isValid());
        qputenv("VELMORA_HOME", home_.path().toUtf8());
    }

    // Column names count in base 26 with digits A to Z and no zero. For example, 27 = 1·26 + 1
    // gives AA, 702 = 26·26 + 26 gives ZZ, and 16384 = 24·676 + 6·26 + 4 gives XFD.
    void columnNames_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 1 << "A";
        QTest::newRow("last single") << 26 << "Z";
        QTest::newRow("past Z") << 27 << "AA";
        QTest::newRow("AZ") << 52 << "AZ";
        QTest::newRow("BA") << 53 << "BA";
        QTest::newRow("last double") << 702 << "ZZ";
        QTest::newRow("first triple") << 703 << "AAA";
        QTest::newRow("last of the sheet") << 16384 << "XFD";
    }
    // The test checks both directions, and lower-case names read the same.
    void columnNames()
    {
        QFETCH(int, column);
        QFETCH(QString, name);
        QCOMPARE(columnName(column), name);
        QCOMPARE(columnNumber(name), column);
        QCOMPARE(columnNumber(name.toLower()), column);
    }

    void ranges_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<int>("lastColumn");
        QTest::newRow("row") << "A3:I3" << 3 << 1 << 3 << 9;
        QTest::newRow("one cell") << "C7" << 7 << 3 << 7 << 3;
        // Reversed corners are put in order: I5:A3 becomes rows 3 to 5 and columns 1 (A) to 9 (I).
        QTest::newRow("corners reversed") << "I5:A3" << 3 << 1 << 5 << 9;
        QTest::newRow("past Z") << "Z1:AB2" << 1 << 26 << 2 << 28;
    }
    void ranges()
    {
        QFETCH(QString, reference);
        const CellRange range{QStringView(reference)};
        QTEST(range.first.row, "firstRow");
        QTEST(range.first.column, "firstColumn");
        QTEST(range.last.row, "lastRow");
        QTEST(range.last.column, "lastColumn");
    }

    void badReferencesRefused_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::newRow("empty") << "";
        QTest::newRow("row 0") << "A0";
        QTest::newRow("digits first") << "3A";
        QTest::newRow("no row") << "AB";
        // XFE is column 16385, one past the last; row 1048577 is one past the last row.
        QTest::newRow("past the last column") << "XFE1";
        QTest::newRow("past the last row") << "A1048577";
        QTest::newRow("not a letter") << "甲1";
        QTest::newRow("half a range") << "A1:";
    }
    void badReferencesRefused()
    {
        QFETCH(QString, reference);
        QVERIFY_THROWS_EXCEPTION(Error, (CellRange{QStringView(reference)}));
    }

    // A leading apostrophe is dropped once and the rest kept as text; digits stay text with or
    // without it.
    void cellValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain text") << "第1组" << "第1组";
        QTest::newRow("apostrophe keeps digits as text") << "'0123" << "0123";
        QTest::newRow("only the first apostrophe goes") << "''x" << "'x";
        QTest::newRow("text that looks like a number") << "12.50" << "12.50";
    }
    void cellValues()
    {
        QFETCH(QString, typed);
        Sheet sheet;
        sheet.setCell(2, 3, typed);
        QTEST(textOf(sheet.cell(2, 3)), "kept");
    }

    void emptyTextEmptiesTheCell()
    {
        Sheet sheet;
        sheet.setCell(1, 1, QStringLiteral("x"));
        // An apostrophe alone leaves empty text, which clears the cell instead of storing "".
        sheet.setCell(1, 1, QStringLiteral("'"));
        QVERIFY(std::holds_alternative<std::monostate>(sheet.cell(1, 1)));
        sheet.setCell(1, 2, 3.0);
        QCOMPARE(std::get<double>(sheet.cell(1, 2)), 3.0);
        // The number 3.0 reads back as text "3", with no decimal part.
        QCOMPARE(sheet.cellText(1, 2), QStringLiteral("3"));
        QVERIFY_THROWS_EXCEPTION(Error, sheet.setCell(0, 1, QStringLiteral("x")));
    }

    // A merge keeps the top-left value and takes in the merges it overlaps,
    // then those the grown range overlaps, however far above they start.
    void merges()
    {
        Sheet sheet;
        sheet.setCell(1, 1, QStringLiteral("标题"));
        sheet.setCell(1, 3, QStringLiteral("gone"));
        // Merging A1:D1 keeps A1 and clears C1.
        sheet.merge("A1:D1");
        QCOMPARE(textOf(sheet.cell(1, 1)), QStringLiteral("标题"));
        QVERIFY(std::holds_alternative<std::monostate>(sheet.cell(1, 3)));
        sheet.merge("A3:B3");
        // C1:F2 overlaps A1:D1, so the two become A1:F2, listed after A3:B3.
        sheet.merge("C1:F2");
        QCOMPARE(sheet.merges(), (QList<CellRange>{"A3:B3", "A1:F2"}));
        sheet.merge("H1:H20");
        sheet.merge("G30:I30");
        // G19:G31 overlaps only G30:I30 and grows to G19:I31. That range then overlaps H1:H20,
        // giving G1:I31.
        sheet.merge("G19:G31");
        QCOMPARE(sheet.merges(), (QList<CellRange>{"A3:B3", "A1:F2", "G1:I31"}));
    }

    // Later operations win cell by cell; a font change leaves what it does
    // not name; whole-sheet alignment replaces what cells had.
    void formatsCombine()
    {
        Sheet sheet;
        sheet.setAlignment("A1:B1", Horizontal::Right);
        sheet.setSheetAlignment(Horizontal::Centre, Vertical::Centre);
        // Replaces A1's right alignment from above, and B1's left alignment then applies over the
        // whole-sheet centre.
        sheet.setAlignment("B1", Horizontal::Left);
        sheet.setFont("A1:B1", {.size = 14, .bold = true});
        // Adds italic only, so B1 keeps size 14 and bold from the range.
        sheet.setFont("B1", {.italic = true});
        QCOMPARE(sheet.format({1, 1}).horizontal, Horizontal::Centre);
        QCOMPARE(sheet.format({1, 2}).horizontal, Horizontal::Left);
        QCOMPARE(sheet.format({5, 5}).vertical, Vertical::Centre);
        const CellFormat b1 = sheet.format({1, 2});
        QVERIFY(b1.bold && b1.italic);
        QCOMPARE(b1.fontSize, 14.0);
        QVERIFY(!sheet.format({1, 1}).italic);
    }

    void lines()
    {
        Sheet sheet;
        sheet.drawInnerLines("A1:C2");
        sheet.drawOutline("A1:C2");
        sheet.setEdgeColour("E1", Edge::Right, rgb(255, 0, 0));
        // Cells are {row, column}, so {1, 5} is E1.
        const auto line = [&](Cell c, Edge e) { return sheet.format(c).border(e).line; };
        // Inner lines come first and are thin; the outline that follows makes the range's outer
        // edges medium. A1's top and left are outer, and its right and bottom are inner.
        QCOMPARE(line({1, 1}, Edge::Top), Line::Medium);
        QCOMPARE(line({1, 1}, Edge::Left), Line::Medium);
        QCOMPARE(line({1, 1}, Edge::Right), Line::Thin);
        QCOMPARE(line({1, 1}, Edge::Bottom), Line::Thin);
        QCOMPARE(line({2, 2}, Edge::Bottom), Line::Medium);
        QCOMPARE(line({2, 3}, Edge::Right), Line::Medium);
        QCOMPARE(line({1, 5}, Edge::Right), Line::Thin);
        // Setting a colour alone gives E1's right edge a thin line in that colour, and its other
        // edges stay without lines.
        QCOMPARE(sheet.format({1, 5}).border(Edge::Right).colour, rgb(255, 0, 0));
        QCOMPARE(line({1, 5}, Edge::Left), Line::None);
    }

    // What the writers build comes out of the file as a spreadsheet reads it.
    void fileReadBack()
    {
        // Reading the file back needs an unzip tool; without one the test is skipped.
        if (!canUnzip())
            QSKIP("unzip is not installed");
        Sheet sheet;
        sheet.setSheetAlignment(Horizontal::Centre, Vertical::Centre);
        sheet.setCell(1, 1, QStringLiteral("区运动会"));
        sheet.setFont("A1", {.size = 14, .bold = true});
        sheet.merge("A1:H1");
        sheet.setRowHeight("A1", 25);
        sheet.setColumnWidth(columnRange(2, 3), 13);
        sheet.setCell(2, 1, 7.0);
        sheet.setCell(2, 2, QStringLiteral("'007"));
        sheet.setCell(2, 3, QStringLiteral("张三\n李四"));
        sheet.setCell(2, 28, QStringLiteral("past Z"));
        sheet.drawInnerLines("A3:B3");
        sheet.drawOutline("A3:B3");

        const QString path = home_.filePath(QStringLiteral("engine.xlsx"));
        QVERIFY(writeXlsx(sheet, path));
        const XlsxContents book = readXlsx(path);
        QCOMPARE(book.cell("A1"), QStringLiteral("区运动会"));
        QCOMPARE(book.merges, QStringList{"A1:H1"});
        QCOMPARE(book.rowHeights.value(1), 25.0);
        // Widths are compared within 1, since a stored width may differ a little from the one set.
        QVERIFY(qAbs(book.columnWidths.value(2) - 13) < 1);
        QVERIFY(qAbs(book.columnWidths.value(3) - 13) < 1);
        QVERIFY(!book.columnWidths.contains(1));
        // Only the cell set from a double is stored as a number; "'007" stays the text "007".
        QCOMPARE(book.numberCells, (QStringList{"A2"}));
        QCOMPARE(book.cell("A2"), QStringLiteral("7"));
        QCOMPARE(book.cell("B2"), QStringLiteral("007"));
        QCOMPARE(book.cell("AB2"), QStringLiteral("past Z"));
        QVERIFY(book.format("C2").wrap);
        QVERIFY(!book.format("B2").wrap);
        const XlsxFormat title = book.format("A1");
        QVERIFY(title.bold);
        QCOMPARE(title.size, 14.0);
        QCOMPARE(title.horizontal, QStringLiteral("center"));
        QCOMPARE(title.vertical, QStringLiteral("center"));
        // The borders read left/right/top/bottom. A3's left edge is the outline (medium) and its
        // right edge is an inner line (thin); B3 is the mirror image.
        QCOMPARE(book.format("A3").borders(), QStringLiteral("medium/thin/medium/medium"));
        QCOMPARE(book.format("B3").borders(), QStringLiteral("thin/medium/medium/medium"));
    }

    // Every sheet prints on A4, one page wide, the title rows on each page,
    // the meet over it and "第 N 页 共 M 页" under it; columns too wide to
    // stand upright print across.
    void printSetupReadBack_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("orientation");
        QTest::newRow("eight narrow columns") << 8 << "总成绩册" << "总成绩册" << "portrait";
        // Twelve columns of width 10 are too wide to print upright, so the sheet turns landscape;
        // eight stay portrait.
        QTest::newRow("twelve wide columns") << 12 << "秩序册" << "秩序册" << "landscape";
        // The characters / [ ] : become spaces, and a run of them becomes one space: "]:" turns
        // into a single space.
        QTest::newRow("tab name cleaned") << 2 << "成绩/名次[甲组]:男子" << "成绩 名次 甲组 男子" << "portrait";
        QTest::newRow("no name") << 2 << "" << "Sheet1" << "portrait";
    }
    void printSetupReadBack()
    {
        if (!canUnzip())
            QSKIP("unzip is not installed");
        QFETCH(int, columns);
        QFETCH(QString, name);
        Sheet sheet;
        sheet.setColumnWidth(columnRange(1, columns), 10);
        sheet.setCell(1, 1, QStringLiteral("标题"));
        sheet.setCell(3, columns, QStringLiteral("末列"));
        // The last value, 2, makes rows 1 to 2 the title rows. The "&" in the header text must be
        // stored doubled, as the header below expects.
        sheet.setPrintSetup({name, QStringLiteral("区运动会 & 田径赛"), 2});
        const QString path = home_.filePath(QStringLiteral("print.xlsx"));
        QVERIFY(writeXlsx(sheet, path));
        const XlsxPrint print = readXlsx(path).print;
        QTEST(print.sheetName, "tab");
        QTEST(print.orientation, "orientation");
        QCOMPARE(print.paperSize, 9);
        QVERIFY(print.fitToPage);
        QCOMPARE(print.fitToHeight, QStringLiteral("0"));
        // An absent fitToWidth is accepted alongside "1".
        QVERIFY(print.fitToWidth.isEmpty() || print.fitToWidth == QStringLiteral("1"));
        QCOMPARE(print.header, QStringLiteral("&C区运动会 && 田径赛"));
        QCOMPARE(print.footer, QStringLiteral("&C第 &P 页 共 &N 页"));
        QVERIFY2(print.titles.endsWith(QStringLiteral("!$1:$2")), qPrintable(print.titles));
    }

    // A column is as wide as its longest line of text, a row as tall as its
    // lines; a width or height the writer set that is already enough stays,
    // and a title merged across columns widens none of them.
    void columnsAndRowsFitTheirText()
    {
        if (!canUnzip())
            QSKIP("unzip is not installed");
        Sheet sheet;
        sheet.setCell(1, 1, QStringLiteral("甲组男子4×100米接力预赛"));
        sheet.merge("A1:C1");
        // This cell sets column A's width: seven Chinese characters and "4×100". The longer title
        // in A1 is merged across A1:C1 and must not count.
        sheet.setCell(2, 1, QStringLiteral("甲组男子4×100米接力"));
        sheet.setCell(2, 2, QStringLiteral("12.30"));
        // A width of 30 already fits the three lines of C2, so it stays.
        sheet.setColumnWidth(columnRange(3, 3), 30);
        sheet.setCell(2, 3, QStringLiteral("欧阳明月,李四\n王五,赵六\n钱七"));
        sheet.setRowHeight("A3", 40);
        sheet.setCell(3, 4, QStringLiteral("甲\n乙"));
        const QString path = home_.filePath(QStringLiteral("fit.xlsx"));
        QVERIFY(writeXlsx(sheet, path));
        const XlsxContents book = readXlsx(path);
        // Seven Chinese characters and five others.
        QVERIFY2(book.columnWidths.value(1) >= 7 * 2 + 5, qPrintable(QString::number(book.columnWidths.value(1))));
        QVERIFY(!book.columnWidths.contains(2));
        QVERIFY(qAbs(book.columnWidths.value(3) - 30) < 1);
        // C2's three lines make row 2 at least 3 × 11 × 1.3 tall.
        QVERIFY(book.rowHeights.value(2) >= 3 * 11 * 1.3);
        // D3's two short lines fit in the height of 40 set for row 3, so that height stays.
        QCOMPARE(book.rowHeights.value(3), 40.0);
        QVERIFY(!book.rowHeights.contains(1));
    }

    // A write that fails half-way leaves nothing under the name, nor a
    // temporary file beside it; with Keep, a file already there stays;
    // without, it is replaced.
    void writingIsAllOrNothing()
    {
        const QString folder = home_.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/book.xlsx");
        Sheet tooLong;
        // A cell of 40000 characters makes the write throw, and the folder must then hold no file
        // at all.
        tooLong.setCell(1, 1, QString(40000, QLatin1Char('x')));
        QVERIFY_THROWS_EXCEPTION(Error, writeXlsx(tooLong, path));
        QCOMPARE(filesIn(folder), QStringList());

        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("mine") == 4);
        existing.close();
        Sheet sheet;
        sheet.setCell(1, 1, QStringLiteral("x"));
        // With Keep, an existing file is left as it was and the call returns false.
        QVERIFY(!writeXlsx(sheet, path, ExistingFile::Keep));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("mine"));
        existing.close();
        QCOMPARE(filesIn(folder), QStringList{"book.xlsx"});

        // Replacing gives the file the permissions of a new workbook: its owner's alone.
        QVERIFY(writeXlsx(sheet, path));
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        // The replaced file is now a zip archive, which starts with "PK".
        QVERIFY(existing.readAll().startsWith("PK"));

        try {
            // Writing into a folder that does not exist throws an Error whose message ends with
            // the full path.
            writeXlsx(sheet, folder + QStringLiteral("/missing/book.xlsx"));
            QFAIL("wrote into a missing folder");
        } catch (const Error& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("无法写入工作簿文件：") + folder + QStringLiteral("/missing/book.xlsx"));
        }
    }

    // New files in the private "Workbooks" folder, named after the title and
    // the time, never replacing one another.
    void savedWorkbooks()
    {
        Sheet sheet;
        sheet.setCell(1, 1, QStringLiteral("x"));
        const QDateTime at(QDate(2026, 5, 4), QTime(9, 30, 12));
        // "/" in the title becomes "_", and the time is added as yyyyMMdd-HHmmss. A second save
        // with the same title and time gets " (2)" rather than replacing the first.
        const QString first = saveNewWorkbook(sheet, QStringLiteral("秩序册@A/B 运动会"), at);
        const QString second = saveNewWorkbook(sheet, QStringLiteral("秩序册@A/B 运动会"), at);
        const QString folder = workbooksFolder();
        QCOMPARE(folder, home_.filePath(QStringLiteral("Workbooks")));
        QCOMPARE(first, folder + QStringLiteral("/秩序册@A_B 运动会 20260504-093012.xlsx"));
        QCOMPARE(second, folder + QStringLiteral("/秩序册@A_B 运动会 20260504-093012 (2).xlsx"));
        QCOMPARE(filesIn(folder).size(), 2);
        // Neither the folder nor the files may be readable by group or others.
        QCOMPARE(QFile::permissions(folder) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QCOMPARE(QFile::permissions(first) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

private:
    // One temporary folder serves the whole test object, so files written by one test stay for the
    // next; each test uses its own file names.
    QTemporaryDir home_;
};

QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
