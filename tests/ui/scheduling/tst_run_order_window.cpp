// The draw window offscreen: its captions, controls and messages, drawing
// ticked events, typing a lane count, the adjustment grid's colours and
// two-click swap, and the help window.
#include "core/records/RecordSet.h"
#include "core/scheduling/DrawEvents.h"
#include "core/scheduling/SessionScheduler.h"
#include "core/scheduling/Sessions.h"
#include "core/session/SessionContext.h"
#include "core/spreadsheet/WorkbookFolder.h"
#include "support/DesktopOpener.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "support/XlsxContents.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/scheduling/UnitOrderExample.h"
#include "ui/scheduling/UnitRunOrder.h"
#include "ui/scheduling/UnitRunOrderAdjust.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/WindowContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// kSuccess is compared with the prompter's last text after a successful draw. kTickNote is both
// the LblTickNote caption and the prompt shown when nothing is ticked.
const QString kSuccess = QStringLiteral("排秩序操作成功");
const QString kTickNote = QStringLiteral("请在第一列里打勾，选中的项目将进行排秩序");

struct Fixture : test::WindowFixture {
    // Built in the constructor but not shown; slots that check visibility or open modals call
    // show() first.
    std::unique_ptr<TFrmRunOrder> window;

    // Event 10 (100米, 6 lanes, 8 entrants of three units), event 20 (跳远,
    // lanes 0, 3 entrants), event 30 of another meet.
    Fixture()
    {
        session.CurrentGameID = 1;
        build.meet({.id = 1});
        // Meet 2 exists only so that event 30 can be left out of the list.
        build.meet({.id = 2, .name = QStringLiteral("另一运动会")});
        for (const auto& [id, name] : {std::pair{1, "一中"}, {2, "二中"}, {3, "三中"}})
            build.unit({.id = id, .name = QStringLiteral("第%1中学").arg(id), .shortName = QString::fromUtf8(name)});
        // Event 20 has lane count 0, which drawTickedEvents expects to be refused by name.
        event(10, 1, "径赛", "100米", 6);
        event(20, 1, "田赛", "跳远", 0);
        event(30, 2, "径赛", "200米", 6);
        // Units cycle as 1 + id % 3: 101→2, 102→3, 103→1 and so on. Call records run from 11.00
        // for 101 up to 18.00 for 108, and with smaller marks better, 101 is the best.
        for (int id = 1; id <= 8; ++id)
            entry(100 + id, 10, 1 + id % 3, QStringLiteral("1%1.00").arg(id));
        // 201 to 203 belong to units 1 to 3, with records 01.00 to 03.00.
        for (int id = 1; id <= 3; ++id)
            entry(200 + id, 20, id, QStringLiteral("0%1.00").arg(id));
        window = std::make_unique<TFrmRunOrder>(context);
    }
    void event(int id, int meet, const char* kind, const char* item, int lanes)
    {
        build.event({.id = id,
                     .meet = meet,
                     .kind = QString::fromUtf8(kind),
                     .item = QString::fromUtf8(item),
                     .largerIsBetter = false,
                     .lanes = lanes});
    }
    void entry(int id, int event, int unit, const QString& callRecord)
    {
        // Every entry starts with an empty heat and lane, so nothing is seated until a slot draws
        // or writes seats.
        build.entry({.id = id,
                     .meet = 1,
                     .event = event,
                     .unit = unit,
                     .name = QStringLiteral("选手%1").arg(id),
                     .callRecord = callRecord,
                     .runGroup = QStringLiteral(""),
                     .runWay = QStringLiteral("")});
    }
    // Waits for exposure, so later isVisible() checks and modal lookups see a mapped window.
    void show()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // The record set behind the main grid. Its rows follow the list's filter, so row numbers
    // change with the filter.
    RecordSet* list() { return control<SelectionGrid>(window.get(), "DBGridEh1")->recordSet(); }
    // Finds the grid row by GameItemsID; returns -1 when the event is filtered out or absent.
    int rowOf(int eventId)
    {
        for (int row = 0; row < list()->rowCount(); ++row)
            if (list()->value(row, QStringLiteral("GameItemsID")).toInt() == eventId)
                return row;
        return -1;
    }
    // Ticks the row through its MySelect column, the tick that SelectionGrid::isTicked reports and
    // BtnRunOrder acts on.
    void tick(int eventId) { list()->setLocalValue(rowOf(eventId), QStringLiteral("MySelect"), true); }
    void makeCurrent(int eventId) { list()->setCurrentRow(rowOf(eventId)); }
    // Heat and lane joined by a slash, e.g. "2/3"; an unseated entry gives "/".
    QString seat(int entry)
    {
        const Row r = db->first(QStringLiteral("SELECT RunGroup, RunWay FROM GameUnit WHERE GameUnitID=?"), {entry});
        return r.text(QStringLiteral("RunGroup")) + QLatin1Char('/') + r.text(QStringLiteral("RunWay"));
    }
    // The column name is formatted into the SQL, so only fixed names from the slots are passed.
    int eventInt(int eventId, const char* column)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM GameItems WHERE GameItemsID=?").arg(QLatin1String(column)),
                          {eventId})
            .toInt();
    }
    // The adjustment grid inside PanelAdjust, reachable whether or not the panel is visible.
    QTableWidget* cells() { return control<QTableWidget>(control<TRunOrderAdjustPanel>(window.get(), "PanelAdjust"), "StringGridAdjust"); }
};

} // namespace

