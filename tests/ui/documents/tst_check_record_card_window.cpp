// The call room's window offscreen: captions and defaults, the list without
// field events, the rights of its buttons, the cards and blank cards
// opening in the preview, and the check-in sheets saved and opened.
#include "core/records/RecordSet.h"
#include "core/spreadsheet/WorkbookFolder.h"
#include "support/DesktopOpener.h"
#include "support/WindowTestHelpers.h"
#include "support/XlsxContents.h"
#include "ui/documents/UnitCheckRecordCard.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/RightsTags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

struct Fixture : test::WindowFixture {
    std::unique_ptr<TFrmCheckRecordCard> window;

    // Meet 1: 100米 (10 entrants) and 跳远; meet 2: 200米.
    Fixture()
    {
        session.CurrentGameID = 1;
        session.CurrentGameName = QStringLiteral("区中小学生田径运动会");
        build.meet({.id = 1, .name = session.CurrentGameName});
        build.meet({.id = 2, .name = QStringLiteral("另一运动会")});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.event({.id = 10, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米")});
        build.event({.id = 20, .meet = 1, .kind = QStringLiteral("田赛"), .item = QStringLiteral("跳远")});
        build.event({.id = 30, .meet = 2, .kind = QStringLiteral("径赛"), .item = QStringLiteral("200米")});
        // Heat is (i+7)/8 and lane is (i-1)%8+1. Runners 1–8 fill lanes 1–8 of heat 1, and runners
        // 9 and 10 take lanes 1 and 2 of heat 2.
        for (int i = 1; i <= 10; ++i)
            build.entry({.meet = 1, .event = 10, .unit = 1, .player = -1, .name = QStringLiteral("选手%1").arg(i),
                         .runGroup = QString::number((i + 7) / 8), .runWay = QString::number((i - 1) % 8 + 1)});
        // Built but not shown, so a test can set button rights before show() applies them.
        window = std::make_unique<TFrmCheckRecordCard>(context);
    }
    void show()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    SelectionGrid* grid() { return control<SelectionGrid>(window.get(), "DBGridEh1"); }
    // Runs the menu command and returns the page count the preview showed.
    int previewPages(const char* action)
    {
        // Stays -1 if the preview never opens, which makes the page comparison fail.
        int pages = -1;
        test::whenShown<ReportPreview>([&](ReportPreview* preview) {
            // Waits until the preview has laid out its pages before counting them.
            QTRY_VERIFY(preview->pageCount() > 0);
            pages = preview->pageCount();
            // Rejecting closes the preview so the triggered command can return.
            preview->reject();
        });
        control<QAction>(window.get(), action)->trigger();
        return pages;
    }
};

} // namespace

class TestCheckRecordCardWindow : public QObject {
    Q_OBJECT

private slots:
    void captionsAreExact_data()
    {
        test::captionRows({
            {"TFrmCheckRecordCard", "", "检录卡/纸"},
            {"TFrmCheckRecordCard", "GroupFilter", "简单过滤查找"},
            {"TFrmCheckRecordCard", "LblKind", "类别："},
            {"TFrmCheckRecordCard", "LblAgeGroup", "组别："},
            {"TFrmCheckRecordCard", "LblSex", "性别："},
            {"TFrmCheckRecordCard", "CBAll", "全选"},
            {"TFrmCheckRecordCard", "LblNowGameName", "检录卡标题（运动会名称）："},
            {"TFrmCheckRecordCard", "LblFontSize", "字体："},
            {"TFrmCheckRecordCard", "CheckBox1", "接力榜次"},
            {"TFrmCheckRecordCard", "BtnBlankCard", "检录卡（游泳常用，选中项目直接打印）"},
            {"TFrmCheckRecordCard", "BtnCard", "检录纸（田径常用，导出到Excel打印）"},
            {"TFrmCheckRecordCard", "BtnExit", "返回"},
            {"TFrmCheckRecordCard", "N2", "检录卡"},
            {"TFrmCheckRecordCard", "N3", "空白检录卡"},
        });
    }
    void captionsAreExact()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        Fixture f;
        // Captions are read without showing the window.
        QCOMPARE(test::shownText(f.window.get(), control), text);
    }

