// The posting-sheet window offscreen: captions, the place count taking
// digits only, heats offered in numeric order, and both choices opening in
// the preview.
#include "support/WindowTestHelpers.h"
#include "ui/report/ReportPreview.h"
#include "ui/results/UnitFillRecordPrintMid.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

struct Fixture : test::WindowFixture {
    std::unique_ptr<TFrmFillRecordPrintMid> window;

    // Heats 1, 2 and 10 of 100米, one entrant each.
    Fixture()
    {
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.event({.id = 10, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米")});
        // Heats are inserted as 10, 2, 1. That order is neither numeric nor text order, since "10"
        // sorts before "2" as text, so the combo test can only pass if the heats are ordered
        // numerically.
        for (const char* heat : {"10", "2", "1"})
            build.entry({.meet = 1, .event = 10, .unit = 1, .player = -1, .name = QStringLiteral("选手"),
                         .record = QStringLiteral("11.20"), .place = QStringLiteral("1"),
                         .runGroup = QString::fromLatin1(heat), .runWay = QStringLiteral("1")});
        // The last argument, 6, is the starting value the places test reads from EditConfig.
        window = std::make_unique<TFrmFillRecordPrintMid>(context, 10, QStringLiteral("秒.毫秒"),
                                                          QStringLiteral("甲组男子100米"), 6);
        // The window is shown in the constructor, so every test in this file works on a visible
        // window.
        window->show();
    }

    // The preview's caption after pressing the print button.
    QString printedTitle()
    {
        // printedTitle sets up the preview handler, presses BtnRecordPrint, and returns the
        // caption the preview had. It returns an empty string if no preview appeared.
        QString title;
        test::whenShown<ReportPreview>([&](ReportPreview* preview) {
            QTRY_VERIFY(preview->pageCount() > 0);
            title = preview->windowTitle();
            preview->reject();
        });
        control<QPushButton>(window.get(), "BtnRecordPrint")->click();
        return title;
    }
};

} // namespace

class TestPostingSheetWindow : public QObject {
    Q_OBJECT

private slots:
    void captionsAreExact_data()
    {
        test::captionRows({
            {"TFrmFillRecordPrintMid", "", "名次报表打印"},
            {"TFrmFillRecordPrintMid", "RadioButton1", "前"},
            {"TFrmFillRecordPrintMid", "LblPlaces", "名"},
            {"TFrmFillRecordPrintMid", "RadioButton2", "第"},
            {"TFrmFillRecordPrintMid", "LblGroup", "组"},
            {"TFrmFillRecordPrintMid", "BtnRecordPrint", "排名表"},
            {"TFrmFillRecordPrintMid", "BtnExit", "返回"},
        });
    }
    void captionsAreExact()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        Fixture f;
        QCOMPARE(test::shownText(f.window.get(), control), text);
    }

    void placesTakeDigitsOnly()
    {
        Fixture f;
        auto* places = control<QSpinBox>(f.window.get(), "EditConfig");
        QCOMPARE(places->value(), 6);
        places->selectAll();
        // The spin box rejects the "x" and keeps the "3", replacing the selected 6.
        QTest::keyClicks(places, QStringLiteral("x3"));
        QCOMPARE(places->value(), 3);
        // With the default 前 choice the title ends in 成绩排名表. The value 3 does not appear in it.
        QCOMPARE(f.printedTitle(), QStringLiteral("打印预览 - 甲组男子100米成绩排名表"));
    }

    void heatsInNumericOrderEnabledWithTheirChoice()
    {
        Fixture f;
        auto* heats = control<QComboBox>(f.window.get(), "CBGroup");
        // The heat combo stays disabled until the 第 choice is taken.
        QVERIFY(!heats->isEnabled());
        QCOMPARE((QStringList{heats->itemText(0), heats->itemText(1), heats->itemText(2)}),
                 (QStringList{"1", "2", "10"}));
        control<QRadioButton>(f.window.get(), "RadioButton2")->click();
        QVERIFY(heats->isEnabled());
        // Index 2 is heat "10", which the title shows as 第10组.
        heats->setCurrentIndex(2);
        QCOMPARE(f.printedTitle(), QStringLiteral("打印预览 - 甲组男子100米第10组成绩表"));
    }
};

QTEST_MAIN(TestPostingSheetWindow)
#include "tst_posting_sheet_window.moc"