// Registers the answer enum so that QTest data columns and QFETCH can hold it.
Q_DECLARE_METATYPE(velmora::Prompter::Answer)

class TestRunOrderWindow : public QObject {
    Q_OBJECT
private slots:
    void captionsAreExact_data()
    {
        test::captionRows({
            {"TFrmRunOrder", "", "秩序册"},
            {"TFrmRunOrder", "LblKind", "类别："},
            {"TFrmRunOrder", "LblAgeGroup", "组别："},
            {"TFrmRunOrder", "LblSex", "性别："},
            {"TFrmRunOrder", "LblTickNote", "请在第一列里打勾，选中的项目将进行排秩序"},
            {"TFrmRunOrder", "LblOrderType", "排序方式选择："},
            {"TFrmRunOrder", "LblStrategy", "排序策略："},
            {"TFrmRunOrder", "LblEnsure", "保证"},
            {"TFrmRunOrder", "LblBadWay", "坏/弃道设置："},
            {"TFrmRunOrder", "LblNote1", "注意：秩序册将按场次设置的项目导出，未设置场次的项目将不被导出。"},
            {"TFrmRunOrder", "LblNote2",
             "短距离项目请按实际赛道数设置；田赛请设置为8道，这样导出到秩序册就比较规格、美观。"},
            {"TFrmRunOrder", "LblNote3",
             "径赛的长距离项目可以设置为15或16，表示15或16人每组，导出的秩序册逢8自动换行。"},
            {"TFrmRunOrder", "LblUsage",
             "使用方法：点击一下获得甲方，再点一下变成【转移...】，这时如果点击另外一个网格【乙方】，则甲乙方对调。"
             "如果在变成【转移..】的时候点击的是甲方本身，则解除【转移】，变成获得甲方状态。"},
            {"TFrmRunOrder", "CBAll", "全选"},
            {"TFrmRunOrder", "btnOrderExample", "说明"},
            {"TFrmRunOrder", "RBFirst", "首组"},
            {"TFrmRunOrder", "RBLast", "末组满员"},
            {"TFrmRunOrder", "BtnRunOrder", "为上表中选中的项目排秩序"},
            {"TFrmRunOrder", "BtnAdjust", "手工调整组道"},
            {"TFrmRunOrder", "SpeedButton1", "重排序该组"},
            {"TFrmRunOrder", "BtnExcel", "按场次设置导出秩序册到Excel"},
            {"TFrmRunOrder", "CBBorder", "不要网格"},
            {"TFrmRunOrder", "CBBlank", "不要间行"},
            {"TFrmRunOrder", "CBNoGroup", "田赛不显示组道"},
            {"TFrmRunOrder", "CBETime", "带项目时间"},
            {"TFrmRunOrder", "BtnExit", "退 出"},
            {"TFrmRunOrder", "GroupFilter", "简单过滤查找"},
            {"TFrmRunOrder", "GroupExport", "导出设置："},
            {"TFrmOrderExample", "", "排序方式说明"},
            {"TFrmOrderExample", "BtnClose", "关闭"},
        });
    }
    void captionsAreExact()
    {
        // The window column picks the help dialog for TFrmOrderExample rows and the main window
        // otherwise; both are built, but neither is shown.
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, text);
        Fixture f;
        TFrmOrderExample help;
        const QDialog* w = window == QLatin1String("TFrmOrderExample") ? static_cast<QDialog*>(&help)
                                                                         : f.window.get();
        QCOMPARE(test::shownText(w, control), text);
    }

    void controls()
    {
        Fixture f;
        f.show();
        // Defaults at open: the first-heat option selected, CBBorder, CBBlank and CBNoGroup
        // ticked, and CBETime not ticked.
        QVERIFY(control<QRadioButton>(f.window.get(), "RBFirst")->isChecked());
        QCOMPARE((QList<bool>{control<QCheckBox>(f.window.get(), "CBBorder")->isChecked(), control<QCheckBox>(f.window.get(), "CBBlank")->isChecked(),
                              control<QCheckBox>(f.window.get(), "CBNoGroup")->isChecked(), control<QCheckBox>(f.window.get(), "CBETime")->isChecked()}),
                 (QList<bool>{true, true, true, false}));

        QStringList methods;
        for (int i = 0; i < control<QComboBox>(f.window.get(), "CmbOrderType")->count(); ++i)
            methods << control<QComboBox>(f.window.get(), "CmbOrderType")->itemText(i);
        QCOMPARE(methods, (QStringList{"随机排序", "按成绩纵排", "按成绩横排", "种子最有利"}));
        QCOMPARE(control<QComboBox>(f.window.get(), "CmbOrderType")->currentIndex(), 0);
        // Eleven entries: the no-bad-lane choice, then lanes 1 to 10, each label padded as shown.
        QCOMPARE(control<QComboBox>(f.window.get(), "CmbBadWay")->count(), 11);
        QCOMPARE(control<QComboBox>(f.window.get(), "CmbBadWay")->itemText(0), QStringLiteral("== 无坏/弃道 =="));
        QCOMPARE(control<QComboBox>(f.window.get(), "CmbBadWay")->itemText(1), QStringLiteral("   第 1 道坏/弃"));
        QCOMPARE(control<QComboBox>(f.window.get(), "CmbBadWay")->itemText(10), QStringLiteral("   第 10 道坏/弃"));

        QAbstractItemModel* model = control<SelectionGrid>(f.window.get(), "DBGridEh1")->model();
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c)
            titles << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"选中操作", "类别", "组别", "性别", "项目名称", "赛道数目", "比赛日期",
                                      "已排秩序"}));
        // The footer counts two events, since event 30 of meet 2 is not listed.
        QCOMPARE(control<SelectionGrid>(f.window.get(), "DBGridEh1")->footerCells(), (QStringList{"记录数：", "2"}));
        // The other meet's event is not listed; category order.
        QCOMPARE(f.list()->rowCount(), 2);
        QCOMPARE(f.list()->value(0, QStringLiteral("GameItemsID")).toInt(), 10);

        QStringList kinds;
        for (int i = 0; i < control<QComboBox>(f.window.get(), "CmbKind")->count(); ++i)
            kinds << control<QComboBox>(f.window.get(), "CmbKind")->itemText(i);
        // The leading empty entry is the unfiltered choice; filterAndRandomOptions returns to it
        // to get both rows back.
        QCOMPARE(kinds, (QStringList{"", "径赛", "田赛"}));
    }

    void filterAndRandomOptions()
    {
        Fixture f;
        f.show();
        // Filtering by 田赛 leaves only event 20.
        control<QComboBox>(f.window.get(), "CmbKind")->setCurrentText(QStringLiteral("田赛"));
        QCOMPARE(f.list()->rowCount(), 1);
        QCOMPARE(f.list()->value(0, QStringLiteral("GameItemsID")).toInt(), 20);
        control<QComboBox>(f.window.get(), "CmbKind")->setCurrentIndex(0);
        QCOMPARE(f.list()->rowCount(), 2);

        QVERIFY(control<QWidget>(f.window.get(), "PanelRandom")->isVisible());
        // PanelRandom is shown only for index 0, 随机排序; each of the other three indexes hides it.
        for (int index : {1, 2, 3}) {
            control<QComboBox>(f.window.get(), "CmbOrderType")->setCurrentIndex(index);
            QVERIFY(!control<QWidget>(f.window.get(), "PanelRandom")->isVisible());
        }
        control<QComboBox>(f.window.get(), "CmbOrderType")->setCurrentIndex(0);
        QVERIFY(control<QWidget>(f.window.get(), "PanelRandom")->isVisible());
    }

    void rights()
    {
        Fixture f;
        // Tag 0 is set before show() and read afterwards. The two tagged buttons come out
        // disabled, while BtnAdjust and SpeedButton1 stay enabled.
        setRightsTag(control<QPushButton>(f.window.get(), "BtnRunOrder"), 0);
        setRightsTag(control<QPushButton>(f.window.get(), "BtnExcel"), 0);
        f.show();
        QVERIFY(!control<QPushButton>(f.window.get(), "BtnRunOrder")->isEnabled());
        QVERIFY(control<QPushButton>(f.window.get(), "BtnAdjust")->isEnabled());
        QVERIFY(control<QToolButton>(f.window.get(), "SpeedButton1")->isEnabled());
        QVERIFY(!control<QPushButton>(f.window.get(), "BtnExcel")->isEnabled());
        // A click on the disabled export must open no dialog and show no prompt.
        control<QPushButton>(f.window.get(), "BtnExcel")->click();
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == f.window.get());
        QVERIFY(f.prompter.shown.isEmpty());
    }

    // The order book with the options as ticked: asked first, saved under
    // the window's title, opened, the progress bars hidden again; a
    // cancelled export writes nothing.
    void orderBookExport()
    {
        Fixture f;
        // Draws event 10 into six lanes and puts it in one session. Exactly one event then has a
        // session, which is why the confirmation says 【1项】.
        drawEvents(*f.db, {{10, 6}}, {.method = DrawMethod::ByMarkRows});
        const int scene = saveSession(*f.db, 1, std::nullopt, QStringLiteral("第一场"),
                                      QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
        appendAfterLast(*f.db, scene, 10);
        // Captures the paths handed to the desktop instead of opening them.
        test::DesktopOpener desktop;
        // Empties the workbooks folder, so the one file counted afterwards is the one this export
        // wrote.
        QDir(workbooksFolder()).removeRecursively();
        f.show();
        // Unticking CBBorder is what makes the A4 borders appear; ticking CBETime puts the session
        // time into the A3 heading.
        control<QCheckBox>(f.window.get(), "CBBorder")->setChecked(false);
        control<QCheckBox>(f.window.get(), "CBETime")->setChecked(true);
        QVERIFY(control<QPushButton>(f.window.get(), "BtnExcel")->isEnabled());
        control<QPushButton>(f.window.get(), "BtnExcel")->click();

        QCOMPARE(f.prompter.texts(),
                 QStringList{QStringLiteral("目前已经设置场次的比赛项目共有【1项】，导出到秩序册的也将是这些项目，您确定继续吗？")});
        const QStringList saved = QDir(workbooksFolder()).entryList(QDir::Files);
        QCOMPARE(saved.size(), 1);
        QVERIFY(saved.first().startsWith(QStringLiteral("秩序册 ")));
        const QString path = workbooksFolder() + QLatin1Char('/') + saved.first();
        QCOMPARE(desktop.opened, QStringList{path});
        for (const char* bar : {"ProgressBar1", "ProgressBar2"})
            QVERIFY(!control<QProgressBar>(f.window.get(), bar)->isVisible());
        // Workbook contents are checked only where unzipping is available; the file and opener
        // checks above hold either way.
        if (test::canUnzip()) {
            const test::XlsxContents book = test::readXlsx(path);
            // Eight entrants over six lanes give 2 heats, reported in the heading after the
            // session's day and time.
            QCOMPARE(book.cell("A3"), QStringLiteral("1. 01日 09:00    甲组男子100米     2 组 8人"));
            // Row 5 lists heat 1 as drawn: entrants 101 to 106 in lane order.
            QCOMPARE(book.row(5), (QStringList{"第1组", "选手101", "选手102", "选手103", "选手104",
                                               "选手105", "选手106"}));
            QCOMPARE(book.format("A4").borders(), QStringLiteral("medium/thin/medium/medium"));
        }

        // Declining the confirmation must write no second file and open nothing more.
        f.prompter.confirmAnswers = {false};
        control<QPushButton>(f.window.get(), "BtnExcel")->click();
        QCOMPARE(QDir(workbooksFolder()).entryList(QDir::Files).size(), 1);
        QCOMPARE(desktop.opened.size(), 1);
    }

    void drawTickedEvents()
    {
        Fixture f;
        f.show();
        // Nothing is ticked yet, so the click only shows the tick note.
        control<QPushButton>(f.window.get(), "BtnRunOrder")->click();
        QCOMPARE(f.prompter.lastText(), kTickNote);

        // The expected seats below are exact, so this method must give the same seats every time
        // for these call records.
        control<QComboBox>(f.window.get(), "CmbOrderType")->setCurrentIndex(3); // 种子最有利
        f.tick(10);
        f.makeCurrent(10);
        control<QPushButton>(f.window.get(), "BtnRunOrder")->click();
        QCOMPARE(f.prompter.lastText(), kSuccess);
        QCOMPARE(f.prompter.shown.last().caption, QStringLiteral("提示"));
        // Eight entrants in six lanes: heat 2 has the best, centre first.
        QCOMPARE(f.seat(101), QStringLiteral("2/3"));
        QCOMPARE(f.seat(103), QStringLiteral("2/4"));
        QCOMPARE(f.seat(102), QStringLiteral("1/3"));
        QCOMPARE(f.eventInt(10, "HasOrder"), 1);
        // The list shows the flag, the tick and the current event stay.
        QVERIFY(f.list()->value(f.rowOf(10), QStringLiteral("HasOrder")).toBool());
        QVERIFY(control<SelectionGrid>(f.window.get(), "DBGridEh1")->isTicked(f.rowOf(10)));
        QCOMPARE(f.list()->currentRow(), f.rowOf(10));

        // A ticked event with lane count 0 is named; the other is drawn.
        f.db->exec(QStringLiteral("UPDATE GameUnit SET RunGroup='', RunWay=''"));
        f.tick(20);
        f.prompter.shown.clear();
        control<QPushButton>(f.window.get(), "BtnRunOrder")->click();
        // Event 10 stays ticked from before, so this click draws it again, and only event 20, with
        // lane count 0, is named in the warning. The name 甲组男子跳远 joins the builder's age group and
        // sex to the item.
        QCOMPARE(f.prompter.texts(),
                 QStringList{"以下项目未能编排：甲组男子跳远：“甲组男子跳远”的赛道数目为0，"
                             "赛道数目必须大于0，请修改后再排秩序。"});
        QCOMPARE(f.prompter.shown.last().kind, QStringLiteral("warning"));
        // The same seeded draw again gives 101 the seat 2/3.
        QCOMPARE(f.seat(101), QStringLiteral("2/3"));
    }

    void redrawCurrentEvent()
    {
        Fixture f;
        f.show();
        // Method index 2 with event 10 current: SpeedButton1 redraws only that event and asks
        // nothing.
        control<QComboBox>(f.window.get(), "CmbOrderType")->setCurrentIndex(2); // 按成绩横排
        f.makeCurrent(10);
        control<QToolButton>(f.window.get(), "SpeedButton1")->click();
        QVERIFY(f.prompter.shown.isEmpty());
        // 101 (11.00) and 107 (17.00) both land in lane 1, in heats 1 and 2.
        QCOMPARE(f.seat(101), QStringLiteral("1/1"));
        QCOMPARE(f.seat(107), QStringLiteral("2/1"));
        // Event 20, never current, keeps HasOrder 0.
        QCOMPARE(f.eventInt(20, "HasOrder"), 0);
        // 101 and 107, both of unit 2, now share lane 1.
        QCOMPARE(f.cells()->item(2, 1)->text(), QStringLiteral("【选手107】\n二中"));
        QCOMPARE(f.cells()->item(2, 1)->foreground().color(), QColor(Qt::blue));
    }

    // A lane count typed but not posted is asked about when the window closes.
    void closingWithATypedLaneCountAsks_data()
    {
        // Yes saves the typed 6 and closes the window; Cancel leaves 8 stored and keeps the window
        // open.
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("open");
        QTest::newRow("yes saves") << Prompter::Answer::Yes << 6 << false;
        QTest::newRow("cancel stays") << Prompter::Answer::Cancel << 8 << true;
    }
    void closingWithATypedLaneCountAsks()
    {
        QFETCH(Prompter::Answer, answer);
        QFETCH(int, stored);
        QFETCH(bool, open);
        Fixture f;
        // Stores 8 first, so the stored value shows whether the typed 6 was saved.
        f.db->exec(QStringLiteral("UPDATE GameItems SET RunWay=8 WHERE GameItemsID=10"));
        f.show();
        SelectionGrid* grid = control<SelectionGrid>(f.window.get(), "DBGridEh1");
        const QModelIndex cell = grid->model()->index(f.rowOf(10), 5);
        grid->setCurrentIndex(cell);
        // Opens the lane-count editor. Its text is changed without Return, so the edit is still
        // pending when BtnExit is clicked.
        grid->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
        QVERIFY(editor);
        editor->setText(QStringLiteral("6"));
        f.prompter.threeWayAnswers = {answer};
        control<QPushButton>(f.window.get(), "BtnExit")->click();
        QCOMPARE(f.prompter.texts(), QStringList{"数据已修改，是否保存？"});
        QCOMPARE(f.window->isVisible(), open);
        QCOMPARE(f.eventInt(10, "RunWay"), stored);
    }

    void typedLaneCount()
    {
        Fixture f;
        f.show();
        SelectionGrid* grid = control<SelectionGrid>(f.window.get(), "DBGridEh1");
        const QModelIndex cell = grid->model()->index(f.rowOf(10), 5);
        // Types into column 5 and commits with Return. processEvents lets the commit run, and the
        // QTRY checks cover a commit that lands later.
        const auto type = [&](const QString& text) {
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
            QVERIFY(editor);
            editor->setText(text);
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
        };
        type(QStringLiteral("8"));
        QTRY_COMPARE(f.eventInt(10, "RunWay"), 8);
        QCOMPARE(cell.data().toString(), QStringLiteral("8"));

        // 0 is refused with a message; both the stored lane count and the cell keep 8.
        type(QStringLiteral("0"));
        QTRY_COMPARE(f.prompter.lastText(), QStringLiteral("赛道数目必须大于0。"));
        QCOMPARE(f.eventInt(10, "RunWay"), 8);
        QCOMPARE(cell.data().toString(), QStringLiteral("8"));

        // Other columns take no typing.
        const QModelIndex name = grid->model()->index(f.rowOf(10), 4);
        grid->edit(name);
        QVERIFY(!grid->indexWidget(name));
    }

    void adjustmentGridColoursAndSwap()
    {
        Fixture f;
        // Sets HasOrder directly instead of drawing, so the seats written below are the only
        // layout.
        f.db->exec(QStringLiteral("UPDATE GameItems SET HasOrder=1 WHERE GameItemsID=10"));
        // Units: 101→2, 102→3, 103→1, 104→2, 105→3, 106→1, 107→2, 108→3.
        const QList<std::tuple<int, const char*, const char*>> seats{
            {101, "1", "1"}, {104, "1", "2"}, {102, "1", "3"}, // unit 2 twice in heat 1
            {103, "2", "3"}, {105, "2", "1"},                  // unit 3 in lane 1... once
            {108, "3", "1"},                                   // ...and again in lane 1
            {106, "21", "1"}};                                 // beyond the grid
        // Writes the seats listed above straight into GameUnit.
        for (const auto& [entry, heat, lane] : seats)
            f.db->exec(QStringLiteral("UPDATE GameUnit SET RunGroup=?, RunWay=? WHERE GameUnitID=?"),
                       {QString::fromLatin1(heat), QString::fromLatin1(lane), entry});
        f.show();
        f.makeCurrent(10);
        QVERIFY(!control<TRunOrderAdjustPanel>(f.window.get(), "PanelAdjust")->isVisible());
        control<QPushButton>(f.window.get(), "BtnAdjust")->click();
        QVERIFY(control<TRunOrderAdjustPanel>(f.window.get(), "PanelAdjust")->isVisible());

        QTableWidget* grid = f.cells();
        // The grid is 21 × 21: row 0 and column 0 hold the headers, rows 1 to 20 are heats and
        // columns 1 to 20 are lanes. 106 in heat 21 has no cell, yet it still counts among the 8
        // in LblManCount.
        QCOMPARE(grid->rowCount(), 21);
        QCOMPARE(grid->columnCount(), 21);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("组\\道"));
        QCOMPARE(grid->item(0, 20)->text(), QStringLiteral("20"));
        QCOMPARE(grid->item(20, 0)->text(), QStringLiteral("20"));
        QCOMPARE(grid->columnWidth(1), 60);
        QCOMPARE(grid->rowHeight(1), 30);
        QCOMPARE(control<QLabel>(control<TRunOrderAdjustPanel>(f.window.get(), "PanelAdjust"), "LblManCount")->text(), QStringLiteral("报名参赛体数量：8"));

        // (row = heat, column = lane)
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("【选手101】\n二中"));
        // Red with brackets marks unit 2 twice in heat 1 (lanes 1 and 2). Blue with brackets marks
        // unit 3 in lane 1 of heats 2 and 3. Cells with no clash stay black and unbracketed.
        QCOMPARE(grid->item(1, 1)->foreground().color(), QColor(Qt::red));
        QCOMPARE(grid->item(1, 2)->foreground().color(), QColor(Qt::red));
        QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("【选手105】\n三中"));
        QCOMPARE(grid->item(2, 1)->foreground().color(), QColor(Qt::blue));
        QCOMPARE(grid->item(3, 1)->foreground().color(), QColor(Qt::blue));
        QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("选手102\n三中"));
        QCOMPARE(grid->item(1, 3)->foreground().color(), QColor(Qt::black));
        QCOMPARE(grid->item(2, 3)->text(), QStringLiteral("选手103\n一中"));

        // Pick 选手104 (heat 1 lane 2), toggle the label, then move it to
        // the empty heat 2 lane 2.
        TRunOrderAdjustPanel* panel = control<TRunOrderAdjustPanel>(f.window.get(), "PanelAdjust");
        // Arguments are column, then row: (2, 1) is lane 2 of heat 1, which holds 选手104.
        panel->StringGridAdjustSelectCell(2, 1);
        QCOMPARE(panel->pick(), TRunOrderAdjustPanel::Pick::SourcePicked);
        QVERIFY(control<QPushButton>(panel, "PanelText")->isVisible());
        QCOMPARE(control<QPushButton>(panel, "PanelText")->text(), QStringLiteral("【选手104】\n二中"));
        // The pick button covers exactly the picked cell.
        QCOMPARE(control<QPushButton>(panel, "PanelText")->geometry(), grid->visualItemRect(grid->item(1, 2)));
        // Each click on the label toggles between the picked name and 移到.... The state reads back
        // as SourcePicked or MovePending, and the third click leaves it pending.
        control<QPushButton>(panel, "PanelText")->click();
        QCOMPARE(control<QPushButton>(panel, "PanelText")->text(), QStringLiteral("移到..."));
        control<QPushButton>(panel, "PanelText")->click();
        QCOMPARE(panel->pick(), TRunOrderAdjustPanel::Pick::SourcePicked);
        QCOMPARE(control<QPushButton>(panel, "PanelText")->text(), QStringLiteral("【选手104】\n二中"));
        control<QPushButton>(panel, "PanelText")->click();
        QCOMPARE(panel->pick(), TRunOrderAdjustPanel::Pick::MovePending);
        // Lane 2 of heat 2 is empty, so 104 simply moves there. The pick resets and the label
        // hides, and 101, now alone for unit 2 in heat 1, turns black without brackets.
        panel->StringGridAdjustSelectCell(2, 2);
        QCOMPARE(f.seat(104), QStringLiteral("2/2"));
        QCOMPARE(panel->pick(), TRunOrderAdjustPanel::Pick::Nothing);
        QVERIFY(!control<QPushButton>(panel, "PanelText")->isVisible());
        QCOMPARE(grid->item(1, 2)->text(), QString());
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("选手101\n二中"));
        QCOMPARE(grid->item(1, 1)->foreground().color(), QColor(Qt::black));

        // Swap 选手105 (heat 2 lane 1) with 选手102 (heat 1 lane 3): the lane
        // conflict of unit 3 in lane 1 ends.
        panel->StringGridAdjustSelectCell(1, 2);
        panel->PanelTextClick();
        panel->StringGridAdjustSelectCell(3, 1);
        QCOMPARE(f.seat(105), QStringLiteral("1/3"));
        QCOMPARE(f.seat(102), QStringLiteral("2/1"));
        // 102, also of unit 3, takes heat 2 lane 1, in the same lane as 108 in heat 3, so that
        // cell stays bracketed and blue; 105 in heat 1 lane 3 shows plain.
        QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("【选手102】\n三中"));
        QCOMPARE(grid->item(2, 1)->foreground().color(), QColor(Qt::blue));
        QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("选手105\n三中"));

        // A second click on BtnAdjust hides the panel again.
        control<QPushButton>(f.window.get(), "BtnAdjust")->click();
        QVERIFY(!control<TRunOrderAdjustPanel>(f.window.get(), "PanelAdjust")->isVisible());
    }

    void helpWindow()
    {
        Fixture f;
        f.show();
        QString text;
        // The zero-delay timer runs inside the help dialog's modal loop opened by the click. It
        // reads the read-only Memo1 and closes the dialog so the click returns.
        QTimer::singleShot(0, [&] {
            auto* help = qobject_cast<TFrmOrderExample*>(QApplication::activeModalWidget());
            QVERIFY(help);
            text = control<QTextEdit>(help, "Memo1")->toPlainText();
            QVERIFY(control<QTextEdit>(help, "Memo1")->isReadOnly());
            control<QPushButton>(help, "BtnClose")->click();
        });
        control<QPushButton>(f.window.get(), "btnOrderExample")->click();
        // The help text must name all four methods, and the seeded layout's heat 3 row is compared
        // literally.
        for (const char* part : {"按成绩纵排", "按成绩横排", "种子最有利", "随机排序", "第3组"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        // The seeded layout's heat 3 row, lanes 一 to 六.
        QVERIFY(text.contains(QStringLiteral("第3组\n13\n7\n1\n4\n10\n16")));
    }
};

QTEST_MAIN(TestRunOrderWindow)
#include "tst_run_order_window.moc"
