// The display publishing windows offscreen: captions, the heats offered,
// publishing the chosen list and confirming a title in the window that does
// not block the rest of the program, is not blocked by the publishing dialog
// and outlives the results window.
#include "core/display/DisplayTitles.h"
#include "core/display/Publication.h"
#include "support/WindowTestHelpers.h"
#include "ui/display/UnitLCD.h"
#include "ui/display/UnitLCDConfig.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// 100米 with heats 1, 2 and 10; heat 2 has a placed and a fouling entrant.
struct Fixture : test::WindowFixture {
    // Stands in as the parent of each publishing window, and of the results window in the last
    // test.
    QWidget host; // the results window the publishing window opens from
    std::unique_ptr<TFrmLCD> window;

    Fixture()
    {
        session.OperatorName = QStringLiteral("张老师");
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.event({.id = 10, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米")});
        // Heats are built in the order 10, 2, 1. The combo's order 1, 2, 10 therefore comes from
        // the window sorting them numerically: a text sort would put 10 before 2.
        for (const char* heat : {"10", "2", "1"})
            build.entry({.meet = 1, .event = 10, .unit = 1, .player = -1, .name = QStringLiteral("选手"),
                         .record = QStringLiteral("12.5"), .place = QStringLiteral("1"),
                         .runGroup = QString::fromLatin1(heat), .runWay = QStringLiteral("3")});
        // A fouling entrant with no record or place, added to heat 2. Heat 2 therefore shows two
        // rows.
        build.entry({.meet = 1, .event = 10, .unit = 1, .player = -1, .name = QStringLiteral("犯规者"),
                     .runGroup = QStringLiteral("2"), .runWay = QStringLiteral("4"), .fault = true});
        window = std::make_unique<TFrmLCD>(context, 10, QStringLiteral("甲组男子100米"), &host);
        window->show();
    }

    // The confirmation opens as a top-level window, so it is looked up among all top-level
    // widgets. Returns the first one found, or null if none is open.
    static TFrmLCDConfig* confirmation()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TFrmLCDConfig*>(w))
                return c;
        return nullptr;
    }
};

} // namespace

