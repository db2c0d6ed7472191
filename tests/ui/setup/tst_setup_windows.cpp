// The meet events window with its panes and units tab, its creation and
// copy dialogs, and the standalone points and components windows, driven
// offscreen through their controls.
#include "core/data/Ids.h"
#include "core/session/SessionContext.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/KeyedGridEditing.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/reference/UnitSelectTrackFieldDic.h"
#include "ui/setup/UnitConfig.h"
#include "ui/setup/UnitGameAlmightiness.h"
#include "ui/setup/UnitGameItems.h"
#include "ui/setup/UnitGameItemsComponents.h"
#include "ui/setup/UnitGameItemsUnits.h"
#include "ui/setup/UnitGameItems_II.h"
#include "ui/setup/UnitSelectSchoolForGameItems.h"
#include "ui/setup/UnitSelectTrackFieldDicForGameItems.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/WindowContext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace velmora;
using velmora::test::control;
using velmora::test::titles;
using velmora::test::whenShown;

namespace {

// Collects the text of every QLabel under the widget, including nested ones, because findChildren
// searches recursively. Callers only test membership, so the order does not matter.
QStringList labelTexts(QWidget* window)
{
    QStringList t;
    for (const QLabel* l : window->findChildren<QLabel*>())
        t << l->text();
    return t;
}

// Lists a combo box's entries in index order, so comparisons check both the entries and their
// sequence.
QStringList items(const QComboBox* box)
{
    QStringList t;
    for (int i = 0; i < box->count(); ++i)
        t << box->itemText(i);
    return t;
}

// Seeds three meets and makes meet 1 the current one. Meets 2 and 3 serve as the past meets that
// the copy dialog offers. The window stays empty until open() is called, so a test can build it by
// hand when something must be set before it is shown.
struct Fixture : test::WindowFixture {
    // Owned by the fixture, so the window lives as long as the test body and is destroyed with it.
    std::unique_ptr<TFrmGameItems> window;

    Fixture()
    {
        for (const auto& [id, name] : {std::pair{1, "今年运动会"}, {2, "去年运动会"}, {3, "前年运动会"}})
            build.meet({.id = id, .name = QString::fromUtf8(name)});
        session.CurrentGameID = 1;
        session.CurrentGameName = QStringLiteral("今年运动会");
    }
    // An event of meet gameId with its points rows.
    int addEvent(int gameId, const QString& name, bool combined = false, bool team = false,
                 int order = 1)
    {
        // Every field apart from meet, name, team, combined and order is fixed. Tests can
        // therefore compare the 09:30 run time, the mask and the default value against known
        // values.
        const int id = build.event({.meet = gameId,
                                    .kind = QStringLiteral("径赛"),
                                    .item = name,
                                    .recordUnit = QStringLiteral("秒.毫秒"),
                                    .largerIsBetter = false,
                                    .team = team,
                                    .combined = combined,
                                    .payItem = false,
                                    .ageGroup = QStringLiteral("初中组"),
                                    .runDate = QDateTime(QDate(2024, 5, 1), QTime(9, 30)),
                                    .lanes = 6,
                                    .orderIndex = order,
                                    .mask = QStringLiteral("!90.00;1;_"),
                                    .defaultValue = QStringLiteral("99.99")});
        // Adds one Pay row for the new event under a freshly allocated id. This is the single row
        // the points footers count, and its 10 leads the default points list in the walk-down
        // test.
        db->exec(QStringLiteral("INSERT INTO Pay VALUES(?,?,0,10)"), {Ids::allocate(*db, QLatin1Char('H')), id});
        return id;
    }
    // Adds a row to the event dictionary (the SetItems table, as the pick test's update shows) for
    // the creation and pick dialogs to list. Its default value "00.00" differs from addEvent's
    // "99.99".
    int addDictionaryEvent(const QString& name, const QString& kind, const QString& sex)
    {
        return build.dictionaryEvent({.kind = kind,
                                      .ageGroup = QStringLiteral("初中组"),
                                      .item = name,
                                      .sex = sex,
                                      .mask = QStringLiteral("!90.00;1;_"),
                                      .defaultValue = QStringLiteral("00.00")});
    }
    // Waits until the window is exposed, so checks on the visibility of panes and buttons see
    // their real state.
    void open()
    {
        window = std::make_unique<TFrmGameItems>(context);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Gives tests the window's record set, used for row counts, the current row and the editing
    // state.
    RecordSet& events() { return window->recordSet(); }
    // Searches by object name for tool buttons only. The result is null if no tool button has that
    // name.
    QToolButton* button(QWidget* w, const char* name)
    {
        return w->findChild<QToolButton*>(QLatin1String(name));
    }
    // Converts the first value of a query to an int, for counts and single ids.
    int scalar(const QString& sql, const Params& p = {}) { return db->scalar(sql, p).toInt(); }
};

// Builds a window from its class name for the caption table. TFrmGameAlmightiness and TFrmConfig
// need an event id, so each call for them adds a new event to meet 1 (a combined one for the
// former). Any name not listed falls through to TFrmConfig.
std::unique_ptr<QDialog> makeWindow(const QString& name, Fixture& f)
{
    if (name == QLatin1String("TFrmGameItems"))
        return std::make_unique<TFrmGameItems>(f.context);
    if (name == QLatin1String("TFrmSelectTrackFieldDicForGameItems"))
        return std::make_unique<TFrmSelectTrackFieldDicForGameItems>(f.context);
    if (name == QLatin1String("TFrmGameItems_II"))
        return std::make_unique<TFrmGameItems_II>(f.context);
    if (name == QLatin1String("TFrmGameAlmightiness"))
        return std::make_unique<TFrmGameAlmightiness>(f.context, f.addEvent(1, QStringLiteral("五项全能"), true));
    if (name == QLatin1String("TFrmSelectSchoolForGameItems"))
        return std::make_unique<TFrmSelectSchoolForGameItems>(f.context);
    return std::make_unique<TFrmConfig>(f.context, f.addEvent(1, QStringLiteral("100米")));
}

} // namespace

class TestSetupWindows : public QObject {
    Q_OBJECT
private slots:
    // The caption table: each row gives a window class, a control inside it and the exact text
    // expected.
    void captionsAreExact_data()
    {
        test::captionRows({
            {"TFrmGameItems", "", "比赛项目设置"},
            {"TFrmGameItems", "PageControl1#0", "本运动会项目设置"},
            {"TFrmGameItems", "PageControl1#1", "参赛单位"},
            {"TFrmGameItems", "ChkIsTeam", "团体："},
            {"TFrmGameItems", "ChkIsAlmightiness", "全能："},
            {"TFrmGameItems", "ChkIsPayItem", "是否是派分项目："},
            {"TFrmGameItems", "ChkIsPlayOver", "项目比赛完成："},
            {"TFrmGameItems", "BtnPaySet", "派分设置"},
            {"TFrmGameItems", "BtnAlmightinessSet", "全能设置"},
            {"TFrmGameItems", "ActNewItems", "新增项目"},
            {"TFrmGameItems", "ActCopyItems", "从往届运动会拷贝其所有项目"},
            {"TFrmGameItems", "BtnDefaultConfig", "默认录取设置"},
            {"TFrmGameItems", "ChkAutoNext", "自动跳到下一项"},
            {"TFrmGameItems", "BtnNewSchool", "新 增"},
            {"TFrmSelectTrackFieldDicForGameItems", "", "项目设置"},
            {"TFrmSelectTrackFieldDicForGameItems", "GroupFilter", "简单过滤查找"},
            {"TFrmSelectTrackFieldDicForGameItems", "GroupSettings", "确定前请设置以下信息"},
            {"TFrmSelectTrackFieldDicForGameItems", "ChkAll", "全选"},
            {"TFrmSelectTrackFieldDicForGameItems", "BtnOK", "确定"},
            {"TFrmSelectTrackFieldDicForGameItems", "BtnCancel", "取消"},
            {"TFrmGameItems_II", "", "往届运动会项目设置情况"},
            {"TFrmGameItems_II", "BtnOK", "确定纳入选中的项目"},
            {"TFrmGameAlmightiness", "", "全能项目"},
            {"TFrmSelectSchoolForGameItems", "", "参赛单位选择"},
            {"TFrmConfig", "", "派分设置"},
        });
    }
    // One fixture serves every row. makeWindow runs once per row, and windows that need an event
    // add their own event to this fixture.
    void captionsAreExact()
    {
        Fixture f;
        test::compareCaption([&](const QString& window) { return makeWindow(window, f); });
    }

