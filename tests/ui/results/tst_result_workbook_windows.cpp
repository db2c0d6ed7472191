// The ranking lists, points-by-event and session results windows offscreen:
// captions, the event order dragged in the grid's titles and kept, and the
// workbooks saved, opened and refused.
#include "core/scheduling/Sessions.h"
#include "core/spreadsheet/WorkbookFolder.h"
#include "support/DesktopOpener.h"
#include "support/WindowTestHelpers.h"
#include "support/XlsxContents.h"
#include "ui/grid/DataGrid.h"
#include "ui/results/UnitItemOrder.h"
#include "ui/results/UnitScenePrint.h"
#include "ui/results/UnitSchoolGetRecord.h"

#include <QDir>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// Meet 1 (区运动会) with units 一中 and 二中: a scoring 100米 of 甲组 at
// display order 2 and 跳远 of 乙组 at order 1, each with a winner.
struct Fixture : test::WindowFixture {
    // Passing false leaves both units at meet 0, so meet 1 has no units. refusalsWriteNothing
    // relies on this.
    explicit Fixture(bool units = true)
    {
        session.CurrentGameID = 1;
        session.CurrentGameName = QStringLiteral("区运动会");
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中"),
                    .meet = units ? 1 : 0});
        build.unit({.id = 2, .name = QStringLiteral("第二中学"), .shortName = QStringLiteral("二中"),
                    .meet = units ? 1 : 0});
        // 100米 has display order 2 and 跳远 has order 1, yet the grid first lists 100米. Only after
        // the 显示次序 column is dragged to the front does 跳远 come first.
        build.event({.id = 10, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                     .orderIndex = 2});
        build.event({.id = 11, .meet = 1, .item = QStringLiteral("跳远"),
                     .ageGroup = QStringLiteral("乙组"), .orderIndex = 1});
        // The points go to different units: 9 to unit 2 for 100米 and 7 to unit 1 for 跳远. The
        // points workbook therefore puts them in the 二中 and 一中 columns respectively.
        build.entry({.meet = 1, .event = 10, .unit = 2, .player = -1, .name = QStringLiteral("李二"),
                     .record = QStringLiteral("12.50"), .place = QStringLiteral("1"), .points = 9});
        build.entry({.meet = 1, .event = 11, .unit = 1, .player = -1, .name = QStringLiteral("张一"),
                     .record = QStringLiteral(" 5.20"), .place = QStringLiteral("1"), .points = 7});
        // The workbook folder is emptied so savedWorkbook's exactly-one-file check only sees files
        // written by the current test.
        QDir(workbooksFolder()).removeRecursively();
    }

    template <typename Window>
    std::unique_ptr<Window> open()
    {
        // The window is built on the fixture's context and shown. The caller owns it, and closing
        // a scope destroys it.
        auto window = std::make_unique<Window>(context);
        window->show();
        return window;
    }

    int addSession(const QString& name, const QList<int>& events)
    {
        // All sessions share one fixed start time. Each listed event gets a SceneItems row, and an
        // empty list gives a session with no events.
        const QDateTime at(QDate(2026, 5, 4), QTime(9, 0));
        const int id = saveSession(*db, 1, std::nullopt, name, at);
        for (int event : events)
            db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID, ItemID, BeginTime, OverTime) "
                                    "VALUES(?,?,?,?)"),
                     {id, event, at, at});
        return id;
    }
};

// The one workbook saved so far, which the desktop was asked to open.
QString savedWorkbook(const test::DesktopOpener& desktop, const QString& title)
{
    const QStringList saved = QDir(workbooksFolder()).entryList(QDir::Files);
    // An empty result means failure: anything other than exactly one file, a file name not
    // starting with the title plus a space, or a desktop that opened any other path list.
    if (saved.size() != 1 || !saved.first().startsWith(title + QLatin1Char(' ')))
        return {};
    const QString path = workbooksFolder() + QLatin1Char('/') + saved.first();
    return desktop.opened == QStringList{path} ? path : QString();
}

QStringList rowNames(const QTableView* grid)
{
    QStringList names;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        names << grid->model()->headerData(row, Qt::Vertical).toString();
    return names;
}

std::unique_ptr<QDialog> makeWindow(test::WindowFixture& f, const QString& name)
{
    if (name == QLatin1String("TFrmItemOrder"))
        return std::make_unique<TFrmItemOrder>(f.context);
    if (name == QLatin1String("TFrmSchoolGetRecord"))
        return std::make_unique<TFrmSchoolGetRecord>(f.context);
    // Any name other than the first two gives TFrmScenePrint.
    return std::make_unique<TFrmScenePrint>(f.context);
}

} // namespace

