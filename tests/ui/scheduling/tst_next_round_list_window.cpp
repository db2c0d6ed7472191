// The next-round list window offscreen: captions, heats offered in numeric
// order, and the chosen heat opening in the preview.
#include "support/WindowTestHelpers.h"
#include "ui/report/ReportPreview.h"
#include "ui/scheduling/UnitBtnPlayAgainPrint.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

struct Fixture : test::WindowFixture {
    // Built with event 10 and the title that the preview title repeats.
    std::unique_ptr<TFrmBtnPlayAgainPrint> window;

    // Heats 1, 2 and 10 of 100米决赛, heat 2 with twelve entrants.
    Fixture()
    {
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.event({.id = 10, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米决赛")});
        // Heats go in as 10, 2, 1, and "10" sorts before "2" as text, so a combo reading 1, 2, 10
        // proves numeric order. Heat 2 gets lanes 1 to 12; the other heats get one lane each.
        for (const auto& [heat, count] : {std::pair{"10", 1}, {"2", 12}, {"1", 1}})
            for (int lane = 1; lane <= count; ++lane)
                build.entry({.meet = 1, .event = 10, .unit = 1, .player = -1, .name = QStringLiteral("选手"),
                             .runGroup = QString::fromLatin1(heat), .runWay = QString::number(lane)});
        window = std::make_unique<TFrmBtnPlayAgainPrint>(context, 10, QStringLiteral("甲组男子100米决赛"));
        window->show();
    }
};

} // namespace

class TestNextRoundListWindow : public QObject {
    Q_OBJECT

private slots:
    void captionsAreExact_data()
    {
        test::captionRows({
            {"TFrmBtnPlayAgainPrint", "", "复赛名单"},
            {"TFrmBtnPlayAgainPrint", "LblGroup1", "第"},
            {"TFrmBtnPlayAgainPrint", "LblGroup2", "组"},
            {"TFrmBtnPlayAgainPrint", "BtnPrint", "打印"},
            {"TFrmBtnPlayAgainPrint", "BtnExit", "返回"},
        });
    }
    void captionsAreExact()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        Fixture f;
        QCOMPARE(test::shownText(f.window.get(), control), text);
    }

    void printsTheChosenHeatThroughThePreview()
    {
        Fixture f;
        auto* heats = control<QComboBox>(f.window.get(), "CBGroup");
        QCOMPARE(heats->count(), 3);
        QCOMPARE((QStringList{heats->itemText(0), heats->itemText(1), heats->itemText(2)}),
                 (QStringList{"1", "2", "10"}));
        // The first heat is preselected. Index 1 picks heat 2, the twelve-entrant heat, which must
        // still print on one page.
        QCOMPARE(heats->currentText(), QStringLiteral("1"));
        heats->setCurrentIndex(1);
        int pages = -1;
        QString title;
        // Registered before the click, since this handler closes the preview; pages stays -1 if
        // none appears.
        test::whenShown<ReportPreview>([&](ReportPreview* preview) {
            QTRY_VERIFY(preview->pageCount() > 0);
            pages = preview->pageCount();
            title = preview->windowTitle();
            preview->reject();
        });
        control<QPushButton>(f.window.get(), "BtnPrint")->click();
        QCOMPARE(pages, 1);
        // The title is the window's title argument followed by 名单.
        QCOMPARE(title, QStringLiteral("打印预览 - 甲组男子100米决赛名单"));
    }
};

QTEST_MAIN(TestNextRoundListWindow)
#include "tst_next_round_list_window.moc"
