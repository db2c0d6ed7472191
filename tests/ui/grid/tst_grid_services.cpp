// Services every data grid shares: export in five formats, printing, column
// filter, combined query builder and saved layouts.
#include "core/Error.h"
#include "core/data/Paths.h"
#include "core/query/FieldKind.h"
#include "support/MeetBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/grid/GridRoles.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/UnitCommonQuery.h"
#include "ui/grid/UnitFieldsFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::test::control;

namespace {

// Describes one grid column: its header title, the field name stored under FieldNameRole, and its
// FieldKind stored under FieldKindRole.
struct ColumnSpec {
    const char* title;
    const char* field;
    FieldKind kind;
};

// Five columns covering the number, text, date and yes/no kinds. The builder tests pick fields by
// these titles, and the layout and export tests refer to them by index 0 to 4.
const ColumnSpec kColumns[] = {
    {"编号", "GameID", FieldKind::Number},   {"名称", "GameName", FieldKind::Text},
    {"开始日期", "FromDate", FieldKind::Date}, {"锁定", "IsLock", FieldKind::YesNo},
    {"备注", "Remark", FieldKind::Text},
};

// The first row's remark holds a comma, double quotes and a newline, so each format's quoting and
// line handling is exercised. The second row's name has <, > and &, for escaping. Its remark is
// the number 12.5, for numeric cells.
QList<QVariantList> sampleRows()
{
    return {
        {1, QStringLiteral("秋季运动会"), QStringLiteral("2024-09-20"), QStringLiteral("否"),
         QStringLiteral("含,逗号和\"引号\"\n第二行")},
        {2, QStringLiteral("春季<运动会>&"), QStringLiteral("2025-04-10"), QStringLiteral("是"), 12.5},
    };
}

// A grid as the windows have it: titles in the header, field names and kinds
// in the header roles.
std::unique_ptr<QTableView> makeGrid(const QList<QVariantList>& rows = sampleRows())
{
    auto grid = std::make_unique<QTableView>();
    // The model is parented to the grid, so it is deleted along with the grid.
    auto* model = new QStandardItemModel(0, int(std::size(kColumns)), grid.get());
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        model->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kColumns[c].title));
        // Field names and kinds live in header roles next to the visible title. The builder reads
        // the kind to choose its panel, and layout restore matches columns by field name.
        model->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kColumns[c].field), FieldNameRole);
        model->setHeaderData(c, Qt::Horizontal, int(kColumns[c].kind), FieldKindRole);
    }
    for (const QVariantList& row : rows) {
        QList<QStandardItem*> items;
        for (const QVariant& value : row) {
            auto* item = new QStandardItem;
            // Values are stored as they are, so 1 and 12.5 stay numeric. The workbook check
            // depends on that to find number cells.
            item->setData(value, Qt::DisplayRole);
            items << item;
        }
        model->appendRow(items);
    }
    grid->setModel(model);
    return grid;
}