    // Opens the window on one ordinary 100m event. It then checks the titles, footers, labels and
    // fixed list contents, and the starting state of the points pane, the units tab and their
    // buttons.
    void eventsWindowCaptionsTabsAndColumns()
    {
        Fixture f;
        f.addEvent(1, QStringLiteral("100米"));
        f.open();
        TFrmGameItems* w = f.window.get();
        // The current meet's name comes from the session and cannot be edited in this window.
        QCOMPARE(control<QLineEdit>(w, "EditGameName")->text(), QStringLiteral("今年运动会"));
        QVERIFY(control<QLineEdit>(w, "EditGameName")->isReadOnly());
        QCOMPARE(titles(w->grid()->model()),
                 (QStringList{"显示次序", "比赛时间", "类别", "组别", "项目名称", "性别", "团体", "全能",
                              "派分", "赛完", "成绩单位", "赛道数目", "录取名额", "创纪录", "创记录单位",
                              "创纪录者", "备注"}));
        // The footer pairs a label with the record count; there is one event, so the count is "1".
        QCOMPARE(w->grid()->footerCells(), (QStringList{"记录数：", "1"}));
        const QStringList labels = labelTexts(w);
        // The lone "*" label is the required-field marker that the blank-name test's message
        // refers to.
        for (const char* l : {"当前操作的运动会是：", "类别：", "组别：", "项目名称：", "性别：", "成绩单位：",
                              "赛道数目：", "显示次序：", "录取名额：", "比赛时间：", "备注：", "*"})
            QVERIFY2(labels.contains(QString::fromUtf8(l)), l);
        QCOMPARE(items(control<QComboBox>(w, "CmbKind")), (QStringList{"径赛", "田赛", "游泳"}));
        QCOMPARE(items(control<QComboBox>(w, "CmbSex")), (QStringList{"男子", "女子", "混合"}));
        QCOMPARE(items(control<QComboBox>(w, "CmbRecordUnit")),
                 (QStringList{"米", "(分数)", "秒.毫秒", "分:秒.毫秒", "小时:分:秒.毫秒"}));
        QVERIFY(!control<QComboBox>(w, "CmbKind")->isEditable());
        // The time and date editors split the event's RunDate of 2024-05-01 09:30 into "09:30" and
        // the date.
        QCOMPARE(control<QLineEdit>(w, "EditRunTime")->text(), QStringLiteral("09:30"));
        QCOMPARE(control<QDateEdit>(w, "DateRunDate")->date(), QDate(2024, 5, 1));
        // Hidden because the event was added as not combined; the combined-event test sees this
        // button shown.
        QVERIFY(!control<QToolButton>(w, "BtnAlmightinessSet")->isVisible());
        // The date column shows hours and minutes.
        auto* cells = qobject_cast<KeyedGridDelegate*>(w->grid()->itemDelegate());
        QVERIFY(cells);
        QCOMPARE(cells->cellText(w->grid()->model()->index(0, 1)), QStringLiteral("2024-05-01 09:30"));
        QCOMPARE(cells->cellText(w->grid()->model()->index(0, 4)), QStringLiteral("100米"));

        // The points pane.
        TFrmConfig* pay = control<TFrmConfig>(w, "PanelPay");
        // The points pane starts hidden and appears only after BtnPaySet is clicked.
        QVERIFY(!pay->isVisible());
        control<QToolButton>(w, "BtnPaySet")->click();
        QVERIFY(pay->isVisible());
        QCOMPARE(titles(pay->grid()->model()), (QStringList{"名次", "参赛单位可获得分数"}));
        // One row, which is the Pay row that addEvent inserted.
        QCOMPARE(pay->grid()->footerCells(), (QStringList{"记录数：", "1"}));
        // There are 31 entries and the last is "30", so the places run from 0 to 30.
        QCOMPARE(control<QComboBox>(pay, "CmbStortNO")->count(), 31);
        QCOMPARE(control<QComboBox>(pay, "CmbStortNO")->itemText(30), QStringLiteral("30"));
        QVERIFY(labelTexts(pay).contains(QStringLiteral("注：名次0定义为破\n    记录,运动员总\n"
                                                        "    得分为名次分\n    加破记录得分。")));
        // Embedded in the events window, the pane hides its exit button. The standalone points
        // window shows BtnExit instead.
        QVERIFY(!f.button(pay, "BtnExitPay")->isVisible());
        // The pane has its own new button, separate from the events grid's, so adding a points row
        // does not start a new event.
        QVERIFY(f.button(w, "BtnNew") != f.button(pay, "BtnNewPay"));

        // The units tab.
        TGameItemsUnitsTab* units = control<TGameItemsUnitsTab>(w, "TabSheet2");
        QVERIFY(labelTexts(units).contains(QStringLiteral("运动会开始比赛后，请不要删除参赛单位。")));
        QCOMPARE(titles(control<DataGrid>(units, "DBGridEh4")->model()),
                 (QStringList{"单位编号", "单位名称", "男子总分", "女子总分", "混合总分", "总得分"}));
        QVERIFY(control<QToolButton>(units, "BtnNewSchool")->isEnabled());
        // No unit is joined yet, so delete has nothing to act on and starts disabled.
        QVERIFY(!control<QToolButton>(units, "BtnDeleteSchool")->isEnabled());
    }

