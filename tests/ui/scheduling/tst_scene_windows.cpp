// The session windows offscreen: the sessions window with its category tabs
// and menus, the session editor and the scheduling dialog.
#include "core/records/RecordSet.h"
#include "core/scheduling/SessionScheduler.h"
#include "core/scheduling/Sessions.h"
#include "core/scheduling/tst_session_fixture.h"
#include "core/session/SessionContext.h"
#include "core/spreadsheet/WorkbookFolder.h"
#include "support/DesktopOpener.h"
#include "support/ScriptedPrompter.h"
#include "support/WindowTestHelpers.h"
#include "support/XlsxContents.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/scheduling/UnitScene.h"
#include "ui/scheduling/UnitSceneDetail.h"
#include "ui/scheduling/UnitSceneItemSelect.h"
#include "ui/shared/WindowContext.h"
#include "ui/shared/WorkbookOpening.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::test;

namespace {

// The cells of a column as the grid shows them.
QStringList shown(QTableView* grid, int col)
{
    // Each cell goes through the column's delegate, so the text is formatted as the grid shows it
    // (a start time reads "2024-05-01 09:00") and not as the raw model value; the default QLocale
    // is passed, and every row of the model is read, not just the visible ones.
    QStringList cells;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        const QModelIndex index = grid->model()->index(r, col);
        auto* delegate = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForIndex(index));
        cells << delegate->displayText(index.data(), QLocale());
    }
    return cells;
}

// findChildren searches recursively, so labels nested inside group boxes and tabs are collected
// too; the result is used only for containment checks, so its order does not matter.
QStringList labelTexts(QWidget* window)
{
    QStringList texts;
    for (QLabel* l : window->findChildren<QLabel*>())
        texts << l->text();
    return texts;
}

// Every entry is returned, empty ones included, so a blank first or last item shows up as an empty
// string in comparisons.
QStringList items(QComboBox* box)
{
    QStringList t;
    for (int i = 0; i < box->count(); ++i)
        t << box->itemText(i);
    return t;
}

// The single value of a scalar query read as an int; a value that does not convert to a number
// reads as 0 through QVariant::toInt.
int count(Db& db, const QString& sql)
{
    return db.scalar(sql).toInt();
}

// The db, session, context, prompter and build members come from test::WindowFixture; each test
// slot builds its own Fixture, so no rows carry over between tests.
struct Fixture : test::WindowFixture {

    // A meet with a track, a field and a swimming event, and another open
    // meet with one event.
    Fixture()
    {
        // Meet 2 has the higher id and an apostrophe in its name; the scheduling dialog lists it
        // first, and the name checks that quoting survives the meet list.
        build.meet({.id = 1, .name = QStringLiteral("春季运动会")});
        build.meet({.id = 2, .name = QStringLiteral("O'Brien's 邀请赛")});
        // The arguments are event id, meet id, kind, name and heat count. Event 11 sets its group
        // and gender explicitly, while the others use the helper's defaults, which the scheduling
        // dialog shows as 初中男子 for event 10. Meet 1 ends up with two track events, one field event
        // and one swimming event; meet 2 has a single track event.
        addEvent(*db, 10, 1, QStringLiteral("径赛"), QStringLiteral("100米"), heats(4));
        addEvent(*db, 11, 1, QStringLiteral("径赛"), QStringLiteral("400米"), heats(3),
                 QStringLiteral("初中"), QStringLiteral("女子"));
        addEvent(*db, 12, 1, QStringLiteral("田赛"), QStringLiteral("跳远"), heats(2));
        addEvent(*db, 13, 1, QStringLiteral("游泳"), QStringLiteral("50米自由泳"), heats(1));
        addEvent(*db, 20, 2, QStringLiteral("径赛"), QStringLiteral("800米"), heats(2));
        Ids::resynchronise(*db);
        // The windows read the current meet from the session, so sessions are listed for meet 1,
        // and the exported schedule's title cell reads "春季运动会竞赛日程".
        session.CurrentGameID = 1;
        session.CurrentGameName = QStringLiteral("春季运动会");
    }
    // Saves a session for meet 1 with no existing id, so a new row is created, and returns its id
    // for appendAfterLast or the editors.
    int addSession(const QString& name, const QDateTime& start)
    {
        return saveSession(*db, 1, std::nullopt, name, start);
    }
};