// The export case: "锁定" hidden, "名称" moved to the front, one row selected.
std::unique_ptr<QTableView> arrangedGrid()
{
    auto grid = makeGrid();
    // Column 3 (锁定) is hidden, 名称 is moved to visual position 0, and row 1 is selected. The
    // exports still contain both rows, so a selection does not narrow what is exported.
    grid->setColumnHidden(3, true);
    grid->horizontalHeader()->moveSection(1, 0);
    grid->selectRow(1);
    return grid;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty array, so the comparison fails rather than the helper
    // throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray unzipEntry(const QString& archive, const QString& entry)
{
    QProcess unzip;
    // Uses the external unzip tool; -p writes the entry to standard output. A missing tool, a
    // missing entry or a non-zero exit gives an empty result, which the workbook check reports.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    if (!unzip.waitForFinished() || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

int pdfPages(const QByteArray& pdf)
{
    // Counts page objects by "/Type /Page" followed by a newline, a carriage return or a space.
    // The page tree's "/Type /Pages" has an 's' next, so it is not counted.
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

// The builder over the sample grid and the meets window's base query.
struct Builder {
    // Declaration order matters. The grid and prompter are built before the window that takes
    // them, and the window is destroyed first.
    std::unique_ptr<QTableView> grid = makeGrid();
    test::ScriptedPrompter prompter;
    Dialect dialect{Backend::Sqlite};
    // The base query ends in a newline and a lower-case "order by". The result checks expect the
    // WHERE clause to go before "order by" and that newline to be gone.
    TFrmCommonQuery window{grid.get(), dialect,
                           QStringLiteral("SELECT * FROM Game order by GameID DESC\n"), prompter};

    template <typename T>
    T* get(const char* name) { return control<T>(&window, name); }

    void chooseField(const QString& title)
    {
        auto* list = get<QListWidget>("ListFields");
        const QList<QListWidgetItem*> found = list->findItems(title, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        list->setCurrentItem(found.constFirst());
        // setCurrentItem does not emit itemClicked, so the click signal is emitted by hand to
        // trigger the window's field choice.
        emit list->itemClicked(found.constFirst());
    }
    void addCondition(const QString& value = {})
    {
        // The empty default suits yes/no fields, whose value comes from the radio buttons rather
        // than the text box.
        get<QLineEdit>("EditValue1")->setText(value);
        get<QPushButton>("BtnAddCondition")->click();
    }
    QString sql() { return get<QPlainTextEdit>("MemoSql")->toPlainText(); }
    QString chinese() { return get<QPlainTextEdit>("MemoChinese")->toPlainText(); }
    // isVisibleTo(&window) answers without the dialog ever being shown.
    bool shown(const char* name) { return get<QWidget>(name)->isVisibleTo(&window); }
};

} // namespace

class TstGridServices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void captionsAreExact_data();
    void captionsAreExact();

    void exportFileNames_data();
    void exportFileNames();
    void csvExport();
    void textExport();
    void htmlExport();
    void rtfExport();
    void workbookExport();
    void exportFetchesEveryRow();
    void exportToUnwritablePlaceRefused_data();
    void exportToUnwritablePlaceRefused();

    void builderListsFieldColumns();
    void builderPanelsFollowFieldKind_data();
    void builderPanelsFollowFieldKind();
    void builderAsksForAFieldFirst();
    void builderRefusesNonNumber();
    void builderJoinsContainsWithOrAndRunsReadOnly();
    void builderNegatedYesNo();
    void builderStartAgainClearsEverything();
    void builderHandEditedSqlCannotChangeData();
    void builderCancelGivesNothing();

    void filterListsColumnsTickedWhenVisible();
    void filterMayHideAllColumns();
    void filterClosedWithoutOkChangesNothing();
    void filterOpensOnlyOnce();

    void layoutRoundTripKeepsOtherEntries();
    void layoutOfMissingSectionChangesNothing();
    void layoutAppliesToColumnsItStillKnows();

    void printRendersPagesWithBreaks();

private:
    // Holds the export files and PDFs, all of which are removed together with the directory.
    QTemporaryDir scratch_;
    std::unique_ptr<Db> db_;
};

void TstGridServices::initTestCase()
{
    QVERIFY(scratch_.isValid());
    // Also points the data folder at a scratch directory.
    db_ = test::freshDb();
    test::MeetBuilder build(*db_);
    // Three meets. The hand-edit check expects the count to stay 3, and only the first two names
    // match 秋 or 春.
    for (const auto& [id, name] : {std::pair{1, "秋季运动会"}, {2, "春季运动会"}, {3, "冬季越野赛"}})
        build.meet({.id = id, .name = QString::fromUtf8(name)});
}

void TstGridServices::captionsAreExact_data()
{
    test::captionRows({
        {"TFrmCommonQuery", "", "综合查询"},
        {"TFrmFieldsFilter", "", "数据显示列（字段）过滤"},
    });
}

void TstGridServices::captionsAreExact()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    Builder b;
    const auto grid = arrangedGrid();
    // The filter window is built over the arranged grid, so its captions are read with a hidden
    // and moved column present.
    TFrmFieldsFilter filter(grid.get());
    const QWidget* w = window == QLatin1String("TFrmCommonQuery") ? static_cast<QWidget*>(&b.window) : &filter;
    QCOMPARE(test::shownText(w, control), text);
}

void TstGridServices::exportFileNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("written");

    // An extension already present is kept when it matches case-insensitively, as in a.CSV and
    // a.XLSX. A different one, as in a.csv exported as HTML, gets .htm appended. Text appends
    // upper-case .TXT but keeps an existing lower-case .txt.
    QTest::newRow("csv appended") << "导出文件1" << int(ExportFormat::Csv) << "导出文件1.csv";
    QTest::newRow("csv upper case kept") << "a.CSV" << int(ExportFormat::Csv) << "a.CSV";
    QTest::newRow("csv mixed case kept") << "a.Csv" << int(ExportFormat::Csv) << "a.Csv";
    QTest::newRow("workbook appended") << "/tmp/成绩" << int(ExportFormat::Workbook)
                                       << "/tmp/成绩.xlsx";
    QTest::newRow("workbook kept") << "a.XLSX" << int(ExportFormat::Workbook) << "a.XLSX";
    QTest::newRow("html appended") << "a.csv" << int(ExportFormat::Html) << "a.csv.htm";
    QTest::newRow("rtf kept") << "a.rtf" << int(ExportFormat::Rtf) << "a.rtf";
    QTest::newRow("text appended as written") << "a" << int(ExportFormat::Text) << "a.TXT";
    QTest::newRow("text lower case kept") << "a.txt" << int(ExportFormat::Text) << "a.txt";
}