class TestDisplayWindows : public QObject {
    Q_OBJECT

private slots:
    void captionsAreExact_data()
    {
        test::captionRows({
            {"TFrmLCD", "", "数据送电子显示屏显示"},
            {"TFrmLCD", "Label1", "项目名称："},
            {"TFrmLCD", "RadioButton2", "第"},
            {"TFrmLCD", "Label2", "组"},
            {"TFrmLCD", "RadioButton1", "前"},
            {"TFrmLCD", "Label3", "名"},
            {"TFrmLCD", "RadioButton4", "名单"},
            {"TFrmLCD", "RadioButton3", "成绩"},
            {"TFrmLCD", "BitBtn1", "送显示"},
            {"TFrmLCD", "BitBtn3", "确认显示"},
            {"TFrmLCD", "BitBtn2", "取消"},
            {"TFrmLCDConfig", "", "发布确认"},
            {"TFrmLCDConfig", "Label1", "当前在大屏幕上显示的项目是："},
            {"TFrmLCDConfig", "Label2", "请选择要显示的项目："},
            {"TFrmLCDConfig", "BtnOK", "确认"},
            {"TFrmLCDConfig", "BtnCancel", "取消"},
        });
    }
    void captionsAreExact()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, text);
        Fixture f;
        QWidget* shown = f.window.get();
        // The confirmation's captions can only be read after BitBtn3 has opened it.
        if (window == QLatin1String("TFrmLCDConfig")) {
            test::control<QPushButton>(f.window.get(), "BitBtn3")->click();
            shown = f.confirmation();
        }
        QCOMPARE(test::shownText(shown, control), text);
    }

    void offersAllHeatsAndEachHeatInOrder()
    {
        Fixture f;
        auto* heats = control<QComboBox>(f.window.get(), "CBGroup");
        QStringList items;
        for (int i = 0; i < heats->count(); ++i)
            items << heats->itemText(i);
        QCOMPARE(items, (QStringList{"(所有)", "1", "2", "10"}));
        QCOMPARE(heats->currentIndex(), 0);
        QVERIFY(control<QRadioButton>(f.window.get(), "RadioButton2")->isChecked());
        QVERIFY(control<QRadioButton>(f.window.get(), "RadioButton4")->isChecked());
        QCOMPARE(control<QSpinBox>(f.window.get(), "EditConfig")->value(), 8);
        QCOMPARE(control<QSpinBox>(f.window.get(), "EditConfig")->minimum(), 1);
        QCOMPARE(control<QLineEdit>(f.window.get(), "EditPlayItem")->text(), QStringLiteral("甲组男子100米"));
    }

    // "送显示" publishes and opens the confirmation, which does not block;
    // "确认" makes the chosen title the displayed one.
    void publishesThenConfirmsWithoutBlocking()
    {
        Fixture f;
        // Choosing heat 2 and results is what builds the title 甲组男子100米第2组成绩.
        control<QComboBox>(f.window.get(), "CBGroup")->setCurrentText(QStringLiteral("2"));
        control<QRadioButton>(f.window.get(), "RadioButton3")->setChecked(true);
        control<QPushButton>(f.window.get(), "BitBtn1")->click();
        // Publishing hides the publishing window and leaves the confirmation open.
        QVERIFY(!f.window->isVisible());
        const std::vector<PublishedTitle> titles = publishedTitles(*f.db);
        QCOMPARE(titles.size(), size_t(1));
        QCOMPARE(titles.front().title, QStringLiteral("甲组男子100米第2组成绩"));
        QCOMPARE(titles.front().operatorName, QStringLiteral("张老师"));

        TFrmLCDConfig* confirm = f.confirmation();
        QVERIFY(confirm && confirm->isVisible());
        QVERIFY(!confirm->isModal());
        QCOMPARE(confirm->selectedTitleId(), titles.front().id);
        // Nothing has been confirmed yet, so the label for the displayed title is empty.
        QVERIFY(control<QLabel>(confirm, "LblCurrent")->text().isEmpty());
        auto* grid = control<QTableWidget>(confirm, "DBGridEh1");
        QCOMPARE(grid->rowCount(), 2);
        // Unplaced first, as results go.
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("犯规者"));
        QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("犯规"));
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("2/3"));

        control<QPushButton>(confirm, "BtnOK")->click();
        QCOMPARE(displayedTitle(*f.db)->id, titles.front().id);
        QCOMPARE(control<QLabel>(confirm, "LblCurrent")->text(), QStringLiteral("甲组男子100米第2组成绩"));

        // Opened again, the one window reads the titles afresh.
        TFrmLCD again(f.context, 10, QStringLiteral("甲组男子100米"), &f.host);
        again.show();
        control<QRadioButton>(&again, "RadioButton1")->setChecked(true);
        control<QSpinBox>(&again, "EditConfig")->setValue(3);
        control<QPushButton>(&again, "BitBtn1")->click();
        QCOMPARE(f.confirmation(), confirm);
        auto* list = control<QListWidget>(confirm, "ListBox1");
        // Two titles are now published, with the newest first and selected.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("甲组男子100米前3名名单"));
        QCOMPARE(list->currentRow(), 0);
    }

    // While the publishing dialog runs, the confirmation window it opens
    // takes a click; it stays when the results window is gone.
    void confirmationWorksBesideThePublishingDialogAndOutlivesTheResultsWindow()
    {
        Fixture f;
        // A title is published directly through the core call, so the dialog only needs to confirm
        // it.
        PublicationRequest request;
        request.eventId = 10;
        request.eventTitle = QStringLiteral("甲组男子100米");
        publishToDisplay(*f.db, request, f.session.OperatorName);
        const int published = publishedTitles(*f.db).front().id;

        auto* results = new QWidget(&f.host, Qt::Window);
        results->show();
        auto* dialog = new TFrmLCD(f.context, 10, request.eventTitle, results);
        // The single shot fires once exec's event loop is running. The clicks therefore land while
        // the modal dialog blocks. reject then ends exec.
        QTimer::singleShot(0, [&] {
            control<QPushButton>(dialog, "BitBtn3")->click(); // "确认显示"
            QTest::mouseClick(control<QPushButton>(f.confirmation(), "BtnOK"), Qt::LeftButton);
            dialog->reject();
        });
        dialog->exec();
        QCOMPARE(displayedTitle(*f.db)->id, published);

        // Deleting the results window also deletes the dialog parented to it. The confirmation
        // must survive both.
        delete results; // and the dialog with it
        QVERIFY(f.confirmation() && f.confirmation()->isVisible());
    }
};

QTEST_MAIN(TestDisplayWindows)
#include "tst_display_windows.moc"