    // Clicking new only opens the popup that offers the two ways of adding. Hiding the popup must
    // leave no row added.
    void newOffersTheTwoWaysOfAdding()
    {
        Fixture f;
        f.open();
        f.button(f.window.get(), "BtnNew")->click();
        // QTRY is used because the popup can appear after the click returns, through the event
        // loop.
        QTRY_VERIFY(control<QMenu>(f.window.get(), "PopupNew")->isVisible());
        control<QMenu>(f.window.get(), "PopupNew")->hide();
        QCOMPARE(f.events().rowCount(), 0);
    }

    // Adds three dictionary events, two of them field events. The dialog filters to those two,
    // ticks both and creates them with the session's default place count and a chosen date.
    void creationDialogCreatesTheTickedEvents()
    {
        Fixture f;
        const int a = f.addDictionaryEvent(QStringLiteral("跳远"), QStringLiteral("田赛"), QStringLiteral("男子"));
        f.addDictionaryEvent(QStringLiteral("100米"), QStringLiteral("径赛"), QStringLiteral("女子"));
        const int c = f.addDictionaryEvent(QStringLiteral("跳高"), QStringLiteral("田赛"), QStringLiteral("女子"));
        // The dialog's place-count field starts from this session value, which is checked as "6"
        // below.
        f.session.DefaultConfig = 6;
        f.open();
        // The handler is registered before ActNewItems is triggered. The checks after the trigger
        // rely on the dialog having been worked through and closed by then.
        whenShown<TFrmSelectTrackFieldDicForGameItems>([&](TFrmSelectTrackFieldDicForGameItems* d) {
            QCOMPARE(titles(control<SelectionGrid>(d, "DBGridEh1")->model()),
                     (QStringList{"选", "类别", "组别", "项目名称", "性别", "团体", "全能", "成绩单位", "备注"}));
            // Unlike the events window's kind list, this list starts with a blank entry.
            QCOMPARE(items(control<QComboBox>(d, "CmbKind")), (QStringList{"", "径赛", "田赛"}));
            // Yes/no columns read as in every other grid.
            QAbstractItemModel* picks = control<SelectionGrid>(d, "DBGridEh1")->model();
            QCOMPARE(picks->index(0, 5).data().toString(), QStringLiteral("否"));
            QCOMPARE(picks->index(0, 6).data().toString(), QStringLiteral("否"));
            QCOMPARE(items(control<QComboBox>(d, "CmbSex")), (QStringList{"", "女子", "男子"}));
            QCOMPARE(control<QLineEdit>(d, "EditConfig")->text(), QStringLiteral("6"));
            QCOMPARE(control<QLineEdit>(d, "EditRunWay")->text(), QStringLiteral("6"));
            QCOMPARE(control<QDateEdit>(d, "DateRunDate")->date(), QDate::currentDate());
            QVERIFY(labelTexts(d).contains(QStringLiteral("录取名额：")));
            // The field events only, all ticked.
            control<QComboBox>(d, "CmbKind")->setCurrentText(QStringLiteral("田赛"));
            QCOMPARE(control<SelectionGrid>(d, "DBGridEh1")->model()->rowCount(), 2);
            control<QCheckBox>(d, "ChkAll")->setChecked(true);
            QCOMPARE(control<QCheckBox>(d, "ChkAll")->text(), QStringLiteral("全不选"));
            // Only a date is set, so the created events run at midnight on that day, as checked
            // below.
            control<QDateEdit>(d, "DateRunDate")->setDate(QDate(2024, 6, 2));
            control<QPushButton>(d, "BtnOK")->click();
        });
        control<QAction>(f.window.get(), "ActNewItems")->trigger();
        // Two events are created. Their OldItemID values follow creation order, a then c, linking
        // each one back to its dictionary row.
        QCOMPARE(f.events().rowCount(), 2);
        const Rows rows = f.db->query(QStringLiteral("SELECT * FROM GameItems ORDER BY GameItemsID"));
        QCOMPARE(rows[0].toInt(QStringLiteral("OldItemID")), a);
        QCOMPARE(rows[1].toInt(QStringLiteral("OldItemID")), c);
        QCOMPARE(rows[0].toInt(QStringLiteral("Config")), 6);
        QCOMPARE(rows[0].dateTime(QStringLiteral("RunDate")), QDateTime(QDate(2024, 6, 2), QTime(0, 0)));
        // 14 Pay rows for two events is seven each. The default-points test ends with the same row
        // count for a place count of 6.
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM Pay")), 14);
    }