void TstGridServices::exportFileNames()
{
    QFETCH(QString, chosen);
    QFETCH(int, format);
    QFETCH(QString, written);

    QCOMPARE(exportFileName(chosen, static_cast<ExportFormat>(format)), written);
}

void TstGridServices::csvExport()
{
    const auto grid = arrangedGrid();
    const QString path = scratch_.filePath(QStringLiteral("grid.csv"));
    exportGridToFile(grid.get(), path, ExportFormat::Csv);

    // The file starts with a three-byte prefix. Columns follow the visual order without the hidden
    // 锁定, and rows end in CRLF. The remark is quoted, its inner quotes doubled, and its newline
    // kept inside the quotes. The characters < > & are left as they are.
    QCOMPARE(readFile(path),
             QByteArray("\xEF\xBB\xBF")
                 + QStringLiteral("名称,编号,开始日期,备注\r\n"
                                  "秋季运动会,1,2024-09-20,\"含,逗号和\"\"引号\"\"\n第二行\"\r\n"
                                  "春季<运动会>&,2,2025-04-10,12.5\r\n")
                       .toUtf8());
}

void TstGridServices::textExport()
{
    const auto grid = arrangedGrid();
    const QString path = scratch_.filePath(QStringLiteral("grid.txt"));
    exportGridToFile(grid.get(), path, ExportFormat::Text);

    // Tab-separated with LF line ends and no quoting. The remark's embedded newline becomes a
    // space, so each record stays on one line.
    QCOMPARE(QString::fromUtf8(readFile(path)),
             QStringLiteral("名称\t编号\t开始日期\t备注\n"
                            "秋季运动会\t1\t2024-09-20\t含,逗号和\"引号\" 第二行\n"
                            "春季<运动会>&\t2\t2025-04-10\t12.5\n"));
}

void TstGridServices::htmlExport()
{
    const auto grid = arrangedGrid();
    const QString path = scratch_.filePath(QStringLiteral("grid.htm"));
    exportGridToFile(grid.get(), path, ExportFormat::Html);

    const QString html = QString::fromUtf8(readFile(path));
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(html.contains(
        QStringLiteral("<tr><th>名称</th><th>编号</th><th>开始日期</th><th>备注</th></tr>")));
    QVERIFY(html.contains(QStringLiteral("<tr><td>春季&lt;运动会&gt;&amp;</td><td>2</td>"
                                         "<td>2025-04-10</td><td>12.5</td></tr>")));
    QVERIFY(html.contains(QStringLiteral("<td>含,逗号和&quot;引号&quot;<br>第二行</td>")));
    // Three rows: the header and the two data rows. Selecting row 1 did not drop row 0.
    QCOMPARE(html.count(QStringLiteral("<tr>")), 3);
    QVERIFY(!html.contains(QStringLiteral("锁定")));
}

void TstGridServices::rtfExport()
{
    const auto grid = arrangedGrid();
    const QString path = scratch_.filePath(QStringLiteral("grid.rtf"));
    exportGridToFile(grid.get(), path, ExportFormat::Rtf);

    const QByteArray rtf = readFile(path);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    for (char byte : rtf)
        QVERIFY(static_cast<unsigned char>(byte) < 0x80);
    QCOMPARE(rtf.count('{'), rtf.count('}'));
    // One \row per table row: the header plus two data rows.
    QCOMPARE(rtf.count("\\row"), 3);
    // 名称 as a bold title; 秋 (U+79CB) and 运 (U+8FD0, negative as signed 16-bit).
    QVERIFY(rtf.contains("\\b \\u21517?\\u31216?\\b0\\cell"));
    QVERIFY(rtf.contains("\\u31179?"));
    QVERIFY(rtf.contains("\\u-28720?"));
    // The remark's newline becomes an RTF \line inside its cell.
    QVERIFY(rtf.contains("\\line "));
    QVERIFY(!rtf.contains("\\u38145?")); // 锁 of the hidden column
}