class TestResultWorkbookWindows : public QObject {
    Q_OBJECT
private slots:
    void captionsAreExact_data()
    {
        // A control name ending in "#n" addresses column title n of that grid.
        test::captionRows({
            {"TFrmItemOrder", "", "各项目参赛体名次列表"},
            {"TFrmItemOrder", "Label3", "导出前"},
            {"TFrmItemOrder", "Label4", "名到Excel"},
            {"TFrmItemOrder", "Label1", "如需调整，请对着下列标题按住鼠标左键，进行托拽操作"},
            {"TFrmItemOrder", "Label2", "导出项目的排序依据是：按下列网格标题从左至右。"},
            {"TFrmItemOrder", "LblWeb", "* 此 Excel 可在网上发布"},
            {"TFrmItemOrder", "DBGridEh1#0", "类别"},
            {"TFrmItemOrder", "DBGridEh1#1", "组别"},
            {"TFrmItemOrder", "DBGridEh1#2", "性别"},
            {"TFrmItemOrder", "DBGridEh1#3", "显示次序"},
            {"TFrmItemOrder", "DBGridEh1#4", "比赛时间"},
            {"TFrmItemOrder", "BtnOK", "确定"},
            {"TFrmItemOrder", "BtnCancel", "取消"},
            {"TFrmSchoolGetRecord", "", "各项目参赛单位获得分数"},
            {"TFrmSchoolGetRecord", "Label1", "如需调整，请对着下列标题按住鼠标左键，进行托拽操作"},
            {"TFrmSchoolGetRecord", "BtnOK", "确定"},
            {"TFrmSchoolGetRecord", "BtnCancel", "取消"},
            {"TFrmScenePrint", "", "场次成绩报表"},
            {"TFrmScenePrint", "Label1", "操作方法：请先点击场次，再按【导出到Excel】"},
            {"TFrmScenePrint", "DBGridEh1#0", "场次"},
            {"TFrmScenePrint", "DBGridEh1#1", "举行时间"},
            {"TFrmScenePrint", "BtnExcel", "导出到 Excel "},
            {"TFrmScenePrint", "BtnReturn", "返回"},
        });
    }
    void captionsAreExact()
    {
        Fixture f;
        // One fixture serves every caption row, and the factory builds the window each row names.
        test::compareCaption([&](const QString& window) { return makeWindow(f, window); });
    }

    // Places 1 to 26, 8 at first; the bar shows only while writing.
    void rankingListsWritten()
    {
        Fixture f;
        test::DesktopOpener desktop;
        auto window = f.open<TFrmItemOrder>();
        auto* places = control<QSpinBox>(window.get(), "EditTop");
        // Places start at 8 and range from 1 to 26.
        QCOMPARE(places->value(), 8);
        QCOMPARE(places->minimum(), 1);
        QCOMPARE(places->maximum(), 26);
        QVERIFY(!control<QProgressBar>(window.get(), "ProgressBar1")->isVisible());
        // Choosing 2 places is what puts "前 2 名" into cell A1 of the workbook.
        places->setValue(2);
        control<QPushButton>(window.get(), "BtnOK")->click();
        QVERIFY(f.prompter.shown.isEmpty());
        const QString path = savedWorkbook(desktop, QStringLiteral("各项目参赛体名次列表"));
        QVERIFY(!path.isEmpty());
        QVERIFY(!control<QProgressBar>(window.get(), "ProgressBar1")->isVisible());
        if (test::canUnzip()) {
            const test::XlsxContents book = test::readXlsx(path);
            QCOMPARE(book.cell("A1"), QStringLiteral("区运动会各项目前 2 名列表"));
            // Row 4 holds the first event and its winner, 李二, who has place 1.
            QCOMPARE(book.row(4), (QStringList{"甲组男子100米", "李二"}));
        }
    }