    // A place count that is not a number is refused with one message naming the bad text, and the
    // dialog stays open. After that, OK with nothing ticked closes the dialog without creating
    // anything.
    void creationDialogRefusesAPlaceCountThatIsNotANumber()
    {
        Fixture f;
        f.addDictionaryEvent(QStringLiteral("跳远"), QStringLiteral("田赛"), QStringLiteral("男子"));
        f.open();
        whenShown<TFrmSelectTrackFieldDicForGameItems>([&](TFrmSelectTrackFieldDicForGameItems* d) {
            control<QCheckBox>(d, "ChkAll")->setChecked(true);
            control<QLineEdit>(d, "EditConfig")->setText(QStringLiteral("八"));
            control<QPushButton>(d, "BtnOK")->click();
            // Still visible, because the refusal happens before the dialog closes.
            QVERIFY(d->isVisible());
            QCOMPARE(f.prompter.shown.size(), 1);
            QVERIFY(f.prompter.lastText().contains(QStringLiteral("八")));
            control<QCheckBox>(d, "ChkAll")->setChecked(false);
            control<QLineEdit>(d, "EditConfig")->setText(QStringLiteral("8"));
            control<QPushButton>(d, "BtnOK")->click(); // nothing ticked: closes, creates nothing
        });
        control<QAction>(f.window.get(), "ActNewItems")->trigger();
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM GameItems")), 0);
    }

    // Meet 2 holds two events, one with a single quote in its name. The dialog copies only the
    // ticked event into the current meet, and the quote must survive unchanged.
    void copyDialogListsOtherMeetsAndCopies()
    {
        Fixture f;
        const int source = f.addEvent(2, QStringLiteral("O'Neil 跳远"));
        f.addEvent(2, QStringLiteral("铅球"), false, false, 2);
        f.open();
        whenShown<TFrmGameItems_II>([&](TFrmGameItems_II* d) {
            QVERIFY(labelTexts(d).contains(QStringLiteral("说明：本操作实现的是【本届的项目设置跟上届一样或类似】")));
            QStringList groups;
            for (const QGroupBox* g : d->findChildren<QGroupBox*>())
                groups << g->title();
            QCOMPARE(groups, (QStringList{"1、选择过往的一个运动会", "2、选择过往运动会的项目",
                                          "3、把选中的这些项目都【纳入】到本届运动会中来"}));
            // The current meet is left out, so only meets 3 and 2 are offered.
            QCOMPARE(items(control<QComboBox>(d, "CmbGame")), (QStringList{"前年运动会", "去年运动会"}));
            // Meet 3, at index 0, has no events, so the grid is empty. Index 1 selects meet 2 and
            // its two events.
            QCOMPARE(control<SelectionGrid>(d, "DBGridEh1")->model()->rowCount(), 0);
            control<QComboBox>(d, "CmbGame")->setCurrentIndex(1);
            QCOMPARE(titles(control<SelectionGrid>(d, "DBGridEh1")->model()),
                     (QStringList{"选中", "显示次序", "类别", "组别", "项目名称", "性别", "团体", "全能", "派分",
                                  "赛完", "成绩单位", "赛道数目", "派分名额", "比赛时间"}));
            QCOMPARE(control<SelectionGrid>(d, "DBGridEh1")->model()->rowCount(), 2);
            // Ticks the first row by setting the check state of its column 0.
            control<SelectionGrid>(d, "DBGridEh1")->model()->setData(control<SelectionGrid>(d, "DBGridEh1")->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
            // The new date replaces only the day. The copy keeps the source event's 09:30, giving
            // 2025-05-03 09:30.
            control<QDateEdit>(d, "DateNewRunDate")->setDate(QDate(2025, 5, 3));
            control<QPushButton>(d, "BtnOK")->click();
        });
        control<QAction>(f.window.get(), "ActCopyItems")->trigger();
        // Only one prompt appears, the success notice with the 提示 caption.
        QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("成功加入项目！")});
        QCOMPARE(f.prompter.shown[0].caption, QStringLiteral("提示"));
        QCOMPARE(f.events().rowCount(), 1);
        const Row copied = f.db->first(QStringLiteral("SELECT * FROM GameItems WHERE GameID=1"));
        QCOMPARE(copied.text(QStringLiteral("PlayItem")), QStringLiteral("O'Neil 跳远"));
        // The copy gets its own id instead of reusing the source event's.
        QVERIFY(copied.toInt(QStringLiteral("GameItemsID")) != source);
        QCOMPARE(copied.dateTime(QStringLiteral("RunDate")), QDateTime(QDate(2025, 5, 3), QTime(9, 30)));
    }