void TstGridServices::workbookExport()
{
    const auto grid = arrangedGrid();
    const QString path = scratch_.filePath(QStringLiteral("grid.xlsx"));
    exportGridToFile(grid.get(), path, ExportFormat::Workbook);

    // An xlsx file is a zip archive, and zip archives begin with "PK".
    QVERIFY(readFile(path).startsWith("PK"));
    const QString strings =
        QString::fromUtf8(unzipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    const QString sheet =
        QString::fromUtf8(unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QVERIFY2(!strings.isEmpty() && !sheet.isEmpty(), "not a workbook with a sheet");
    for (const QString& text : {QStringLiteral("<t>名称</t>"), QStringLiteral("<t>编号</t>"),
                                QStringLiteral("<t>秋季运动会</t>"),
                                QStringLiteral("<t>春季&lt;运动会&gt;&amp;</t>")})
        QVERIFY2(strings.contains(text), qPrintable(text));
    QVERIFY(!strings.contains(QStringLiteral("锁定")));
    // Numbers are number cells (no shared-string type), text cells are strings.
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"B2\"(?![^>]*t=)[^>]*><v>1</v>"))));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D3\"(?![^>]*t=)[^>]*><v>12.5</v>"))));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A2\"[^>]*t=\"s\""))));
    // Only four columns are written. No cell in column E shows that the hidden column was left out
    // and not merely blanked.
    QVERIFY(!sheet.contains(QStringLiteral("r=\"E")));
}

// Database grids fetch rows in batches; an export holds all of them.
void TstGridServices::exportFetchesEveryRow()
{
    // A separate connection name keeps this in-memory database apart from the one db_ uses.
    QSqlDatabase memory = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("lazy"));
    memory.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(memory.open());
    QSqlQuery fill(memory);
    QVERIFY(fill.exec(QStringLiteral("CREATE TABLE t (n INTEGER)")));
    // The recursive query inserts the numbers 1 to 700 in one statement.
    QVERIFY(fill.exec(QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                                     "FROM s WHERE n < 700) INSERT INTO t SELECT n FROM s")));
    QTableView grid;
    auto* model = new QSqlQueryModel(&grid);
    model->setQuery(QStringLiteral("SELECT n FROM t ORDER BY n"), memory);
    grid.setModel(model);
    // The model has not loaded every row yet, so an export that read only the loaded rows would
    // come up short.
    QVERIFY(model->canFetchMore());

    const QString path = scratch_.filePath(QStringLiteral("all.txt"));
    exportGridToFile(&grid, path, ExportFormat::Text);
    const QStringList lines = QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'),
                                                                      Qt::SkipEmptyParts);
    // 701 lines: the header "n" plus 700 values, ending at 700.
    QCOMPARE(lines.size(), 701);
    QCOMPARE(lines.last(), QStringLiteral("700"));
}

void TstGridServices::exportToUnwritablePlaceRefused_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("workbook") << int(ExportFormat::Workbook);
    QTest::newRow("csv") << int(ExportFormat::Csv);
    QTest::newRow("html") << int(ExportFormat::Html);
    QTest::newRow("rtf") << int(ExportFormat::Rtf);
    QTest::newRow("text") << int(ExportFormat::Text);
}

void TstGridServices::exportToUnwritablePlaceRefused()
{
    QFETCH(int, format);
    const auto grid = makeGrid();
    // The folder does not exist, so opening the file must fail for every format.
    const QString path = scratch_.filePath(QStringLiteral("no-such-folder/out.file"));
    try {
        exportGridToFile(grid.get(), path, static_cast<ExportFormat>(format));
        QFAIL("writing into a missing folder succeeded");
    } catch (const Error& e) {
        // The error message is the fixed prefix followed by the full path, and no partial file may
        // be left behind.
        QCOMPARE(e.message(), QStringLiteral("无法写入导出文件：") + path);
    }
    QVERIFY(!QFileInfo::exists(path));
}