    // Dragging a title reorders the rows and the workbook; the order is
    // kept for the next opening under the window's section.
    void dragOrderKept()
    {
        Fixture f;
        test::DesktopOpener desktop;
        {
            auto window = f.open<TFrmSchoolGetRecord>();
            auto* grid = control<QTableView>(window.get(), "DBGridEh1");
            QCOMPARE(rowNames(grid), (QStringList{"甲组男子100米", "乙组男子跳远"}));
            // The column at logical index 3 moves to the front, and the rows then follow display
            // order: 跳远 (1) before 100米 (2).
            grid->horizontalHeader()->moveSection(3, 0); // 显示次序 first
            QCOMPARE(rowNames(grid), (QStringList{"乙组男子跳远", "甲组男子100米"}));
            control<QPushButton>(window.get(), "BtnOK")->click();
            const QString path = savedWorkbook(desktop, QStringLiteral("各项目参赛单位获得分数"));
            QVERIFY(!path.isEmpty());
            if (test::canUnzip()) {
                const test::XlsxContents book = test::readXlsx(path);
                // Row 3 heads the unit columns with short names. 跳远's 7 lands under 一中, and 100米's
                // 9 lands under 二中 with 一中 left empty.
                QCOMPARE(book.row(3), (QStringList{"", "一中", "二中"}));
                QCOMPARE(book.row(4), (QStringList{"乙组男子跳远", "7"}));
                QCOMPARE(book.row(5), (QStringList{"甲组男子100米", "", "9"}));
            }
            // Cancel closes this window, and leaving the scope destroys it before the reopening
            // below.
            control<QPushButton>(window.get(), "BtnCancel")->click();
        }
        // The reopened window on the same fixture shows the dragged order, so the order is kept
        // between openings.
        auto again = f.open<TFrmSchoolGetRecord>();
        QCOMPARE(rowNames(control<QTableView>(again.get(), "DBGridEh1")),
                 (QStringList{"乙组男子跳远", "甲组男子100米"}));
        // The other window keeps its own order.
        auto ranking = f.open<TFrmItemOrder>();
        QCOMPARE(test::shownText(ranking.get(), "DBGridEh1#0"), QStringLiteral("类别"));
        QCOMPARE(rowNames(control<QTableView>(ranking.get(), "DBGridEh1")),
                 (QStringList{"甲组男子100米", "乙组男子跳远"}));
    }

    void refusalsWriteNothing()
    {
        // With no units attached to meet 1, the points window refuses with a prompt.
        Fixture f(false);
        test::DesktopOpener desktop;
        auto points = f.open<TFrmSchoolGetRecord>();
        control<QPushButton>(points.get(), "BtnOK")->click();
        QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("还没有参赛单位！")});
        QCOMPARE(f.prompter.shown.last().caption, QStringLiteral("提示"));
        // A refusal leaves the folder empty and asks the desktop to open nothing.
        QVERIFY(QDir(workbooksFolder()).entryList(QDir::Files).isEmpty());
        QVERIFY(desktop.opened.isEmpty());
    }

    // Nothing happens without a session; a session without events is
    // refused; the current session is written.
    void sessionResults()
    {
        Fixture f;
        test::DesktopOpener desktop;
        {
            // With no sessions yet, pressing the button does nothing and shows no prompt.
            auto window = f.open<TFrmScenePrint>();
            control<QPushButton>(window.get(), "BtnExcel")->click();
            QVERIFY(f.prompter.shown.isEmpty());
        }
        f.addSession(QStringLiteral("第一场"), {10});
        f.addSession(QStringLiteral("第二场"), {});
        auto window = f.open<TFrmScenePrint>();
        auto* grid = control<DataGrid>(window.get(), "DBGridEh1");
        // Row 1 is 第二场, which has no events, so the export is refused.
        grid->selectRow(1);
        control<QPushButton>(window.get(), "BtnExcel")->click();
        QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("该场次还没有任何项目，请进行场次设置")});
        QVERIFY(QDir(workbooksFolder()).entryList(QDir::Files).isEmpty());

        grid->selectRow(0);
        control<QPushButton>(window.get(), "BtnExcel")->click();
        // The count stays at 1, the earlier refusal, so a successful export adds no prompt.
        QCOMPARE(f.prompter.shown.size(), 1);
        const QString path = savedWorkbook(desktop, QStringLiteral("场次成绩报表"));
        QVERIFY(!path.isEmpty());
        QVERIFY(!control<QProgressBar>(window.get(), "ProgressBar1")->isVisible());
        // Workbook contents are checked only where the helpers can unzip the file. The file's
        // existence is checked everywhere.
        if (test::canUnzip())
            QCOMPARE(test::readXlsx(path).cell("A1"), QStringLiteral("区运动会第一场参赛单位得分明细表"));
    }
};

QTEST_MAIN(TestResultWorkbookWindows)
#include "tst_result_workbook_windows.moc"