    void opensWithItsDefaultsAndWithoutFieldEvents()
    {
        Fixture f;
        f.show();
        // The game name is broken onto two lines in the title editor.
        QCOMPARE(control<QPlainTextEdit>(f.window.get(), "EditNowGameName")->toPlainText(),
                 QStringLiteral("区中小学生田径\n运动会"));
        auto* size = control<QSpinBox>(f.window.get(), "EditFontSize");
        QCOMPARE(size->value(), 11);
        QCOMPARE(size->minimum(), 8);
        QCOMPARE(size->maximum(), 20);
        // Typing that would leave the 8–20 range is not accepted, so the value stays 11.
        QTest::keyClicks(size, QStringLiteral("5"));
        QCOMPARE(size->value(), 11);
        QVERIFY(!control<QCheckBox>(f.window.get(), "CheckBox1")->isChecked());
        QVERIFY(control<QPushButton>(f.window.get(), "BtnCard")->isEnabled());
        QVERIFY(control<QPushButton>(f.window.get(), "BtnBlankCard")->isEnabled());

        QCOMPARE(test::titles(f.grid()), (QStringList{"选中操作", "已排秩序", "类别", "组别", "项目名称", "性别",
                                                      "赛道数目", "比赛时间", "团体"}));
        // Only one row: the field event 跳远 is left out, and so is meet 2's 200米.
        QCOMPARE(f.grid()->recordSet()->rowCount(), 1);
        QCOMPARE(f.grid()->model()->index(0, 7).data().toString(), QStringLiteral("05-04 09:30"));
        auto* kinds = control<QComboBox>(f.window.get(), "CmbKind");
        QCOMPARE(kinds->count(), 2);
        QCOMPARE(kinds->itemText(1), QStringLiteral("径赛"));
        // Counts the ten 100米 entrants built by the fixture.
        QCOMPARE(control<QLabel>(f.window.get(), "LblManCount")->text(), QStringLiteral("报名参赛体数量：10"));
    }

    void buttonsFollowTheRights_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("cards") << "BtnBlankCard";
        QTest::newRow("sheets") << "BtnCard";
    }
    void buttonsFollowTheRights()
    {
        QFETCH(QString, button);
        Fixture f;
        const QByteArray name = button.toLatin1();
        // A rights tag of 0 set before show() must leave that button disabled once the window is
        // shown.
        setRightsTag(control<QPushButton>(f.window.get(), name.constData()), 0);
        f.show();
        QVERIFY(!control<QPushButton>(f.window.get(), name.constData())->isEnabled());
    }

    // Nothing ticked: the message and no file; ticked: the sheets of the
    // ticked event saved under the window's title and opened.
    void sheetsSavedAndOpened()
    {
        Fixture f;
        test::DesktopOpener desktop;
        QDir(workbooksFolder()).removeRecursively();
        f.show();
        auto* button = control<QPushButton>(f.window.get(), "BtnCard");
        button->click();
        QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("请在第一列打勾，至少选择一个项目进行导出。")});
        QVERIFY(desktop.opened.isEmpty());

        // Ticking every row ticks the single 100米 row.
        f.grid()->setAllTicks(true);
        button->click();
        QCOMPARE(desktop.opened.size(), 1);
        QVERIFY(QFileInfo(desktop.opened.first()).fileName().startsWith(QStringLiteral("检录卡_纸 ")));
        QVERIFY(!control<QProgressBar>(f.window.get(), "ProgressBar1")->isVisible());
        if (test::canUnzip())
            QCOMPARE(test::readXlsx(desktop.opened.first()).cell("A8"),
                     QStringLiteral("甲组男子100米     第2组"));
    }

    void cardsAndBlankCardsOpenInThePreview()
    {
        Fixture f;
        f.show();
        // With nothing ticked the preview still shows one empty page. With the event ticked, its
        // ten cards fill two pages.
        QCOMPARE(f.previewPages("N2"), 1); // nothing ticked: an empty sheet
        f.grid()->setAllTicks(true);
        QCOMPARE(f.previewPages("N2"), 2); // ten cards
        QCOMPARE(f.previewPages("N3"), 1);
    }
};

QTEST_MAIN(TestCheckRecordCardWindow)
#include "tst_check_record_card_window.moc"