void TstGridServices::builderListsFieldColumns()
{
    Builder b;
    QStringList titles;
    auto* list = b.get<QListWidget>("ListFields");
    for (int i = 0; i < list->count(); ++i)
        titles << list->item(i)->text();
    // Fields are listed in model order, and no operator panel or connector is shown before a field
    // is chosen.
    QCOMPARE(titles, (QStringList{"编号", "名称", "开始日期", "锁定", "备注"}));
    for (const char* panel : {"PanelText", "PanelDate", "PanelYesNo", "GrpConnector"})
        QVERIFY2(!b.shown(panel), panel);
    QCOMPARE(b.get<QDateEdit>("DateValue1")->date(), QDate::currentDate());
    QCOMPARE(b.get<QDateEdit>("DateValue2")->date(), QDate::currentDate());
    QVERIFY(b.get<QRadioButton>("RbEqual")->isChecked());
    QVERIFY(b.get<QRadioButton>("RbAnd")->isChecked());
}

void TstGridServices::builderPanelsFollowFieldKind_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("enabled");

    // Seven operators in all. Number and date fields lose RbLike, and yes/no fields keep only
    // RbEqual.
    const QStringList all{"RbEqual", "RbLike", "RbGreater", "RbGreaterEqual",
                          "RbBetween", "RbLess", "RbLessEqual"};
    QStringList noLike = all;
    noLike.removeOne(QStringLiteral("RbLike"));
    QTest::newRow("number") << "编号" << "PanelText" << noLike;
    QTest::newRow("text") << "名称" << "PanelText" << all;
    QTest::newRow("date") << "开始日期" << "PanelDate" << noLike;
    QTest::newRow("yes/no") << "锁定" << "PanelYesNo" << QStringList{"RbEqual"};
}

void TstGridServices::builderPanelsFollowFieldKind()
{
    QFETCH(QString, field);
    QFETCH(QString, panel);
    QFETCH(QStringList, enabled);

    Builder b;
    // A previous field left "在...之间" chosen; a new field starts from "等于".
    b.chooseField(QStringLiteral("名称"));
    b.get<QRadioButton>("RbBetween")->click();
    b.chooseField(field);

    QCOMPARE(b.get<QLineEdit>("EditField")->text(), field);
    for (const char* p : {"PanelText", "PanelDate", "PanelYesNo"})
        QCOMPARE(b.shown(p), panel == QLatin1String(p));
    QStringList actual;
    for (const char* op : {"RbEqual", "RbLike", "RbGreater", "RbGreaterEqual", "RbBetween",
                           "RbLess", "RbLessEqual"})
        if (b.get<QRadioButton>(op)->isEnabled())
            actual << QLatin1String(op);
    QCOMPARE(actual, enabled);
    QVERIFY(b.get<QRadioButton>("RbEqual")->isChecked());
    const char* const second[] = {"EditValue2", "DateValue2", "LblTextSeparator",
                                  "LblDateSeparator"};
    for (const char* w : second)
        QVERIFY2(!b.shown(w), w);

    // RbBetween shows the second input and its separator for the panel in use, and any other
    // operator hides them again.
    if (enabled.contains(QStringLiteral("RbBetween"))) {
        const bool date = panel == QLatin1String("PanelDate");
        b.get<QRadioButton>("RbBetween")->click();
        QVERIFY(b.shown(date ? "DateValue2" : "EditValue2"));
        QVERIFY(b.shown(date ? "LblDateSeparator" : "LblTextSeparator"));
        b.get<QRadioButton>("RbLess")->click();
        QVERIFY(!b.shown(date ? "DateValue2" : "EditValue2"));
    } else {
        // Yes/no fields have no between operator; their panel starts on RbYes.
        QVERIFY(b.get<QRadioButton>("RbYes")->isChecked());
    }
}

void TstGridServices::builderAsksForAFieldFirst()
{
    Builder b;
    b.addCondition(QStringLiteral("秋"));
    // With no field chosen, one prompt appears and neither the SQL nor the readable text gains a
    // condition.
    QCOMPARE(b.prompter.texts(), QStringList{QStringLiteral("请点击左边字段列表选择查询的字段")});
    QCOMPARE(b.prompter.shown.last().caption, QStringLiteral("提示"));
    QVERIFY(b.sql().isEmpty());
    QVERIFY(b.chinese().isEmpty());
}

void TstGridServices::builderRefusesNonNumber()
{
    Builder b;
    b.chooseField(QStringLiteral("编号"));
    // "1 or 1=1" is not a number, so it is refused. No condition exists afterwards, so the
    // connector group stays hidden.
    b.addCondition(QStringLiteral("1 or 1=1"));
    QCOMPARE(b.prompter.lastText(), QStringLiteral("请输入数字目标值！"));
    QVERIFY(b.sql().isEmpty());
    QVERIFY(!b.shown("GrpConnector"));
}

