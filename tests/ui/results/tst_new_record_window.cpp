// The records-broken window offscreen: captions, the two lists and their
// columns, the record report and " 更新记录 ".
#include "core/records/RecordSet.h"
#include "core/session/SessionContext.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/grid/DataGrid.h"
#include "ui/report/ReportPreview.h"
#include "ui/results/UnitNewRecord.h"
#include "ui/shared/WindowContext.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// The success message is compared as a whole string, so any change to its wording fails
// updatingCarriesTheHolderIntoTheDictionary.
const QString kSuccess = QStringLiteral("更新该项目的最好成绩成功，在【田径项目基本信息】里可以看到");

// Meet 1: event 10 (dictionary 5, standing record 07.00) whose entries 101
// and 102 broke the record, 102 holding it; entry 103 did not. Meet 2 has a
// record-breaking entry of its own.
struct Fixture : test::WindowFixture {
    // The window is created last in the constructor, after every meet, unit, event and entry row
    // has been built, so anything it loads on construction sees the complete fixture.
    std::unique_ptr<TFrmNewRecord> window;

    Fixture()
    {
        // Meet 1 is the current meet, so meet 2 and its entry 201 only check that other meets are
        // left out: no list below ever contains 选手201.
        session.CurrentGameID = 1;
        session.CurrentGameName = QStringLiteral("区运动会");
        build.meet({.id = 1});
        build.meet({.id = 2, .name = QStringLiteral("另一运动会")});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        // Dictionary event 5 starts with record 07.00 and empty holder fields, so the update test
        // can tell the values written by the window from the starting ones.
        build.dictionaryEvent({.id = 5,
                               .record = QStringLiteral("07.00"),
                               .holderUnit = QStringLiteral(""),
                               .holder = QStringLiteral("")});
        // Event 10 names entry 102 as its record holder, and event 20 in meet 2 names 201.
        event(10, 1, 102);
        event(20, 2, 201);
        // Entries 101 and 102 are flagged as breaking the record and 103 is not, so 103 appears in
        // neither list whatever its result.
        entry(101, 1, 10, "07.20", true);
        entry(102, 1, 10, "07.40", true);
        entry(103, 1, 10, "06.90", false);
        entry(201, 2, 20, "07.60", true);
        window = std::make_unique<TFrmNewRecord>(context);
    }
    // Every event links to dictionary 5 and is marked record-broken, so the events differ only in
    // their meet and their holder.
    void event(int id, int meet, int holder)
    {
        build.event({.id = id, .meet = meet, .dictionaryId = 5, .recordBroken = true, .recordHolder = holder});
    }
    // Names and places come from the id: 101 gives 选手101 and place "1", 102 gives place "2", and
    // 201 gives place "1" again. Unit 1 is used throughout, so the expected school after the
    // update is its short name 一中.
    void entry(int id, int meet, int event, const char* record, bool broke)
    {
        build.entry({.id = id,
                     .meet = meet,
                     .event = event,
                     .unit = 1,
                     .name = QStringLiteral("选手%1").arg(id),
                     .recordUnit = QStringLiteral("米"),
                     .record = QString::fromLatin1(record),
                     .place = QString::number(id % 100),
                     .newRecord = broke,
                     .runGroup = QStringLiteral("1"),
                     .runWay = QStringLiteral("")});
    }
    void show()
    {
        window->show();
        // A failed QVERIFY here returns only from show(). The failure is still recorded, but the
        // calling test keeps running.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // The grid is looked up again on each call, so the result is the record set the grid holds at
    // that moment, for example after a radio button switch.
    RecordSet* list() { return control<DataGrid>(window.get(), "DBGridEh1")->recordSet(); }
    QStringList shownUnits()
    {
        QStringList names;
        for (int row = 0; row < list()->rowCount(); ++row)
            names << list()->value(row, QStringLiteral("UnitName")).toString();
        // The names are sorted so the comparisons do not depend on the grid's row order.
        names.sort();
        return names;
    }
};

} // namespace

