// The judges' sheet windows offscreen: captions and defaults, the list
// opening on field events, the rights of the print button, the refusal of
// an event without athletes and the sheet opening in the preview.
#include "core/records/RecordSet.h"
#include "support/WindowTestHelpers.h"
#include "ui/documents/RecordSheetWindow.h"
#include "ui/grid/DataGrid.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/RightsTags.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// Event ids shared by the fixture and the tests. Only kHighJump gets athletes, kShot is a field
// event with no entries, and kSprint is the only event of kind 径赛.
constexpr int kHighJump = 20;
constexpr int kShot = 21;
constexpr int kSprint = 10;

// The session, build, context and prompter members come from test::WindowFixture. The constructor
// fills the meet data first and only then builds the window, so the window sees every row at
// construction.
struct Fixture : test::WindowFixture {
    std::unique_ptr<RecordSheetWindow> window;

    // Meet 1: 100米, 跳高 (20 athletes) and 铅球 (none); meet 2: 跳远.
    explicit Fixture(const QString& which = QStringLiteral("TFrmRecordCard_HighJump"))
    {
        // Meet 1 is current, so meet 2's 跳远 (event 30) is expected in no list. Both the two-row
        // and the three-row counts below leave it out.
        session.CurrentGameID = 1;
        session.CurrentGameName = QStringLiteral("区中小学生田径运动会");
        session.SiteTag = QStringLiteral("网报");
        build.meet({.id = 1, .name = session.CurrentGameName});
        build.meet({.id = 2, .name = QStringLiteral("另一运动会")});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        // This is the one event marked as a track event, so the 田赛 filter drops it. With the field
        // filter the list holds high jump and shot (2 rows); unfiltered it holds 3.
        build.event({.id = kSprint, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米")});
        build.event({.id = kHighJump, .meet = 1, .item = QStringLiteral("跳高")});
        build.event({.id = kShot, .meet = 1, .item = QStringLiteral("铅球")});
        build.event({.id = 30, .meet = 2, .item = QStringLiteral("跳远")});
        // Twenty athletes numbered 101 to 120, each entered in high jump in group "1" on lane i.
        // The count 20 is what LblManCount must report, and it is what the preview rows turn into
        // one or two pages.
        for (int i = 1; i <= 20; ++i) {
            const int athlete = build.athlete({.meet = 1, .number = QString::number(100 + i), .unit = 1,
                                               .name = QStringLiteral("选手%1").arg(i)});
            build.entry({.meet = 1, .event = kHighJump, .unit = 1, .player = athlete,
                         .name = QStringLiteral("选手%1").arg(i), .runGroup = QStringLiteral("1"),
                         .runWay = QString::number(i)});
        }
        // The window is built here but not shown. Tests that depend on the on-screen state call
        // show() themselves.
        window = make(which);
    }
    std::unique_ptr<RecordSheetWindow> make(const QString& which)
    {
        // Any other name, including the default argument, falls through to the high jump window.
        if (which == QStringLiteral("TFrmRecordCard_LongJump"))
            return std::make_unique<TFrmRecordCard_LongJump>(context);
        if (which == QStringLiteral("TFrmTeamList"))
            return std::make_unique<TFrmTeamList>(context);
        return std::make_unique<TFrmRecordCard_HighJump>(context);
    }
    void show()
    {
        window->show();
        // Waits until the window is actually on screen, so the checks that follow see the shown
        // state.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    DataGrid* grid() { return control<DataGrid>(window.get(), "DBGridEh1"); }
    void moveTo(int eventId)
    {
        RecordSet* set = grid()->recordSet();
        // Every matching row is made current in turn. Event ids are unique, so the single match is
        // left current. An id that is not in the list leaves the current row where it was.
        for (int row = 0; row < set->rowCount(); ++row)
            if (set->value(row, QStringLiteral("GameItemsID")).toInt() == eventId)
                set->setCurrentRow(row);
    }
    // Prints the current event; the page count the preview showed.
    int previewPages()
    {
        // Stays -1 if no preview ever appears, so the page comparison fails instead of passing by
        // accident.
        int pages = -1;
        // The handler is registered before the click, so it is already waiting when the preview
        // opens. It records the page count and then rejects the preview so that it closes.
        test::whenShown<ReportPreview>([&](ReportPreview* preview) {
            // Retries until the preview reports pages, since they may be laid out after the
            // preview becomes visible.
            QTRY_VERIFY(preview->pageCount() > 0);
            pages = preview->pageCount();
            preview->reject();
        });
        control<QPushButton>(window.get(), "BtnRecordCard")->click();
        return pages;
    }
};

} // namespace

class TestRecordSheetWindows : public QObject {
    Q_OBJECT

private slots:
    // Each row names a window class, a control and the expected text. An empty control means the
    // window caption, and "#6" picks grid column 6: in the title list checked below, index 6 is
    // 比赛日期.
    void captionsAreExact_data()
    {
        test::captionRows({
            {"TFrmRecordCard_HighJump", "", "高度成绩记录表"},
            {"TFrmRecordCard_HighJump", "BtnRecordCard", "高度成绩记录表"},
            {"TFrmRecordCard_LongJump", "", "远度成绩记录表"},
            {"TFrmRecordCard_LongJump", "BtnRecordCard", "远度成绩记录表"},
            {"TFrmTeamList", "", "趣味项目成绩记录卡"},
            {"TFrmTeamList", "BtnRecordCard", "竞赛成绩记录卡"},
            {"TFrmTeamList", "GroupFilter", "简单过滤查找"},
            {"TFrmTeamList", "LblCurrentGame", "当前操作的运动会是："},
            {"TFrmTeamList", "LblLineHeight", "调整表格行高"},
            {"TFrmTeamList", "LblLineHeightNote", "获取最佳打印效果"},
            {"TFrmTeamList", "BtnExit", "返回"},
            {"TFrmRecordCard_HighJump", "DBGridEh1#6", "比赛日期"},
        });
    }
    void captionsAreExact()
    {
        Fixture f;
        // Each caption row builds its window through make(), so one set of meet data serves all
        // three window classes.
        test::compareCaption([&](const QString& which) { return f.make(which); });
    }

    void opensOnTheFieldEventsWithItsDefaults()
    {
        Fixture f;
        f.show();
        QCOMPARE(control<QLabel>(f.window.get(), "LblGameName")->text(), f.session.CurrentGameName);
        auto* height = control<QSpinBox>(f.window.get(), "EditLineHeight");
        QCOMPARE(height->value(), 32);
        QCOMPARE(height->minimum(), 25);
        QCOMPARE(height->maximum(), 40);
        QCOMPARE(test::titles(f.grid()),
                 (QStringList{"已排秩序", "类别", "组别", "项目名称", "性别", "赛道数目", "比赛日期", "团体"}));
        // The window opens filtered to field events, which leaves high jump and shot. Choosing
        // index 0 widens the list to all three events of meet 1, so 100米 appears but meet 2's
        // event still does not.
        QCOMPARE(control<QComboBox>(f.window.get(), "CmbKind")->currentText(), QStringLiteral("田赛"));
        QCOMPARE(f.grid()->recordSet()->rowCount(), 2);
        f.moveTo(kHighJump);
        QCOMPARE(control<QLabel>(f.window.get(), "LblManCount")->text(), QStringLiteral("报名参赛体数量：20"));
        control<QComboBox>(f.window.get(), "CmbKind")->setCurrentIndex(0);
        QCOMPARE(f.grid()->recordSet()->rowCount(), 3);
    }

    void printButtonFollowsTheRights()
    {
        Fixture f;
        // The rights tag is set before show(). The check is that the button is disabled once the
        // window is shown.
        setRightsTag(control<QPushButton>(f.window.get(), "BtnRecordCard"), 0);
        f.show();
        QVERIFY(!control<QPushButton>(f.window.get(), "BtnRecordCard")->isEnabled());
    }

    void sheetOpensInThePreview_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("pages");
        // Every row moves to kHighJump, so all three windows print the same 20 entries. Only the
        // window class and the row height change the page count: 2 pages at height 32 on the
        // height sheet, and 1 page on the other two.
        QTest::newRow("height, default rows") << QStringLiteral("TFrmRecordCard_HighJump") << 32 << 2;
        QTest::newRow("distance, low rows") << QStringLiteral("TFrmRecordCard_LongJump") << 25 << 1;
        QTest::newRow("fun card") << QStringLiteral("TFrmTeamList") << 32 << 1;
    }

    void sheetOpensInThePreview()
    {
        QFETCH(QString, which);
        QFETCH(int, rowHeight);
        QFETCH(int, pages);
        Fixture f(which);
        f.show();
        control<QSpinBox>(f.window.get(), "EditLineHeight")->setValue(rowHeight);
        f.moveTo(kHighJump);
        QCOMPARE(f.previewPages(), pages);
        // No prompt means printing went ahead rather than being refused.
        QVERIFY(f.prompter.shown.isEmpty());
    }

    void eventWithoutAthletesIsRefused()
    {
        Fixture f;
        f.show();
        // The shot event has no entries, so the print button must refuse with a prompt.
        f.moveTo(kShot);
        control<QPushButton>(f.window.get(), "BtnRecordCard")->click();
        // Exactly one prompt: the refusal, with nothing else shown before or after it.
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown.front().text, QStringLiteral("该项目没有参赛运动员"));
        QCOMPARE(f.prompter.shown.front().caption, QStringLiteral("提示"));
    }
};

QTEST_MAIN(TestRecordSheetWindows)
#include "tst_record_sheet_windows.moc"