void TstGridServices::builderJoinsContainsWithOrAndRunsReadOnly()
{
    Builder b;
    b.chooseField(QStringLiteral("名称"));
    b.get<QRadioButton>("RbLike")->click();
    b.addCondition(QStringLiteral("秋"));
    QVERIFY(b.shown("GrpConnector"));
    b.get<QRadioButton>("RbOr")->click();
    b.addCondition(QStringLiteral("春"));

    // Each condition has a leading space and its own parentheses, with the field name in double
    // quotes. LIKE wraps the value in % on both sides. Joining leaves two spaces after OR, because
    // the next condition brings its own leading space.
    const QString condition =
        QStringLiteral(" (\"GameName\" Like '%秋%') OR  (\"GameName\" Like '%春%')");
    QCOMPARE(b.sql(), condition);
    QCOMPARE(b.chinese(), QStringLiteral(" (名称 包含有 '秋') 或者  (名称 包含有 '春')"));
    QVERIFY(b.prompter.shown.isEmpty());

    b.get<QPushButton>("BtnQuery")->click();
    QCOMPARE(b.window.result(), int(QDialog::Accepted));
    // The condition goes in after WHERE, ahead of the base query's "order by", and the base
    // query's trailing newline is not kept.
    QCOMPARE(b.window.resultSql(),
             QStringLiteral("SELECT * FROM Game WHERE ") + condition
                 + QStringLiteral(" order by GameID DESC"));

    QStringList names;
    // The query is run read-only. 冬季越野赛 matches neither value, and GameID DESC puts meet 2 before
    // meet 1.
    for (const Row& r : db_->queryReadOnly(b.window.resultSql()))
        names << r.text(QStringLiteral("GameName"));
    QCOMPARE(names, (QStringList{"春季运动会", "秋季运动会"}));
}

void TstGridServices::builderNegatedYesNo()
{
    Builder b;
    b.chooseField(QStringLiteral("锁定"));
    b.get<QRadioButton>("RbNo")->click();
    b.get<QCheckBox>("ChkNot")->setChecked(true);
    b.addCondition();
    // RbNo becomes = 0, and ChkNot wraps the parenthesized condition in Not.
    QCOMPARE(b.sql(), QStringLiteral(" Not ((\"IsLock\" = 0))"));
    QCOMPARE(b.chinese(), QStringLiteral(" 非 ((锁定 等于 否))"));
}

void TstGridServices::builderStartAgainClearsEverything()
{
    Builder b;
    b.chooseField(QStringLiteral("名称"));
    b.addCondition(QStringLiteral("秋季运动会"));
    b.get<QPushButton>("BtnRequery")->click();

    QVERIFY(b.sql().isEmpty());
    QVERIFY(b.chinese().isEmpty());
    QVERIFY(b.get<QLineEdit>("EditField")->text().isEmpty());
    QVERIFY(b.get<QLineEdit>("EditValue1")->text().isEmpty());
    QVERIFY(!b.shown("GrpConnector"));
    // After starting again no field is chosen, so adding a condition is refused with the first
    // prompt once more.
    b.addCondition(QStringLiteral("x"));
    QCOMPARE(b.prompter.lastText(), QStringLiteral("请点击左边字段列表选择查询的字段"));

    b.get<QPushButton>("BtnQuery")->click();
    // With no condition the base query comes back without WHERE and without its trailing newline.
    QCOMPARE(b.window.resultSql(), QStringLiteral("SELECT * FROM Game order by GameID DESC"));
}

// The SQL box is the operator's to edit; what it holds only ever runs as a
// read-only search.
void TstGridServices::builderHandEditedSqlCannotChangeData()
{
    Builder b;
    b.get<QPlainTextEdit>("MemoSql")->setPlainText(QStringLiteral("1=1; DELETE FROM Game"));
    b.get<QPushButton>("BtnQuery")->click();
    // The hand-edited text reaches the query, which throws Error; the count of 3 shows that no row
    // was deleted.
    QVERIFY_THROWS_EXCEPTION(Error, db_->queryReadOnly(b.window.resultSql()));
    QCOMPARE(db_->scalar(QStringLiteral("SELECT COUNT(*) FROM Game")).toInt(), 3);
}

