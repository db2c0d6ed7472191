// The results book window offscreen: its choices and defaults, and both
// books saved and opened.
#include "core/spreadsheet/WorkbookFolder.h"
#include "support/DesktopOpener.h"
#include "support/WindowTestHelpers.h"
#include "support/XlsxContents.h"
#include "ui/awards/UnitResults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// Meet 1 with 100米 of 甲组 and 60米 of 乙组, an athlete of 二中 in each.
struct Fixture : test::WindowFixture {
    // Held by pointer so the window is only created after the constructor has built the meet data
    // it loads.
    std::unique_ptr<TFrmResults> window;

    Fixture()
    {
        session.CurrentGameID = 1;
        session.CurrentGameName = QStringLiteral("区运动会");
        build.meet({.id = 1});
        build.unit({.id = 2, .name = QStringLiteral("第二中学"), .shortName = QStringLiteral("二中")});
        build.event({.id = 10, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米")});
        build.event({.id = 11, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("60米"),
                     .ageGroup = QStringLiteral("乙组"), .orderIndex = 2});
        // Each event gets its own athlete record, both named 张一 in 二中, so there are two separate
        // entries.
        for (int event : {10, 11}) {
            const int athlete = build.athlete({.meet = 1, .unit = 2, .name = QStringLiteral("张一")});
            build.entry({.meet = 1, .event = event, .unit = 2, .player = athlete,
                         .name = QStringLiteral("张一"), .record = QStringLiteral("12.30"),
                         .place = QStringLiteral("1"), .points = 9, .runGroup = "1", .runWay = "1"});
        }
        // The workbooks folder is emptied first so files left by earlier runs cannot be mistaken
        // for this export.
        QDir(workbooksFolder()).removeRecursively();
        window = std::make_unique<TFrmResults>(context);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QString written(const test::DesktopOpener& desktop) const
    {
        // Returns the single opened path. With zero or several opened files it returns an empty
        // string, which the file-name check in books then fails.
        return desktop.opened.size() == 1 ? desktop.opened.first() : QString();
    }
};

} // namespace

class TestResultsWindow : public QObject {
    Q_OBJECT
private slots:
    void choicesAndDefaults()
    {
        Fixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("成绩册导出"));
        QVERIFY(control<QRadioButton>(f.window.get(), "RBAgeGroup")->isChecked());
        auto* ages = control<QComboBox>(f.window.get(), "CmbAgeGroup");
        QCOMPARE(ages->count(), 3);
        QCOMPARE(ages->currentText(), QString());
        QCOMPARE(control<QComboBox>(f.window.get(), "CmbSchool")->currentText(), QStringLiteral("二中"));
        QVERIFY(!control<QCheckBox>(f.window.get(), "CBGroup")->isChecked());
        QVERIFY(!control<QCheckBox>(f.window.get(), "CBTime")->isChecked());
        QVERIFY(control<QCheckBox>(f.window.get(), "CBOneFewer")->isChecked());
    }

    void books_data()
    {
        QTest::addColumn<bool>("byUnit");
        QTest::addColumn<QString>("title");
        // The age-group book is titled with the game name alone. The unit book puts the unit's
        // short name on a second line.
        QTest::newRow("age group") << false << "区运动会总成绩册";
        QTest::newRow("unit") << true << "区运动会\n二中成绩册";
    }

    void books()
    {
        QFETCH(bool, byUnit);
        QFETCH(QString, title);
        Fixture f;
        test::DesktopOpener desktop;
        control<QRadioButton>(f.window.get(), byUnit ? "RBSchool" : "RBAgeGroup")->setChecked(true);
        control<QPushButton>(f.window.get(), "BtnOK")->click();
        // No prompt at all means the export went through without a warning or an error.
        QVERIFY(f.prompter.shown.isEmpty());
        const QString path = f.written(desktop);
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("成绩册导出 ")));
        // The title cell is only read where unzipping is available. Otherwise only the file name
        // is checked.
        if (test::canUnzip())
            QCOMPARE(test::readXlsx(path).cell("A1"), title);
    }
};

QTEST_MAIN(TestResultsWindow)
#include "tst_results_window.moc"