    // Switching the record unit to the score unit changes the mask, the default value and
    // OrderType. The save also carries the new run date and time into the event's SceneItems row.
    void saveWritesTheDerivedValues()
    {
        Fixture f;
        const int id = f.addEvent(1, QStringLiteral("趣味赛"));
        // A scene row for the event dated 2020, so the save must overwrite its BeginTime.
        f.db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID,ItemID,BeginTime) VALUES(1,?,?)"),
                   {id, QDateTime(QDate(2020, 1, 1), QTime(8, 0))});
        f.open();
        TFrmGameItems* w = f.window.get();
        // Changing the combo alone puts the record set into editing, without pressing edit.
        control<QComboBox>(w, "CmbRecordUnit")->setCurrentText(QStringLiteral("(分数)"));
        QCOMPARE(f.events().state(), RecordSet::State::Editing);
        // The mask held for the row changes as soon as the unit changes, before any save.
        QCOMPARE(w->heldMask(), QStringLiteral("!990.00;1;_"));
        control<QComboBox>(w, "CmbKind")->setCurrentText(QStringLiteral("游泳"));
        control<QLineEdit>(w, "EditRunTime")->setText(QStringLiteral("14:05"));
        control<QDateEdit>(w, "DateRunDate")->setDate(QDate(2024, 7, 8));
        f.button(w, "BtnSave")->click();
        // Prints the prompt text if one appears, because any prompt means the save was refused.
        QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.lastText()));
        QCOMPARE(f.events().state(), RecordSet::State::Browsing);
        const Row e = f.db->first(QStringLiteral("SELECT * FROM GameItems WHERE GameItemsID=?"), {id});
        // The stored flags and texts below are the derived values, not the ones addEvent wrote.
        QVERIFY(e.toBool(QStringLiteral("OrderType")));
        QCOMPARE(e.text(QStringLiteral("MaskString")), QStringLiteral("!990.00;1;_"));
        QCOMPARE(e.text(QStringLiteral("DefaultValue")), QStringLiteral("000.00"));
        QCOMPARE(e.text(QStringLiteral("Kind")), QStringLiteral("游泳"));
        QCOMPARE(e.dateTime(QStringLiteral("RunDate")), QDateTime(QDate(2024, 7, 8), QTime(14, 5)));
        // BeginTime follows the event's new date and time.
        QCOMPARE(f.db->first(QStringLiteral("SELECT BeginTime FROM SceneItems")).dateTime(QStringLiteral("BeginTime")),
                 QDateTime(QDate(2024, 7, 8), QTime(14, 5)));
    }

    // Picking a dictionary event copies its name, kind, sex, record unit, team flag and default
    // value into the row being edited, and links OldItemID to it. The row's own mask is kept.
    void pickButtonTakesTheDictionaryEvent()
    {
        Fixture f;
        f.addDictionaryEvent(QStringLiteral("100米"), QStringLiteral("径赛"), QStringLiteral("男子"));
        // The trailing quote in the name checks that the text reaches the form and the database
        // unchanged.
        const int jump = f.addDictionaryEvent(QStringLiteral("跳远'"), QStringLiteral("田赛"), QStringLiteral("女子"));
        // Gives the picked entry a default value and a team flag that differ from the existing
        // row, so the copy can be seen.
        f.db->exec(QStringLiteral("UPDATE SetItems SET DefaultValue='11.11', IsTeam=1 WHERE SetItemsID=?"), {jump});
        const int id = f.addEvent(1, QStringLiteral("旧名"));
        f.open();
        TFrmGameItems* w = f.window.get();
        whenShown<TFrmSelectTrackFieldDic>([&](TFrmSelectTrackFieldDic* d) {
            // locate positions the picker grid on the jump row, so BtnSelect takes that row rather
            // than the first one.
            QVERIFY(control<DataGrid>(d, "DBGridEh1")->recordSet()->locate(QStringLiteral("SetItemsID"), jump));
            control<QPushButton>(d, "BtnSelect")->click();
        });
        control<QToolButton>(w, "BtnSelectItem")->click();
        QCOMPARE(f.events().state(), RecordSet::State::Editing);
        QCOMPARE(control<QLineEdit>(w, "EditPlayItem")->text(), QStringLiteral("跳远'"));
        QCOMPARE(control<QComboBox>(w, "CmbKind")->currentText(), QStringLiteral("田赛"));
        QCOMPARE(control<QComboBox>(w, "CmbSex")->currentText(), QStringLiteral("女子"));
        QCOMPARE(control<QComboBox>(w, "CmbRecordUnit")->currentText(), QStringLiteral("米"));
        QVERIFY(control<QCheckBox>(w, "ChkIsTeam")->isChecked());
        // The held default value is the dictionary row's 11.11, which the save writes to
        // DefaultValue.
        QCOMPARE(w->heldTemplate(), QStringLiteral("11.11"));
        QCOMPARE(w->heldMask(), QStringLiteral("!90.00;1;_")); // the row's own mask stays
        f.button(w, "BtnSave")->click();
        QVERIFY(f.prompter.shown.isEmpty());
        const Row e = f.db->first(QStringLiteral("SELECT * FROM GameItems WHERE GameItemsID=?"), {id});
        QCOMPARE(e.text(QStringLiteral("PlayItem")), QStringLiteral("跳远'"));
        QCOMPARE(e.toInt(QStringLiteral("OldItemID")), jump);
        QCOMPARE(e.text(QStringLiteral("Kind")), QStringLiteral("田赛"));
        QCOMPARE(e.text(QStringLiteral("DefaultValue")), QStringLiteral("11.11"));
        QVERIFY(e.toBool(QStringLiteral("OrderType")));
    }

    // Two ways to fail: a time that does not parse, and a database error forced by renaming
    // SceneItems so that the save's write to it fails.
    void failingSaveTellsAndKeepsTheRowInEditing_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("breakTheSessionTable");
        QTest::addColumn<QString>("message");
        QTest::newRow("unreadable time") << "25:61" << false << "比赛时间“25:61”不是有效的时间。";
        // Only the message prefix is compared; the database's own error text follows it.
        QTest::newRow("write fails") << "10:00" << true << "数据库执行出错：";
    }
    void failingSaveTellsAndKeepsTheRowInEditing()
    {
        QFETCH(QString, time);
        QFETCH(bool, breakTheSessionTable);
        QFETCH(QString, message);
        Fixture f;
        const int id = f.addEvent(1, QStringLiteral("100米"));
        if (breakTheSessionTable)
            f.db->exec(QStringLiteral("ALTER TABLE SceneItems RENAME TO SceneItemsAway"));
        f.open();
        TFrmGameItems* w = f.window.get();
        // Editing is entered explicitly here, unlike the unit-change path in the derived-values
        // test.
        f.button(w, "BtnEdit")->click();
        control<QLineEdit>(w, "EditPlayItem")->setText(QStringLiteral("200米"));
        // setText alone does not emit textEdited, so the signal is emitted by hand for the window
        // to register the edit.
        emit control<QLineEdit>(w, "EditPlayItem")->textEdited(control<QLineEdit>(w, "EditPlayItem")->text());
        control<QLineEdit>(w, "EditRunTime")->setText(time);
        f.button(w, "BtnSave")->click();
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].kind, QStringLiteral("warning"));
        QVERIFY2(f.prompter.shown[0].text.startsWith(message), qPrintable(f.prompter.shown[0].text));
        // After the warning, the row stays in editing with the typed name and save still enabled,
        // so the user can correct it and retry. The stored name is still the old one.
        QCOMPARE(f.events().state(), RecordSet::State::Editing);
        QVERIFY(f.button(w, "BtnSave")->isEnabled());
        QCOMPARE(control<QLineEdit>(w, "EditPlayItem")->text(), QStringLiteral("200米"));
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT PlayItem FROM GameItems WHERE GameItemsID=?"), {id})
                     .toString(),
                 QStringLiteral("100米"));
    }

    // Typed into the grid and written with Enter, as typed: nothing derived.
    void enterWritesTheEditedCell()
    {
        Fixture f;
        const int id = f.addEvent(1, QStringLiteral("100米"));
        // No derivation would produce this mask, so finding it unchanged shows that the cell write
        // derived nothing.
        f.db->exec(QStringLiteral("UPDATE GameItems SET MaskString='保留' WHERE GameItemsID=?"), {id});
        f.open();
        DataGrid* grid = f.window->grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // Typing on column 0 opens an editor that takes focus. The stored order of 7 shows the
        // letter did not reach the saved value.
        QTest::keyClicks(grid, QStringLiteral("7a"));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClick(editor, Qt::Key_Return);
        // QTRY is used because the write after Return can complete through the event loop.
        QTRY_COMPARE(f.scalar(QStringLiteral("SELECT OrderIndex FROM GameItems")), 7);
        QCOMPARE(f.events().state(), RecordSet::State::Browsing);
        const Row e = f.db->first(QStringLiteral("SELECT * FROM GameItems WHERE GameItemsID=?"), {id});
        QCOMPARE(e.text(QStringLiteral("MaskString")), QStringLiteral("保留"));
        QVERIFY(f.prompter.shown.isEmpty());
        // The name column does not open for typing.
        grid->setCurrentIndex(grid->model()->index(0, 4));
        // Typing on column 4 must not start an edit, so the state stays browsing.
        QTest::keyClicks(grid, QStringLiteral("9"));
        QCOMPARE(f.events().state(), RecordSet::State::Browsing);
    }

    // Removes the new and delete rights from the first tab's buttons. The units tab's own new and
    // delete buttons follow them, while print and export stay enabled.
    void unitsTabFollowsTheFirstTabsRights()
    {
        Fixture f;
        // One unit of meet 1, so the tab lists a row and delete is not disabled merely for lack of
        // one.
        f.build.unit({.id = 1, .number = QStringLiteral("01"), .name = QStringLiteral("一中"), .meet = 1});
        f.window = std::make_unique<TFrmGameItems>(f.context);
        // The window is built by hand instead of through open(), so the tags are in place before
        // it is shown.
        setRightsTag(f.button(f.window.get(), "BtnDelete"), 0);
        setRightsTag(f.button(f.window.get(), "BtnNew"), 0);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        TGameItemsUnitsTab* tab = control<TGameItemsUnitsTab>(f.window.get(), "TabSheet2");
        // The joined unit is listed, so only the rights tags account for the disabled buttons.
        QCOMPARE(control<DataGrid>(tab, "DBGridEh4")->model()->rowCount(), 1);
        QVERIFY(!control<QToolButton>(tab, "BtnNewSchool")->isEnabled());
        QVERIFY(!control<QToolButton>(tab, "BtnDeleteSchool")->isEnabled());
        QVERIFY(control<QToolButton>(tab, "BtnPrintSchool")->isEnabled());
        QVERIFY(control<QToolButton>(tab, "BtnExportSchool")->isEnabled());
    }

    // A name made only of spaces counts as blank. The save is refused with the required-field
    // message, and the row stays in editing.
    void blankNameIsRequired()
    {
        Fixture f;
        f.addEvent(1, QStringLiteral("100米"));
        f.open();
        TFrmGameItems* w = f.window.get();
        control<QLineEdit>(w, "EditPlayItem")->setText(QStringLiteral("  "));
        emit control<QLineEdit>(w, "EditPlayItem")->textEdited(control<QLineEdit>(w, "EditPlayItem")->text());
        f.button(w, "BtnSave")->click();
        QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("标有红色星号的项目必填，谢谢合作！")});
        QCOMPARE(f.prompter.shown[0].caption, QStringLiteral("提示"));
        QCOMPARE(f.events().state(), RecordSet::State::Editing);
    }

    // For a combined event, the components button and pane are shown. Saving the event opens the
    // components dialog for it, where a free-typed component is added.
    void savingACombinedEventOpensItsComponents()
    {
        Fixture f;
        const int id = f.addEvent(1, QStringLiteral("五项全能"), true);
        f.open();
        TFrmGameItems* w = f.window.get();
        QVERIFY(control<QToolButton>(w, "BtnAlmightinessSet")->isVisible());
        QVERIFY(control<TGameItemsComponentsPane>(w, "PanelAlmightiness")->isVisible());
        f.button(w, "BtnEdit")->click();
        bool opened = false;
        // The handler is registered before the save click that opens the dialog; opened proves the
        // dialog appeared at all.
        whenShown<TFrmGameAlmightiness>([&](TFrmGameAlmightiness* d) {
            opened = true;
            QCOMPARE(d->gameItemsId(), id);
            QCOMPARE(titles(d->grid()->model()), (QStringList{"项目名称", "成绩单位"}));
            f.button(d, "BtnNew")->click();
            // A new component starts with the metres unit.
            QCOMPARE(control<QComboBox>(d, "CmbRecordUnit")->currentText(), QStringLiteral("米"));
            control<QLineEdit>(d, "EditPlayItem")->setText(QStringLiteral("自定'项目"));
            emit control<QLineEdit>(d, "EditPlayItem")->textEdited(control<QLineEdit>(d, "EditPlayItem")->text());
            f.button(d, "BtnSave")->click();
            // Closes the dialog after its own save, by which point the component row has already
            // been written.
            d->reject();
        });
        f.button(w, "BtnSave")->click();
        QVERIFY(opened);
        // The component keeps the typed name and takes the fixed mask and default value.
        // PlayItemKey and Kind stay null for this free-typed name, unlike the pane test, where a
        // listed name fills them.
        const Row part = f.db->first(QStringLiteral("SELECT * FROM GameAlmightinessItems"));
        QCOMPARE(part.text(QStringLiteral("PlayItem")), QStringLiteral("自定'项目"));
        QCOMPARE(part.text(QStringLiteral("MaskString")), QStringLiteral("!90.00;1;_"));
        QCOMPARE(part.text(QStringLiteral("DefaultValue")), QStringLiteral("00.00"));
        QVERIFY(part.value(QStringLiteral("PlayItemKey")).isNull());
        QVERIFY(part.value(QStringLiteral("Kind")).isNull());
        // The pane shows the new component.
        QCOMPARE(control<TGameItemsComponentsPane>(w, "PanelAlmightiness")->grid()->model()->rowCount(), 1);
    }

    // The pane accepts names only from its fixed list. A name not on the list is refused with a
    // message naming it, and nothing is written. A listed name is saved with its key, kind, chosen
    // order and mask.
    void componentsPaneTakesStandardNamesOnly()
    {
        Fixture f;
        f.addEvent(1, QStringLiteral("五项全能"), true);
        f.open();
        TGameItemsComponentsPane* pane = control<TGameItemsComponentsPane>(f.window.get(), "PanelAlmightiness");
        QCOMPARE(titles(pane->grid()->model()), (QStringList{"次序", "项目名称", "成绩单位"}));
        QCOMPARE(control<QComboBox>(pane, "CmbPlayItemAlm")->count(), 27);
        QCOMPARE(items(control<QComboBox>(pane, "CmbRecordUnitAlm")), (QStringList{"米", "秒.毫秒", "分:秒.毫秒"}));
        QCOMPARE(control<QComboBox>(pane, "CmbOrderIndex")->count(), 10);
        f.button(pane, "BtnNewAlm")->click();
        // A new row starts at order 1.
        QCOMPARE(control<QComboBox>(pane, "CmbOrderIndex")->currentText(), QStringLiteral("1"));
        control<QComboBox>(pane, "CmbPlayItemAlm")->setEditText(QStringLiteral("三级跳远"));
        f.button(pane, "BtnSaveAlm")->click();
        QCOMPARE(f.prompter.shown.size(), 1);
        QVERIFY(f.prompter.lastText().contains(QStringLiteral("三级跳远")));
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM GameAlmightinessItems")), 0);
        control<QComboBox>(pane, "CmbPlayItemAlm")->setEditText(QStringLiteral("男子跳远"));
        control<QComboBox>(pane, "CmbOrderIndex")->setCurrentText(QStringLiteral("3"));
        f.button(pane, "BtnSaveAlm")->click();
        // Still only one prompt, so the second save went through without a message.
        QCOMPARE(f.prompter.shown.size(), 1);
        const Row part = f.db->first(QStringLiteral("SELECT * FROM GameAlmightinessItems"));
        QCOMPARE(part.toInt(QStringLiteral("PlayItemKey")), 9);
        QCOMPARE(part.text(QStringLiteral("Kind")), QStringLiteral("田赛"));
        QCOMPARE(part.toInt(QStringLiteral("OrderIndex")), 3);
        QCOMPARE(part.text(QStringLiteral("MaskString")), QStringLiteral("!90.00;1;_"));
    }

    // With auto-next on, applying default points writes rows for the current event and moves on to
    // the next one. A place count that is not a number is refused and writes nothing. On the last
    // event, the selection stays where it is.
    void defaultPointsWalkDownTheList()
    {
        Fixture f;
        const int team = f.addEvent(1, QStringLiteral("4x100米"), false, true, 1);
        const int last = f.addEvent(1, QStringLiteral("跳高"), false, false, 2);
        f.open();
        TFrmGameItems* w = f.window.get();
        control<QToolButton>(w, "BtnPaySet")->click();
        // Auto-next is on the points pane, while the place count is read from the events window's
        // EditConfig.
        control<QCheckBox>(control<TFrmConfig>(w, "PanelPay"), "ChkAutoNext")->setChecked(true);
        control<QLineEdit>(w, "EditConfig")->setText(QStringLiteral("6"));
        control<QPushButton>(control<TFrmConfig>(w, "PanelPay"), "BtnDefaultConfig")->click();
        QList<double> points;
        for (const Row& r : f.db->query(QStringLiteral("SELECT Pay FROM Pay WHERE GameItemID=? ORDER BY StortNO"),
                                        {team}))
            points << r.toDouble(QStringLiteral("Pay"));
        // Seven rows in place order: the leading 10 matches the row addEvent inserted, and six
        // more follow for the six places.
        QCOMPARE(points, (QList<double>{10, 14, 10, 8, 6, 4, 2}));
        // The current row has moved from the team event to the second event, which the pane now
        // shows.
        QCOMPARE(f.events().currentRow(), 1);
        QCOMPARE(control<TFrmConfig>(w, "PanelPay")->gameItemId(), last);
        control<QLineEdit>(w, "EditConfig")->setText(QStringLiteral("x"));
        control<QPushButton>(control<TFrmConfig>(w, "PanelPay"), "BtnDefaultConfig")->click();
        QCOMPARE(f.prompter.shown.size(), 1);
        // The refused "x" leaves the last event with only addEvent's row.
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM Pay WHERE GameItemID=?"), {last}), 1);
        control<QLineEdit>(w, "EditConfig")->setText(QStringLiteral("3"));
        control<QPushButton>(control<TFrmConfig>(w, "PanelPay"), "BtnDefaultConfig")->click();
        QCOMPARE(f.events().currentRow(), 1); // the last event stays
        // A place count of 3 gives four rows, the same one-extra pattern as seven rows for 6.
        QCOMPARE(control<TFrmConfig>(w, "PanelPay")->grid()->model()->rowCount(), 4);
    }

    // The first delete is refused and changes nothing. The second is agreed and empties GameItems,
    // Pay and GameUnit, and the footer count drops to 0.
    void deleteAsksAndTakesTheEventsRows()
    {
        Fixture f;
        const int id = f.addEvent(1, QStringLiteral("100米"));
        f.build.entry({.id = 1, .meet = 1, .event = id});
        f.open();
        f.prompter.confirmAnswers = {false, true};
        f.button(f.window.get(), "BtnDelete")->click();
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM GameItems")), 1);
        f.button(f.window.get(), "BtnDelete")->click();
        QCOMPARE(f.prompter.texts(), (QStringList{"确认删除吗?", "确认删除吗?"}));
        for (const char* t : {"GameItems", "Pay", "GameUnit"})
            QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(t)), 0);
        QCOMPARE(f.window->grid()->footerCells().last(), QStringLiteral("0"));
    }

    // Two units that belong to no meet are joined through the selection dialog, which keeps its
    // ticks when reopened. Deleting a joined unit removes only its GameSchool link and leaves both
    // School rows.
    void unitsAreJoinedAndRemoved()
    {
        Fixture f;
        for (const char* name : {"一中", "二中"})
            f.build.unit({.number = QStringLiteral("0"), .name = QString::fromUtf8(name),
                          .shortName = QString::fromUtf8(name)});
        f.open();
        TGameItemsUnitsTab* tab = control<TGameItemsUnitsTab>(f.window.get(), "TabSheet2");
        control<QTabWidget>(f.window.get(), "PageControl1")->setCurrentIndex(1);
        whenShown<TFrmSelectSchoolForGameItems>([&](TFrmSelectSchoolForGameItems* d) {
            QCOMPARE(titles(control<SelectionGrid>(d, "DBGridEh1")->model()), (QStringList{"选", "编号", "单位名称", "单位简称"}));
            control<QCheckBox>(d, "ChkAll")->setChecked(true);
            control<QPushButton>(d, "BtnSelect")->click();
        });
        control<QToolButton>(tab, "BtnNewSchool")->click();
        QCOMPARE(control<DataGrid>(tab, "DBGridEh4")->model()->rowCount(), 2);
        QVERIFY(control<QToolButton>(tab, "BtnDeleteSchool")->isEnabled());
        // The same instance comes back with its ticks until refreshed.
        whenShown<TFrmSelectSchoolForGameItems>([&](TFrmSelectSchoolForGameItems* d) {
            // On reopening, the same dialog instance still has both rows ticked. Selecting again
            // leaves GameSchool at 2, so units already joined are not added twice.
            QCOMPARE(control<SelectionGrid>(d, "DBGridEh1")->tickedRows().size(), 2);
            control<QPushButton>(d, "BtnSelect")->click();
        });
        control<QToolButton>(tab, "BtnNewSchool")->click();
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM GameSchool")), 2);
        f.prompter.confirmAnswers = {true};
        control<QToolButton>(tab, "BtnDeleteSchool")->click();
        QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("确认删除吗?")});
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM GameSchool")), 1);
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM School")), 2);
        QCOMPARE(control<DataGrid>(tab, "DBGridEh4")->model()->rowCount(), 1);
    }

    // The standalone points window for one event has no default button but does have an exit
    // button. Its save refuses a missing place and a score that is not a number, staying in
    // inserting each time.
    void pointsWindowOfOneEvent()
    {
        Fixture f;
        const int id = f.addEvent(1, QStringLiteral("100米"));
        TFrmConfig window(f.context, id);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(labelTexts(&window).contains(QStringLiteral("注：名次 0 定义为破记录\n运动员总得分为名次分加破\n记录得分。")));
        QVERIFY(labelTexts(&window).contains(QStringLiteral("名次：")));
        QVERIFY(labelTexts(&window).contains(QStringLiteral("得分：")));
        QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("BtnDefaultConfig")));
        QVERIFY(f.button(&window, "BtnExit")->isVisible());
        QCOMPARE(window.grid()->model()->rowCount(), 1);
        f.button(&window, "BtnNew")->click();
        // A new row starts at place 0. Saving straight after new brings the required-field
        // message.
        QCOMPARE(control<QComboBox>(&window, "CmbStortNO")->currentText(), QStringLiteral("0"));
        f.button(&window, "BtnSave")->click();
        QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("标有红色星号的项目必填，谢谢合作！")});
        control<QComboBox>(&window, "CmbStortNO")->setCurrentText(QStringLiteral("1"));
        control<QLineEdit>(&window, "EditPay")->setText(QStringLiteral("abc"));
        emit control<QLineEdit>(&window, "EditPay")->textEdited(control<QLineEdit>(&window, "EditPay")->text());
        f.button(&window, "BtnSave")->click();
        // Two prompts now: the score "abc" is refused, and the row stays in inserting.
        QCOMPARE(f.prompter.shown.size(), 2);
        QCOMPARE(window.recordSet().state(), RecordSet::State::Inserting);
        control<QLineEdit>(&window, "EditPay")->setText(QStringLiteral("9.5"));
        emit control<QLineEdit>(&window, "EditPay")->textEdited(control<QLineEdit>(&window, "EditPay")->text());
        f.button(&window, "BtnSave")->click();
        // No new prompt, so 9.5 is accepted and stored for place 1.
        QCOMPARE(f.prompter.shown.size(), 2);
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT Pay FROM Pay WHERE GameItemID=? AND StortNO=1"), {id})
                     .toDouble(),
                 9.5);
        // Two rows now: addEvent's row and the new one.
        QCOMPARE(window.grid()->footerCells().last(), QStringLiteral("2"));
    }
};

QTEST_MAIN(TestSetupWindows)
#include "tst_setup_windows.moc"