void TstGridServices::builderCancelGivesNothing()
{
    Builder b;
    b.chooseField(QStringLiteral("名称"));
    b.addCondition(QStringLiteral("秋"));
    b.get<QPushButton>("BtnCancel")->click();
    QCOMPARE(b.window.result(), int(QDialog::Rejected));
    // Cancelling rejects the dialog, and resultSql is empty even though a condition had been
    // built.
    QVERIFY(b.window.resultSql().isEmpty());
}

void TstGridServices::filterListsColumnsTickedWhenVisible()
{
    const auto grid = arrangedGrid();
    TFrmFieldsFilter filter(grid.get());
    // Columns are listed in visual order, so 名称 comes first, and each tick mirrors whether its
    // column is visible.
    auto* list = control<QListWidget>(&filter, "ListColumns");
    QStringList listed;
    for (int i = 0; i < list->count(); ++i)
        listed << list->item(i)->text()
                      + (list->item(i)->checkState() == Qt::Checked ? QStringLiteral("+")
                                                                    : QStringLiteral("-"));
    QCOMPARE(listed, (QStringList{"名称+", "编号+", "开始日期+", "锁定-", "备注+"}));
}

void TstGridServices::filterMayHideAllColumns()
{
    const auto grid = makeGrid();
    TFrmFieldsFilter filter(grid.get());
    auto* list = control<QListWidget>(&filter, "ListColumns");
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Unchecked);
    // OK with every box unticked hides every column; there is no rule that one must stay visible.
    control<QPushButton>(&filter, "BtnOK")->click();

    QCOMPARE(filter.result(), int(QDialog::Accepted));
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        QVERIFY(grid->isColumnHidden(c));
}

void TstGridServices::filterClosedWithoutOkChangesNothing()
{
    const auto grid = makeGrid();
    TFrmFieldsFilter filter(grid.get());
    auto* list = control<QListWidget>(&filter, "ListColumns");
    list->item(0)->setCheckState(Qt::Unchecked);
    // Only OK applies the ticks; rejecting leaves the grid as it was.
    filter.reject();
    QVERIFY(!grid->isColumnHidden(0));
}

void TstGridServices::filterOpensOnlyOnce()
{
    const auto grid = makeGrid();
    int open = -1;
    // The guard makes a second run, from the timer, do nothing once the count has been taken.
    const auto countAndClose = [&] {
        if (open >= 0)
            return;
        QList<TFrmFieldsFilter*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFrmFieldsFilter*>(w); f && f->isVisible())
                windows << f;
        open = int(windows.size());
        for (TFrmFieldsFilter* f : windows)
            f->reject();
    };
    // Should a second window open after all, this closes both.
    QTimer second;
    second.setSingleShot(true);
    connect(&second, &QTimer::timeout, this, countAndClose);
    // The call below must keep its window open while the event loop runs, or this zero-delay
    // callback never runs and open stays -1. The callback then calls openColumnFilter again, which
    // must not open a second window, and counts the visible filter windows.
    QTimer::singleShot(0, this, [&] {
        second.start(0);
        openColumnFilter(nullptr, grid.get());
        countAndClose();
    });
    openColumnFilter(nullptr, grid.get());
    QCOMPARE(open, 1);
}

void TstGridServices::layoutRoundTripKeepsOtherEntries()
{
    const QString ini = dataFile(QStringLiteral("Velmora.ini"));
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("FrmSchool/Kept"), QStringLiteral("其他窗口"));
        settings.setValue(QStringLiteral("FrmGame/Custom"), 7);
    }
    const auto saved = makeGrid();
    QHeaderView* header = saved->horizontalHeader();
    header->resizeSection(0, 55);
    header->resizeSection(1, 210);
    header->resizeSection(4, 140);
    // Moving section 4 to position 0 puts 备注 first, so the restore must bring back the visual
    // order and not only the widths.
    header->moveSection(4, 0);
    saved->setColumnHidden(2, true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(1, Qt::DescendingOrder);
    saved->verticalHeader()->setDefaultSectionSize(33);
    // Saved under the FrmGame group. The unrelated FrmGame/Custom key and the FrmSchool group must
    // both survive the save.
    saveGridLayout(saved.get(), QStringLiteral("FrmGame"));

    const auto restored = makeGrid();
    restoreGridLayout(restored.get(), QStringLiteral("FrmGame"));
    QHeaderView* h = restored->horizontalHeader();
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(h->visualIndex(c), header->visualIndex(c));
        QCOMPARE(restored->isColumnHidden(c), c == 2);
    }
    QCOMPARE(h->sectionSize(0), 55);
    QCOMPARE(h->sectionSize(1), 210);
    QCOMPARE(h->sectionSize(4), 140);
    QVERIFY(h->isSortIndicatorShown());
    QCOMPARE(h->sortIndicatorSection(), 1);
    QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(restored->verticalHeader()->defaultSectionSize(), 33);

    QSettings settings(ini, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("FrmSchool/Kept")).toString(), QStringLiteral("其他窗口"));
    QCOMPARE(settings.value(QStringLiteral("FrmGame/Custom")).toInt(), 7);
}