// Maps the window names used in the caption rows to live dialogs built on the fixture's context.
// Any other name gets the scheduling dialog, which needs an existing session, so building it adds
// "第一场" at 09:00 to the fixture's database.
std::unique_ptr<QDialog> makeWindow(const QString& name, Fixture& f)
{
    if (name == QLatin1String("TFrmScene"))
        return std::make_unique<TFrmScene>(f.context);
    if (name == QLatin1String("TFrmSceneDetail"))
        return std::make_unique<TFrmSceneDetail>(f.context, std::nullopt);
    return std::make_unique<TFrmSceneItemSelect>(f.context, f.addSession(QStringLiteral("第一场"), at(9, 0)));
}

// Waiting for the window to be exposed makes visibility checks such as isVisible after a save
// meaningful when running offscreen.
void showWindow(QDialog& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

} // namespace

class TestSceneWindows : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the window, an object name and the exact expected text. An empty object name
    // stands for the window title, and a "#n" suffix selects tab n of the page control. The
    // leading and trailing spaces inside button captions are part of what is compared.
    void captionsAreExact_data()
    {
        test::captionRows({
            {"TFrmScene", "", "比赛场次设置"},
            {"TFrmScene", "Label1", "以下是本届运动会的场次划分情况："},
            {"TFrmScene", "BtnNew", " 新 增 "},
            {"TFrmScene", "BtnDelete", " 删 除 "},
            {"TFrmScene", "BtnExport", " 导出日程表 "},
            {"TFrmScene", "BtnExit", " 退 出 "},
            {"TFrmScene", "GroupBox1", "场次项目设置"},
            {"TFrmScene", "PageControl1#0", "【径赛】"},
            {"TFrmScene", "PageControl1#1", "【田赛】"},
            {"TFrmScene", "PageControl1#2", "【游泳】"},
            {"TFrmScene", "CheckBox1", "全选"},
            {"TFrmScene", "CheckBox2", "全选"},
            {"TFrmScene", "CheckBox3", "全选"},
            {"TFrmSceneDetail", "LblSceneName", "场    次："},
            {"TFrmSceneDetail", "LblRunTime", "开始时间："},
            {"TFrmSceneDetail", "LblHour", "时"},
            {"TFrmSceneDetail", "LblMinute", "分"},
            {"TFrmSceneDetail", "BtnSaveNew", "保存/ 新增"},
            {"TFrmSceneDetail", "BtnSaveReturn", "保存 / 返回"},
            {"TFrmSceneDetail", "BtnReturn", "返回"},
            {"TFrmSceneItemSelect", "", "竞赛日程编排"},
            {"TFrmSceneItemSelect", "GroupBox1", "运动会列表"},
            {"TFrmSceneItemSelect", "Label1", "允许跨多个运动会的一些项目组织在一起形成场次。"},
            {"TFrmSceneItemSelect", "GroupBox2", "未设置场次的比赛项目"},
            {"TFrmSceneItemSelect", "BtnAppend", "接上一项"},
            {"TFrmSceneItemSelect", "BtnExit", "退出"},
        });
    }
    // All rows share one fixture, so every dialog a row needs is built against the same database.
    void captionsAreExact()
    {
        Fixture f;
        test::compareCaption([&](const QString& window) { return makeWindow(window, f); });
    }

    // With no sessions, only "新增场次" is enabled. The three category tabs share the same seven
    // column titles, checked one grid at a time.
    void sessionsWindowWithoutSessions()
    {
        Fixture f;
        TFrmScene w(f.context);
        showWindow(w);
        QCOMPARE(titles(control<DataGrid>(&w, "DBGridEh1")),
                 (QStringList{QStringLiteral("场次"), QStringLiteral("开始时间")}));
        QCOMPARE(control<QTabWidget>(&w, "PageControl1")->count(), 3);
        for (const char* grid : {"DBGridEh2", "DBGridEh3", "DBGridEh4"})
            QCOMPARE(
                titles(control<SelectionGrid>(&w, grid)),
                (QStringList{QStringLiteral("选择"), QStringLiteral("组别"), QStringLiteral("性别"),
                             QStringLiteral("项目名称"), QStringLiteral("开始时间"),
                             QStringLiteral("结束时间"), QStringLiteral("大会名称")}));

        QCOMPARE(control<QAction>(&w, "MenuNewScene")->text(), QStringLiteral("新增场次"));
        QVERIFY(control<QAction>(&w, "MenuNewScene")->isEnabled());
        QCOMPARE(control<QAction>(&w, "MenuNewItems")->text(), QStringLiteral("场次项目"));
        QVERIFY(!control<QAction>(&w, "MenuNewItems")->isEnabled());
        QVERIFY(!control<QAction>(&w, "MenuDeleteScene")->isEnabled());
        QVERIFY(!control<QAction>(&w, "MenuDeleteItems")->isEnabled());

        // Without a session the schedule workbook button does nothing.
        test::DesktopOpener desktop;
        // Emptying the folder first lets an empty file list prove that the click wrote nothing.
        QDir(workbooksFolder()).removeRecursively();
        QVERIFY(control<QToolButton>(&w, "BtnExport")->isEnabled());
        control<QToolButton>(&w, "BtnExport")->click();
        QVERIFY(f.prompter.shown.isEmpty());
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(QDir(workbooksFolder()).entryList(QDir::Files), QStringList());
        // No modal dialog may be left open, which confirms that no message box was raised.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The schedule is saved under the window's title in the workbooks folder
    // and opened; with nothing to open it, the message names the file.
    void scheduleWorkbook_data()
    {
        // The flag chooses whether the fake desktop opener reports success or opens nothing.
        QTest::addColumn<bool>("opens");
        QTest::newRow("opened") << true;
        QTest::newRow("no spreadsheet program") << false;
    }
    void scheduleWorkbook()
    {
        QFETCH(bool, opens);
        Fixture f;
        // One event is placed in the session so the exported schedule has a row to write.
        const int first = f.addSession(QStringLiteral("第一场"), at(9, 0));
        appendAfterLast(*f.db, first, 10);
        test::DesktopOpener desktop(opens ? test::DesktopOpener::Desktop::Opens
                                          : test::DesktopOpener::Desktop::OpensNothing);
        QDir(workbooksFolder()).removeRecursively();
        TFrmScene w(f.context);
        showWindow(w);
        control<QToolButton>(&w, "BtnExport")->click();

        const QStringList saved = QDir(workbooksFolder()).entryList(QDir::Files);
        QCOMPARE(saved.size(), 1);
        // Only the prefix, the window title followed by a space, is fixed; the rest of the file
        // name is not checked.
        QVERIFY(saved.first().startsWith(QStringLiteral("比赛场次设置 ")));
        const QString path = workbooksFolder() + QLatin1Char('/') + saved.first();
        if (opens) {
            QCOMPARE(desktop.opened, QStringList{path});
            QVERIFY(f.prompter.shown.isEmpty());
        } else {
            // When nothing can open the file, exactly one prompt is shown; its text is
            // workbookNotOpened(path) and its caption is "提示".
            QCOMPARE(f.prompter.texts(), QStringList{workbookNotOpened(path)});
            QCOMPARE(f.prompter.shown.first().caption, QStringLiteral("提示"));
        }
        // An xlsx file is a zip archive, so its cells are read only where an unzip tool is
        // available.
        if (test::canUnzip())
            QCOMPARE(test::readXlsx(path).cell("A1"), QStringLiteral("春季运动会竞赛日程"));
    }

    // There are two sessions, at 09:00 and 14:00. On opening, the first row is current, and the
    // group box, the menu texts and the three tab grids all follow it.
    void sessionsWindowFollowsTheCurrentSession()
    {
        Fixture f;
        const int first = f.addSession(QStringLiteral("第一场"), at(9, 0));
        f.addSession(QStringLiteral("第二场"), at(14, 0));
        // appendAfterLast chains each event after the previous one's end. 100米 has 4 heats and
        // runs 09:00–09:12, then 400米 has 3 heats and runs 09:12–09:24, as the start and end
        // columns show. 跳远 lands in the field tab.
        appendAfterLast(*f.db, first, 10);
        appendAfterLast(*f.db, first, 11);
        appendAfterLast(*f.db, first, 12);

        TFrmScene w(f.context);
        showWindow(w);
        QCOMPARE(control<DataGrid>(&w, "DBGridEh1")->model()->rowCount(), 2);
        QCOMPARE(shown(control<DataGrid>(&w, "DBGridEh1"), 1).first(), QStringLiteral("2024-05-01 09:00"));
        QCOMPARE(w.currentSceneId(), std::optional<int>(first));
        QCOMPARE(control<QGroupBox>(&w, "GroupBox1")->title(), QStringLiteral("第一场项目设置"));
        QCOMPARE(control<QAction>(&w, "MenuNewItems")->text(), QStringLiteral("第一场项目"));
        QVERIFY(control<QAction>(&w, "MenuNewItems")->isEnabled());
        QCOMPARE(control<QAction>(&w, "MenuDeleteScene")->text(), QStringLiteral("第一场"));
        // The text of this menu item combines the current session's name with the kind of the
        // currently selected tab.
        QCOMPARE(control<QAction>(&w, "MenuDeleteItems")->text(), QStringLiteral("下表选中的第一场径赛项目"));

        SelectionGrid* track = control<SelectionGrid>(&w, "DBGridEh2");
        QCOMPARE(track->model()->rowCount(), 2);
        QCOMPARE(shown(track, 3), (QStringList{QStringLiteral("100米"), QStringLiteral("400米")}));
        QCOMPARE(shown(track, 4), (QStringList{QStringLiteral("09:00"), QStringLiteral("09:12")}));
        QCOMPARE(shown(track, 5), (QStringList{QStringLiteral("09:12"), QStringLiteral("09:24")}));
        QCOMPARE(shown(track, 6).first(), QStringLiteral("春季运动会"));
        // The second footer cell holds the grid's row count, here the two track events.
        QCOMPARE(track->footerCells().value(1), QStringLiteral("2"));
        QCOMPARE(control<SelectionGrid>(&w, "DBGridEh3")->model()->rowCount(), 1);
        QCOMPARE(control<SelectionGrid>(&w, "DBGridEh4")->model()->rowCount(), 0);

        // Only the tab changes here; the session stays the same, and the delete text switches to
        // 田赛.
        control<QTabWidget>(&w, "PageControl1")->setCurrentIndex(1);
        QCOMPARE(control<QAction>(&w, "MenuDeleteItems")->text(), QStringLiteral("下表选中的第一场田赛项目"));

        // The second session has no events yet.
        control<DataGrid>(&w, "DBGridEh1")->recordSet()->setCurrentRow(1);
        QCOMPARE(control<QGroupBox>(&w, "GroupBox1")->title(), QStringLiteral("第二场项目设置"));
        QCOMPARE(control<QAction>(&w, "MenuDeleteItems")->text(), QStringLiteral("下表选中的第二场田赛项目"));
        QCOMPARE(control<SelectionGrid>(&w, "DBGridEh2")->model()->rowCount(), 0);
    }

    // Events 10 and 11 are track events and event 12 is a field event, so "全选" on the track tab
    // ticks two of the three rows.
    void removingTickedEventsOfTheCurrentTab()
    {
        Fixture f;
        const int scene = f.addSession(QStringLiteral("第一场"), at(9, 0));
        for (int id : {10, 11, 12})
            appendAfterLast(*f.db, scene, id);
        TFrmScene w(f.context);
        showWindow(w);

        // Nothing ticked: nothing removed, nothing asked.
        control<QAction>(&w, "MenuDeleteItems")->trigger();
        QCOMPARE(count(*f.db, QStringLiteral("SELECT COUNT(*) FROM SceneItems")), 3);

        // Ticking all flips the checkbox text to "全不选". Removing then drops only the ticked rows
        // of the current tab without asking, leaves the field event in place, and resets the
        // checkbox to "全选".
        control<QCheckBox>(&w, "CheckBox1")->click();
        QCOMPARE(control<QCheckBox>(&w, "CheckBox1")->text(), QStringLiteral("全不选"));
        control<QAction>(&w, "MenuDeleteItems")->trigger();
        QVERIFY(f.prompter.shown.isEmpty());
        QCOMPARE(count(*f.db, QStringLiteral("SELECT COUNT(*) FROM SceneItems")), 1);
        QCOMPARE(control<SelectionGrid>(&w, "DBGridEh2")->model()->rowCount(), 0);
        QCOMPARE(control<SelectionGrid>(&w, "DBGridEh3")->model()->rowCount(), 1);
        QCOMPARE(control<QCheckBox>(&w, "CheckBox1")->text(), QStringLiteral("全选"));
    }

    void deletingTheCurrentSession()
    {
        Fixture f;
        const int scene = f.addSession(QStringLiteral("第一场"), at(9, 0));
        appendAfterLast(*f.db, scene, 10);
        TFrmScene w(f.context);
        showWindow(w);

        // The scripted prompter declines the first confirmation, so the session and its event
        // survive. Once that answer is used up, the next confirmation goes through, as the counts
        // after the second trigger show.
        f.prompter.confirmAnswers = {false};
        control<QAction>(&w, "MenuDeleteScene")->trigger();
        QCOMPARE(f.prompter.lastText(), QStringLiteral("确定要删除这一场所有信息吗？"));
        QCOMPARE(count(*f.db, QStringLiteral("SELECT COUNT(*) FROM Scene")), 1);

        control<QAction>(&w, "MenuDeleteScene")->trigger();
        // Deleting a session also removes its scheduled events. The window returns to its
        // no-session state, with the default group title and the delete menu disabled.
        QCOMPARE(count(*f.db, QStringLiteral("SELECT COUNT(*) FROM Scene")), 0);
        QCOMPARE(count(*f.db, QStringLiteral("SELECT COUNT(*) FROM SceneItems")), 0);
        QCOMPARE(control<DataGrid>(&w, "DBGridEh1")->model()->rowCount(), 0);
        QCOMPARE(control<QGroupBox>(&w, "GroupBox1")->title(), QStringLiteral("场次项目设置"));
        QVERIFY(!control<QAction>(&w, "MenuDeleteScene")->isEnabled());
    }

    // A nullopt id opens the editor for a new session.
    void sessionEditorNewSessions()
    {
        Fixture f;
        TFrmSceneDetail d(f.context, std::nullopt);
        showWindow(d);
        // The name list has 21 fixed entries: the session names, then an empty entry at index 20.
        // The list is not editable, so names can only be picked from it.
        QCOMPARE(control<QComboBox>(&d, "CmbSceneName")->count(), 21);
        QCOMPARE(control<QComboBox>(&d, "CmbSceneName")->itemText(1), QStringLiteral("第二场"));
        QCOMPARE(control<QComboBox>(&d, "CmbSceneName")->itemText(20), QString());
        QVERIFY(!control<QComboBox>(&d, "CmbSceneName")->isEditable());
        QCOMPARE(control<QComboBox>(&d, "CmbSceneName")->currentText(), QStringLiteral("第一场"));
        // There are 24 hours and 60 minutes with two-digit texts, so index n selects the text for
        // n: hour index 13 and minute index 30 save as 13:30 below.
        QCOMPARE(items(control<QComboBox>(&d, "CmbHour")).size(), 24);
        QCOMPARE(items(control<QComboBox>(&d, "CmbMinute")).last(), QStringLiteral("59"));
        QCOMPARE(control<QDateEdit>(&d, "DateRunTime")->date(), QDate::currentDate());
        QCOMPARE(control<QComboBox>(&d, "CmbHour")->currentText(), QStringLiteral("09"));
        QCOMPARE(control<QComboBox>(&d, "CmbMinute")->currentText(), QStringLiteral("00"));

        // "保存/ 新增" saves and starts another: the name stays, 09:00 today.
        control<QComboBox>(&d, "CmbSceneName")->setCurrentIndex(1);
        control<QDateEdit>(&d, "DateRunTime")->setDate(QDate(2024, 5, 1));
        control<QComboBox>(&d, "CmbHour")->setCurrentIndex(13);
        control<QComboBox>(&d, "CmbMinute")->setCurrentIndex(30);
        control<QPushButton>(&d, "BtnSaveNew")->click();
        const SessionRecord saved
            = loadSession(*f.db, f.db->scalar(QStringLiteral("SELECT SceneID FROM Scene")).toInt());
        QCOMPARE(saved.name, QStringLiteral("第二场"));
        QCOMPARE(saved.runTime, at(13, 30));
        // The first saved session of the meet gets order index 1.
        QCOMPARE(saved.orderIndex, 1);
        QCOMPARE(saved.gameId, 1);
        // After "保存/ 新增" the editor goes back to new-session mode with no id. It keeps the chosen
        // name but resets the date and time to 09:00 today.
        QVERIFY(!d.sceneId());
        QCOMPARE(control<QComboBox>(&d, "CmbSceneName")->currentText(), QStringLiteral("第二场"));
        QCOMPARE(control<QDateEdit>(&d, "DateRunTime")->date(), QDate::currentDate());
        QCOMPARE(control<QComboBox>(&d, "CmbHour")->currentText(), QStringLiteral("09"));

        // Saving again with the same name adds a second row, so duplicate session names are
        // accepted.
        control<QPushButton>(&d, "BtnSaveNew")->click();
        QCOMPARE(count(*f.db, QStringLiteral("SELECT COUNT(*) FROM Scene")), 2);

        // The empty entry is refused with a message; nothing is saved.
        control<QComboBox>(&d, "CmbSceneName")->setCurrentIndex(20);
        control<QPushButton>(&d, "BtnSaveReturn")->click();
        QCOMPARE(f.prompter.shown.size(), 1);
        QVERIFY(d.isVisible());
        QCOMPARE(count(*f.db, QStringLiteral("SELECT COUNT(*) FROM Scene")), 2);
    }

    // at() puts its times on 2024-05-01, as the date shown for the loaded session confirms.
    void sessionEditorExistingSession()
    {
        Fixture f;
        const int scene = f.addSession(QStringLiteral("第三场"), at(15, 45));
        TFrmSceneDetail d(f.context, scene);
        showWindow(d);
        QCOMPARE(control<QComboBox>(&d, "CmbSceneName")->currentText(), QStringLiteral("第三场"));
        QCOMPARE(control<QDateEdit>(&d, "DateRunTime")->date(), QDate(2024, 5, 1));
        QCOMPARE(control<QComboBox>(&d, "CmbHour")->currentText(), QStringLiteral("15"));
        QCOMPARE(control<QComboBox>(&d, "CmbMinute")->currentText(), QStringLiteral("45"));
        // Hour index 16 makes the time 16:45. "保存 / 返回" closes the editor and updates the existing
        // row in place, so the row count stays at one.
        control<QComboBox>(&d, "CmbHour")->setCurrentIndex(16);
        control<QPushButton>(&d, "BtnSaveReturn")->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(loadSession(*f.db, scene).runTime, at(16, 45));
        QCOMPARE(count(*f.db, QStringLiteral("SELECT COUNT(*) FROM Scene")), 1);
    }

    // whenShown is armed before the trigger so the callback can act on the editor that the menu
    // opens. Choosing index 0 saves "第一场", which the sessions window then lists and selects.
    void sessionsWindowOpensTheEditor()
    {
        Fixture f;
        TFrmScene w(f.context);
        showWindow(w);
        whenShown<TFrmSceneDetail>([](TFrmSceneDetail* d) {
            control<QComboBox>(d, "CmbSceneName")->setCurrentIndex(0);
            control<QPushButton>(d, "BtnSaveReturn")->click();
        });
        control<QAction>(&w, "MenuNewScene")->trigger();
        QCOMPARE(control<DataGrid>(&w, "DBGridEh1")->model()->rowCount(), 1);
        QCOMPARE(control<QGroupBox>(&w, "GroupBox1")->title(), QStringLiteral("第一场项目设置"));
    }

    // The session starts at 09:00 and holds no events, so scheduling begins from the session
    // start.
    void schedulingDialog()
    {
        Fixture f;
        const int scene = f.addSession(QStringLiteral("第一场"), at(9, 0));
        TFrmSceneItemSelect d(f.context, scene);
        showWindow(d);
        QCOMPARE(titles(control<DataGrid>(&d, "DBGridEh1")), QStringList{QStringLiteral("运动会列表")});
        QCOMPARE(titles(control<DataGrid>(&d, "DBGridEh2")),
                 (QStringList{QStringLiteral("类别"), QStringLiteral("组别"),
                              QStringLiteral("性别"), QStringLiteral("项目名称")}));
        const QStringList labels = labelTexts(&d);
        for (const char* text :
             {"类别：", "组别：", "性别：", "上一项目：", "个参赛体分成", "组", "开始时间：",
              "结束时间：", "当前项目：", "每组时间：", "(分钟)", "时", "分"})
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);

        // Newest open meet first, and its events.
        QCOMPARE(control<DataGrid>(&d, "DBGridEh1")->model()->index(0, 0).data().toString(),
                 QStringLiteral("O'Brien's 邀请赛"));
        QCOMPARE(control<DataGrid>(&d, "DBGridEh2")->model()->rowCount(), 1);
        control<DataGrid>(&d, "DBGridEh1")->recordSet()->setCurrentRow(1);
        QCOMPARE(control<DataGrid>(&d, "DBGridEh2")->model()->rowCount(), 4);
        QCOMPARE(control<DataGrid>(&d, "DBGridEh2")->footerCells(),
                 (QStringList{QStringLiteral("记录数："), QStringLiteral("4")}));
        // The kind list is an empty entry for all kinds followed by the three kinds of the current
        // meet.
        QCOMPARE(items(control<QComboBox>(&d, "CmbKind")),
                 (QStringList{QString(), QStringLiteral("径赛"), QStringLiteral("游泳"),
                              QStringLiteral("田赛")}));

        // An empty session starts at the session's start.
        QCOMPARE(items(control<QComboBox>(&d, "CmbPrevious")), QStringList{QString()});
        QCOMPARE(control<QLabel>(&d, "LblPrevEnd")->text(), QStringLiteral("09:00"));
        QCOMPARE(control<QComboBox>(&d, "CmbHour")->currentText(), QStringLiteral("09"));
        QCOMPARE(control<QComboBox>(&d, "CmbMinute")->currentText(), QStringLiteral("00"));

        // Only track events: "100米" (4 heats), then "400米" (3 heats).
        control<QComboBox>(&d, "CmbKind")->setCurrentIndex(1);
        QCOMPARE(control<DataGrid>(&d, "DBGridEh2")->model()->rowCount(), 2);
        QCOMPARE(control<QLabel>(&d, "LblCurrent")->text(), QStringLiteral("初中男子100米"));
        QCOMPARE(control<QLabel>(&d, "LblManCount")->text(), QStringLiteral("4"));
        QCOMPARE(control<QLabel>(&d, "LblGCount")->text(), QStringLiteral("4"));
        QCOMPARE(control<QSpinBox>(&d, "SpinMinutes")->value(), 3);
        QCOMPARE(control<QLabel>(&d, "LblEnd")->text(), QStringLiteral("09:12"));

        // Appending schedules the current event. It becomes the selected previous entry, leaves
        // the list, and the next event starts at its end. 400米 has 3 heats of 4 minutes from
        // 09:12, so it ends 09:24.
        control<QPushButton>(&d, "BtnAppend")->click();
        QCOMPARE(items(control<QComboBox>(&d, "CmbPrevious")), (QStringList{QString(), QStringLiteral("初中男子100米")}));
        QCOMPARE(control<QComboBox>(&d, "CmbPrevious")->currentIndex(), 1);
        QCOMPARE(control<QLabel>(&d, "LblPrevBegin")->text(), QStringLiteral("09:00"));
        QCOMPARE(control<QLabel>(&d, "LblPrevEnd")->text(), QStringLiteral("09:12"));
        QCOMPARE(control<QLabel>(&d, "LblPrevGCount")->text(), QStringLiteral("4"));
        QCOMPARE(control<DataGrid>(&d, "DBGridEh2")->model()->rowCount(), 1);
        QCOMPARE(control<QLabel>(&d, "LblCurrent")->text(), QStringLiteral("初中女子400米"));
        QCOMPARE(control<QSpinBox>(&d, "SpinMinutes")->value(), 4);
        QCOMPARE(control<QComboBox>(&d, "CmbHour")->currentText(), QStringLiteral("09"));
        QCOMPARE(control<QComboBox>(&d, "CmbMinute")->currentText(), QStringLiteral("12"));
        QCOMPARE(control<QLabel>(&d, "LblEnd")->text(), QStringLiteral("09:24"));

        // The operator's minutes and start count.
        control<QSpinBox>(&d, "SpinMinutes")->setValue(5);
        QCOMPARE(control<QLabel>(&d, "LblEnd")->text(), QStringLiteral("09:27"));
        control<QComboBox>(&d, "CmbMinute")->setCurrentIndex(30);
        // QComboBox emits activated only on user selection, not on setCurrentIndex, so it is
        // emitted here. The start becomes 09:30 and the end 09:30 + 15 = 09:45.
        emit control<QComboBox>(&d, "CmbMinute")->activated(30);
        QCOMPARE(control<QLabel>(&d, "LblEnd")->text(), QStringLiteral("09:45"));

        // Choosing the empty previous entry goes back to the session start.
        control<QComboBox>(&d, "CmbPrevious")->setCurrentIndex(0);
        // The change handler is called directly alongside setting the index. Choosing the empty
        // entry resets the start to 09:00, and choosing the entry again puts it back at 09:12,
        // replacing the 09:30 set above.
        d.CmbPreviousChange(0);
        QCOMPARE(control<QLabel>(&d, "LblPrevEnd")->text(), QStringLiteral("09:00"));
        QCOMPARE(control<QComboBox>(&d, "CmbMinute")->currentText(), QStringLiteral("00"));
        control<QComboBox>(&d, "CmbPrevious")->setCurrentIndex(1);
        d.CmbPreviousChange(1);
        QCOMPARE(control<QComboBox>(&d, "CmbMinute")->currentText(), QStringLiteral("12"));

        // Double-clicking appends the event too; the list is then empty and
        // a further press does nothing.
        emit control<DataGrid>(&d, "DBGridEh2")->doubleClicked(control<DataGrid>(&d, "DBGridEh2")->model()->index(0, 0));
        QCOMPARE(control<DataGrid>(&d, "DBGridEh2")->model()->rowCount(), 0);
        QCOMPARE(control<QLabel>(&d, "LblCurrent")->text(), QString());
        control<QPushButton>(&d, "BtnAppend")->click();
        QVERIFY(f.prompter.shown.isEmpty());
        QCOMPARE(count(*f.db, QStringLiteral("SELECT COUNT(*) FROM SceneItems")), 2);
        const Row last = f.db->first(
            QStringLiteral("SELECT BeginTime, OverTime FROM SceneItems WHERE ItemID=11"));
        QCOMPARE(last.dateTime(QStringLiteral("BeginTime")), at(9, 12));
        QCOMPARE(last.dateTime(QStringLiteral("OverTime")), at(9, 27));
    }

    // With a session already present, "场次项目" is enabled and opens the scheduling dialog for the
    // current session.
    void sessionsWindowOpensTheSchedulingDialog()
    {
        Fixture f;
        f.addSession(QStringLiteral("第一场"), at(9, 0));
        TFrmScene w(f.context);
        showWindow(w);
        whenShown<TFrmSceneItemSelect>([](TFrmSceneItemSelect* d) {
            // Row 1 is meet 1. The event appended from it gets 4 heats of 3 minutes from 09:00, so
            // the sessions window's track grid shows an end time of 09:12 once the dialog exits.
            control<DataGrid>(d, "DBGridEh1")->recordSet()->setCurrentRow(1);
            control<QPushButton>(d, "BtnAppend")->click(); // the first event by name: "100米"
            control<QPushButton>(d, "BtnExit")->click();
        });
        control<QAction>(&w, "MenuNewItems")->trigger();
        QCOMPARE(control<SelectionGrid>(&w, "DBGridEh2")->model()->rowCount(), 1);
        QCOMPARE(shown(control<SelectionGrid>(&w, "DBGridEh2"), 5).first(), QStringLiteral("09:12"));
    }
};

// The class is declared in this source file, so its moc output is included at the end; QTEST_MAIN
// creates the application and runs every private slot, pairing each _data slot with its test.
QTEST_MAIN(TestSceneWindows)
#include "tst_scene_windows.moc"