class TestNewRecordWindow : public QObject {
    Q_OBJECT
private slots:
    void captionsAreExact_data()
    {
        // Each row gives the window class, the control name and the expected text. An empty
        // control name means the window title, which joins a fixed prefix and CurrentGameName with
        // '@'.
        test::captionRows({
            {"TFrmNewRecord", "", "破记录情况列表@区运动会"},
            {"TFrmNewRecord", "LblGameName", "当前操作的运动会是："},
            {"TFrmNewRecord", "RBPerformances", "破记录人次"},
            {"TFrmNewRecord", "RBEvents", "破记录项目"},
            {"TFrmNewRecord", "BtnUpdate", " 更新记录 "},
            {"TFrmNewRecord", "BtnPrint", "打 印"},
            {"TFrmNewRecord", "BtnReport", "记录报告"},
            {"TFrmNewRecord", "BtnExport", "导 出"},
            {"TFrmNewRecord", "BtnExit", "退 出"},
        });
    }
    void captionsAreExact()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        // Each data row builds a fresh window that is never shown, so captions are checked as they
        // are at construction.
        Fixture f;
        QCOMPARE(test::shownText(f.window.get(), control), text);
    }

    void controlsAndColumns()
    {
        Fixture f;
        f.show();
        QCOMPARE(control<QLineEdit>(f.window.get(), "EditGameName")->text(), QStringLiteral("区运动会"));
        QVERIFY(control<QLineEdit>(f.window.get(), "EditGameName")->isReadOnly());
        // RBPerformances is checked on opening, which is why theChoiceSwitchesTheList starts with
        // both record-breaking entries listed.
        QVERIFY(control<QRadioButton>(f.window.get(), "RBPerformances")->isChecked());
        QVERIFY(control<QToolButton>(f.window.get(), "BtnReport")->isEnabled());

        QStringList titles;
        QAbstractItemModel* model = control<DataGrid>(f.window.get(), "DBGridEh1")->model();
        for (int c = 0; c < model->columnCount(); ++c)
            titles << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(titles, (QStringList{"年龄组", "性别", "项目名称", "参赛体名称", "所属单位", "成绩单位",
                                      "比赛成绩", "破记录时间", "赛组", "赛道", "名次"}));
        QCOMPARE(control<DataGrid>(f.window.get(), "DBGridEh1")->footerCells().value(0), QStringLiteral("记录数："));
    }

    void theChoiceSwitchesTheList()
    {
        Fixture f;
        f.show();
        // The per-entry list holds each record breaker of the current meet, 101 and 102. Entry 103
        // did not break the record, and 201 belongs to meet 2.
        QCOMPARE(f.shownUnits(), (QStringList{"选手101", "选手102"}));

        control<QRadioButton>(f.window.get(), "RBEvents")->click();
        // The per-event list keeps only each event's holder: event 10 names 102, so 101 drops out.
        QCOMPARE(f.shownUnits(), QStringList{"选手102"});

        control<QRadioButton>(f.window.get(), "RBPerformances")->click();
        QCOMPARE(f.shownUnits(), (QStringList{"选手101", "选手102"}));
    }

    void updatingCarriesTheHolderIntoTheDictionary()
    {
        Fixture f;
        f.show();
        control<QToolButton>(f.window.get(), "BtnUpdate")->click();

        QCOMPARE(f.prompter.shown.size(), qsizetype(1));
        QCOMPARE(f.prompter.shown.last().kind, QStringLiteral("information"));
        QCOMPARE(f.prompter.lastText(), kSuccess);
        QCOMPARE(f.prompter.shown.last().caption, QStringLiteral("成功"));
        // Dictionary row 5 must receive 102's record, unit short name and name. It must not get
        // 101's 07.20 or meet 2's 07.60.
        const Row dict = f.db->first(QStringLiteral("SELECT * FROM SetItems WHERE SetItemsID=5"));
        QCOMPARE(dict.text("NewRecord"), QStringLiteral("07.40"));
        QCOMPARE(dict.text("NRSchool"), QStringLiteral("一中"));
        QCOMPARE(dict.text("NRKeeper"), QStringLiteral("选手102"));
    }

    void theRecordReportOpensInThePreview()
    {
        Fixture f;
        f.show();
        // The -1 start means that if the preview never appears, the later comparison with 1 fails
        // instead of passing by default.
        int pages = -1;
        QString title;
        // The handler is registered before the click, so it is ready when the preview appears. It
        // waits for a page, records the count and title, then rejects the preview to close it.
        test::whenShown<ReportPreview>([&](ReportPreview* preview) {
            QTRY_VERIFY(preview->pageCount() > 0);
            pages = preview->pageCount();
            title = preview->windowTitle();
            preview->reject();
        });
        control<QToolButton>(f.window.get(), "BtnReport")->click();
        // Producing the report must not raise any prompt.
        QVERIFY(f.prompter.shown.isEmpty());
        QCOMPARE(pages, 1);
        QCOMPARE(title, QStringLiteral("打印预览 - 记录报告"));
    }
};

QTEST_MAIN(TestNewRecordWindow)
#include "tst_new_record_window.moc"