void TstGridServices::layoutOfMissingSectionChangesNothing()
{
    const auto grid = makeGrid();
    grid->horizontalHeader()->resizeSection(1, 123);
    // Nothing was saved under this name, so restoring leaves width, order and visibility untouched
    // and does not create the group.
    restoreGridLayout(grid.get(), QStringLiteral("NoSuchWindow"));
    QCOMPARE(grid->horizontalHeader()->sectionSize(1), 123);
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(grid->horizontalHeader()->visualIndex(c), c);
        QVERIFY(!grid->isColumnHidden(c));
    }
    QVERIFY(!QSettings(dataFile(QStringLiteral("Velmora.ini")), QSettings::IniFormat)
                 .childGroups()
                 .contains(QStringLiteral("NoSuchWindow")));
}

// A grid whose query lost a column and gained another keeps what still fits.
void TstGridServices::layoutAppliesToColumnsItStillKnows()
{
    const auto saved = makeGrid();
    saved->horizontalHeader()->resizeSection(1, 222);
    saved->horizontalHeader()->moveSection(1, 0);
    saved->setColumnHidden(3, true);
    saveGridLayout(saved.get(), QStringLiteral("FrmChanged"));

    const auto changed = makeGrid();
    auto* model = static_cast<QStandardItemModel*>(changed->model());
    // Column 0 now carries an unknown field name, so it keeps its own width of 77. The remaining
    // columns still match by field name and get their saved width, order and hidden state.
    model->setHeaderData(0, Qt::Horizontal, QStringLiteral("NewField"), FieldNameRole);
    model->setHeaderData(0, Qt::Horizontal, QStringLiteral("新列"));
    changed->horizontalHeader()->resizeSection(0, 77);
    restoreGridLayout(changed.get(), QStringLiteral("FrmChanged"));

    QHeaderView* h = changed->horizontalHeader();
    QCOMPARE(h->sectionSize(0), 77);
    QCOMPARE(h->sectionSize(1), 222);
    QVERIFY(h->visualIndex(1) < h->visualIndex(2));
    QVERIFY(changed->isColumnHidden(3));
    QVERIFY(!changed->isColumnHidden(0));
}

void TstGridServices::printRendersPagesWithBreaks()
{
    const PrintTexts texts{QStringLiteral("大会信息"), QStringLiteral("张三"),
                           QStringLiteral("网上报名"), QStringLiteral("Tavrin运动会管理系统")};
    // Writes each grid to its own A4 PDF in the scratch folder, returning the file's bytes and
    // paintGrid's page count.
    const auto render = [&](QTableView* grid, const QString& name, int* pages) {
        const QString path = scratch_.filePath(name);
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        *pages = paintGrid(pdf, grid, texts);
        return readFile(path);
    };

    int pages = 0;
    const auto small = makeGrid();
    const QByteArray one = render(small.get(), QStringLiteral("small.pdf"), &pages);
    QVERIFY(one.startsWith("%PDF"));
    QCOMPARE(pages, 1);
    // The count paintGrid returns must match the page objects actually written to the file.
    QCOMPARE(pdfPages(one), 1);

    QList<QVariantList> many;
    // 150 rows, where every tenth remark is a phrase repeated 20 times, so some rows are much
    // longer than the rest. The result must span more than two pages, and paintGrid's count must
    // match the file.
    for (int i = 1; i <= 150; ++i)
        many.append({i, QStringLiteral("第%1届运动会").arg(i), QStringLiteral("2024-05-01"),
                     QStringLiteral("否"),
                     i % 10 == 0 ? QStringLiteral("很长的备注文字").repeated(20) : QString()});
    const auto large = makeGrid(many);
    const QByteArray several = render(large.get(), QStringLiteral("large.pdf"), &pages);
    QVERIFY(pages > 2);
    QCOMPARE(pdfPages(several), pages);
}

QTEST_MAIN(TstGridServices)
#include "tst_grid_services.moc"
