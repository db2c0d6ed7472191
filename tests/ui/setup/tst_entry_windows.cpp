// The entries window with its athlete selection and quick athlete dialogs,
// offscreen: captions, labels and columns, adding entries through the
// selections, the mark field, the members pane and its reopening selection.
#include "core/session/SessionContext.h"
#include "core/setup/Entries.h"
#include "core/setup/MeetEvent.h"
#include "core/setup/TeamMembers.h"
#include "core/setup/tst_entries_fixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/MarkEdit.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/reference/UnitSelectSchool.h"
#include "ui/setup/UnitAddPlayerFast.h"
#include "ui/setup/UnitGamePlayer.h"
#include "ui/setup/UnitSelectPlayer.h"
#include "ui/shared/WindowContext.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace velmora;
using velmora::test::control;
using velmora::test::titles;
using velmora::test::whenShown;
using M = test::EntriesMeet;

namespace {

// Collects the display text of one column for every model row, in model order; an empty model
// gives an empty list.
QStringList column(QTableView* grid, int col)
{
    QStringList cells;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        cells << grid->model()->index(r, col).data().toString();
    return cells;
}

// Texts of every QLabel under the window; the tests only use contains, so order does not matter.
QStringList labels(QWidget* window)
{
    QStringList texts;
    for (QLabel* l : window->findChildren<QLabel*>())
        texts << l->text();
    return texts;
}

// Sends a press and a release for each character, with the character as event text, so the
// widget's own key handling applies, which setText would bypass; MarkEdit's mask checks depend on
// this.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

struct Fixture : test::WindowFixture {
    // Declared before window, so the shared meet data is seeded into the test database before the
    // window is constructed.
    M meet{*db};
    std::unique_ptr<TFrmGamePlayer> window;

    // aMeetWithoutEventsRefusesNewEntries passes kEmptyMeet; the session is set before
    // construction so the window opens on that meet.
    explicit Fixture(int meetId = M::kMeet)
    {
        session.CurrentGameID = meetId;
        session.CurrentGameName = QStringLiteral("春季运动会");
        window = std::make_unique<TFrmGamePlayer>(context);
    }
    // The window stays hidden until a test calls this; QVERIFY here returns from this helper only,
    // but a failure is still recorded.
    void show()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    QToolButton* button(const char* name) { return control<QToolButton>(window.get(), name); }
    // Checks that the button is enabled before clicking, because clicking a disabled button does
    // nothing; the button name is the failure message.
    void click(const char* name)
    {
        QToolButton* b = button(name);
        QVERIFY2(b->isEnabled(), name);
        b->click();
    }
    // Makes the event of that key current in the events grid.
    void chooseEvent(int eventId)
    {
        // Fails when no row of the events grid has that GameItemsID.
        QVERIFY(control<DataGrid>(window.get(), "DBGridEh2")->recordSet()->locate(QStringLiteral("GameItemsID"), eventId));
    }
    // Counts GameUnit rows for all meets.
    int entries() { return db->scalar(QStringLiteral("SELECT count(*) FROM GameUnit")).toInt(); }
};

// Builds a fresh dialog for a window class name; any name other than the first two gives
// TFrmAddPlayerFast.
std::unique_ptr<QDialog> makeWindow(const QString& name, WindowContext& context)
{
    if (name == QLatin1String("TFrmGamePlayer"))
        return std::make_unique<TFrmGamePlayer>(context);
    if (name == QLatin1String("TFrmSelectPlayer"))
        return std::make_unique<TFrmSelectPlayer>(context);
    return std::make_unique<TFrmAddPlayerFast>(context);
}

} // namespace

class TestEntryWindows : public QObject {
    Q_OBJECT
private slots:
    void captionsAreExact_data()
    {
        // Captions are compared exactly, including the padding spaces in names such as " 新 增 ".
        test::captionRows({
            {"TFrmGamePlayer", "", "运动员报名"},
            {"TFrmGamePlayer", "GroupBox1", "运动会项目"},
            {"TFrmGamePlayer", "GroupBox2", "简单过滤查找"},
            {"TFrmGamePlayer", "PageControl1#0", "参加比赛的个体或团体"},
            {"TFrmGamePlayer", "BtnMemberNew", " 新 增 "},
            {"TFrmGamePlayer", "BtnMemberDelete", "删 除"},
            {"TFrmGamePlayer", "BtnMemberClose", " 关 闭 "},
            {"TFrmGamePlayer", "BtnNew", "新 增"},
            {"TFrmGamePlayer", "BtnEdit", "修 改"},
            {"TFrmGamePlayer", "BtnDelete", "删 除"},
            {"TFrmGamePlayer", "BtnSave", "保 存"},
            {"TFrmGamePlayer", "BtnCancel", "取 消"},
            {"TFrmGamePlayer", "BtnQuery", "查 询"},
            {"TFrmGamePlayer", "BtnFilter", "过 滤"},
            {"TFrmGamePlayer", "BtnRefresh", "刷 新"},
            {"TFrmSelectPlayer", "", "运动员选择"},
            {"TFrmSelectPlayer", "GroupBox1", "简单过滤查找"},
            {"TFrmSelectPlayer", "BtnRefresh", "刷新"},
            {"TFrmSelectPlayer", "BtnAddFast", "快捷增加运动员"},
            {"TFrmSelectPlayer", "BtnSelect", "选中"},
            {"TFrmSelectPlayer", "BtnCancel", "取消"},
            {"TFrmAddPlayerFast", "", "快捷增加运动员"},
            {"TFrmAddPlayerFast", "BtnAdd", "增加"},
            {"TFrmAddPlayerFast", "BtnCancel", "取消"},
        });
    }
    void captionsAreExact()
    {
        Fixture f;
        // compareCaption is handed a factory that builds each named window on the fixture's
        // context.
        test::compareCaption([&](const QString& window) { return makeWindow(window, f.context); });
    }

    void entriesWindowCaptionsAndColumns()
    {
        Fixture f;
        f.show();
        TFrmGamePlayer* w = f.window.get();
        const QStringList shown = labels(w);
        for (const char* label : {"类别：", "组别：", "性别：", "项目名称：", "参赛体名称：", "运动员编号：",
                                  "赛组：", "赛道：", "成绩单位：", "报名成绩：", "备注："})
            QVERIFY2(shown.contains(QString::fromUtf8(label)), label);
        // Column titles of the events grid, the entries grid and the members grid, in that order.
        QCOMPARE(titles(control<DataGrid>(w, "DBGridEh2")), (QStringList{"类别", "组别", "性别", "项目名称", "团体"}));
        QCOMPARE(titles(w->grid()), (QStringList{"参赛体名称", "所属单位", "运动员编号", "赛组", "赛道",
                                                 "成绩单位", "报名成绩", "备注"}));
        QCOMPARE(titles(control<DataGrid>(w, "DBGridEh3")), (QStringList{"运动员编号", "运动员"}));

        // The meet's events by display order; the first one is current.
        QCOMPARE(column(control<DataGrid>(w, "DBGridEh2"), 3), (QStringList{"100米", "4X100米接力", "五项全能"}));
        // The 团体 column marks only the relay as a team event.
        QCOMPARE(column(control<DataGrid>(w, "DBGridEh2"), 4), (QStringList{"否", "是", "否"}));
        QCOMPARE(control<DataGrid>(w, "DBGridEh2")->footerCells(), (QStringList{"记录数：", "3"}));
        // The read-only event field shows the current first row as one string.
        QCOMPARE(control<QLineEdit>(w, "EditPlayItem")->text(), QStringLiteral("初中组男子100米"));
        QVERIFY(control<QLineEdit>(w, "EditPlayItem")->isReadOnly());
        // Hidden because the first, current event is not a team event.
        QVERIFY(!control<QFrame>(w, "PanelMembers")->isVisible());
        QCOMPARE(control<QComboBox>(w, "CmbKind")->count(), 3); // empty entry, "全能", "径赛"
        // The empty entry is selected at the start, so no kind filter applies.
        QCOMPARE(control<QComboBox>(w, "CmbKind")->currentText(), QString());
    }

    void filtersNarrowTheEvents()
    {
        Fixture f;
        f.show();
        // Choosing 全能 leaves only the pentathlon, and the event field follows the new current row.
        control<QComboBox>(f.window.get(), "CmbKind")->setCurrentText(QStringLiteral("全能"));
        QCOMPARE(column(control<DataGrid>(f.window.get(), "DBGridEh2"), 3), (QStringList{"五项全能"}));
        QCOMPARE(control<QLineEdit>(f.window.get(), "EditPlayItem")->text(), QStringLiteral("初中组男子五项全能"));
        // Index 0 is the empty entry, which brings back all three events.
        control<QComboBox>(f.window.get(), "CmbKind")->setCurrentIndex(0);
        QCOMPARE(control<DataGrid>(f.window.get(), "DBGridEh2")->footerCells(), (QStringList{"记录数：", "3"}));
    }

    void addsAnIndividualEntryThroughTheSelection()
    {
        Fixture f;
        f.show();
        // Proves the callback ran; whenShown calls it only if the dialog actually appears.
        bool selected = false;
        // Registered before the click that opens the dialog, since f.click returns only after the
        // dialog has closed.
        whenShown<TFrmSelectPlayer>([&](TFrmSelectPlayer* select) {
            QCOMPARE(titles(control<DataGrid>(select, "DBGridEh1")),
                     (QStringList{"编号", "运动员名称", "性别", "所属单位", "体实生", "出生日期", "身高",
                                  "体重", "备注"}));
            const QStringList shown = labels(select);
            for (const char* label : {"性别：", "所属单位：", "编号："})
                QVERIFY2(shown.contains(QString::fromUtf8(label)), label);
            // Only the meet's athletes; the number narrows by prefix.
            QCOMPARE(control<DataGrid>(select, "DBGridEh1")->footerCells(), (QStringList{"记录数：", "3"}));
            QCOMPARE(column(control<DataGrid>(select, "DBGridEh1"), 4), (QStringList{"否", "否", "否"}));
            // Prefix example: "00" keeps 001 李明 and 002 王强, and "002" keeps only 王强.
            control<QLineEdit>(select, "EditPlayerNO")->setText(QStringLiteral("00"));
            QCOMPARE(column(control<DataGrid>(select, "DBGridEh1"), 1), (QStringList{"李明", "王强"}));
            control<QLineEdit>(select, "EditPlayerNO")->setText(QStringLiteral("002"));
            QCOMPARE(column(control<DataGrid>(select, "DBGridEh1"), 1), (QStringList{"王强"}));
            control<QPushButton>(select, "BtnSelect")->click();
            selected = true;
        });
        f.click("BtnNew");
        QVERIFY(selected);
        TFrmGamePlayer* w = f.window.get();
        // The selection fills the entrant's name and number, the event's mark unit and the default
        // mark 99.99.
        QCOMPARE(control<QLineEdit>(w, "EditUnitName")->text(), QStringLiteral("王强"));
        QCOMPARE(control<QLineEdit>(w, "EditPlayerNO")->text(), QStringLiteral("002"));
        QCOMPARE(control<QLineEdit>(w, "EditRecordUnit")->text(), QStringLiteral("秒.毫秒"));
        QCOMPARE(control<MarkEdit>(w, "EditCallRecord")->text(), QStringLiteral("99.99"));
        // The events panel is disabled while a row is being inserted and is enabled again after
        // the save at the end.
        QVERIFY(!control<MeetEventsPanel>(w, "GroupBox1")->isEnabled());

        // The entry mark is typed under the event's mask, right-aligned; an
        // incomplete one is refused and the row stays new.
        control<MarkEdit>(w, "EditCallRecord")->setFocus();
        type(control<MarkEdit>(w, "EditCallRecord"), QStringLiteral("1"));
        // The one typed digit lands at the right end and the other digit places show _, so the
        // mark holds a single digit.
        QCOMPARE(control<MarkEdit>(w, "EditCallRecord")->text(), QStringLiteral(" _._1"));
        f.click("BtnSave");
        // The save is refused because one digit is fewer than the three the format needs.
        QCOMPARE(f.prompter.texts(), (QStringList{"成绩不完整：成绩格式“!90.00;1;_”至少需要3位数字。"}));
        QCOMPARE(w->recordSet().state(), RecordSet::State::Inserting);
        // Backspace removes the lone digit; in "9a.87" the letter is dropped and the mark becomes
        // " 9.87".
        QTest::keyClick(control<MarkEdit>(w, "EditCallRecord"), Qt::Key_Backspace);
        type(control<MarkEdit>(w, "EditCallRecord"), QStringLiteral("9a.87"));
        QCOMPARE(control<MarkEdit>(w, "EditCallRecord")->text(), QStringLiteral(" 9.87"));
        control<QLineEdit>(w, "EditRemark")->setFocus();
        // The remark carries an apostrophe, a semicolon and double quotes, which must reach the
        // database unchanged.
        type(control<QLineEdit>(w, "EditRemark"), QStringLiteral("O'Neil; \"二\""));
        f.click("BtnSave");
        // Still the single refusal from before, so the second save raised no message.
        QCOMPARE(f.prompter.shown.size(), 1);
        const Row r = f.db->first(QStringLiteral("SELECT * FROM GameUnit"));
        QCOMPARE(r.text("UnitName"), QStringLiteral("王强"));
        // The row points to 王强, his school 北城 and the sprint event, and keeps the mark's leading
        // space.
        QCOMPARE(r.toInt("PlayerID"), M::kWang);
        QCOMPARE(r.toInt("SchoolID"), M::kNorth);
        QCOMPARE(r.toInt("ItemID"), M::kSprint);
        QCOMPARE(r.text("CallRecord"), QStringLiteral(" 9.87"));
        QCOMPARE(r.text("Remark"), QStringLiteral("O'Neil; \"二\""));
        QCOMPARE(column(w->grid(), 0), (QStringList{"王强"}));
        // The 所属单位 column shows the school's short name.
        QCOMPARE(column(w->grid(), 1), (QStringList{"北城"}));
        QVERIFY(control<MeetEventsPanel>(w, "GroupBox1")->isEnabled());
    }

    void saveWithoutEntrantReopensTheSelection()
    {
        Fixture f;
        f.show();
        int openings = 0;
        // Counts each opening of the selection and closes it without choosing anyone.
        const auto cancel = [&](TFrmSelectPlayer* select) {
            ++openings;
            control<QPushButton>(select, "BtnCancel")->click();
        };
        whenShown<TFrmSelectPlayer>(cancel);
        f.click("BtnNew");
        QCOMPARE(openings, 1);
        // Registered again before the save, because saving without an entrant opens the selection
        // a second time.
        whenShown<TFrmSelectPlayer>(cancel);
        f.click("BtnSave");
        QCOMPARE(openings, 2);
        // After the reopened selection is cancelled, the required-fields notice appears with
        // caption 提示, and the row stays in Inserting.
        QCOMPARE(f.prompter.texts(), (QStringList{"标有红色星号的项目必填，谢谢合作！"}));
        QCOMPARE(f.prompter.shown.last().caption, QStringLiteral("提示"));
        QCOMPARE(f.window->recordSet().state(), RecordSet::State::Inserting);
        // Cancelling discards the new row, so nothing reaches GameUnit.
        f.click("BtnCancel");
        QCOMPARE(f.entries(), 0);
    }

    void aMeetWithoutEventsRefusesNewEntries()
    {
        Fixture f(M::kEmptyMeet);
        f.show();
        f.click("BtnNew");
        // A meet with no events refuses 新增 with this notice, and the record set stays in Browsing.
        QCOMPARE(f.prompter.texts(), (QStringList{"必须先设置好运动会项目"}));
        QCOMPARE(f.window->recordSet().state(), RecordSet::State::Browsing);
    }

    void addsATeamEntryThroughTheUnitSelection()
    {
        Fixture f;
        f.show();
        f.chooseEvent(M::kRelay);
        QVERIFY(control<QFrame>(f.window.get(), "PanelMembers")->isVisible());
        // A team event opens the school selection instead of the athlete selection; the callback
        // makes 南湖 current and selects it.
        whenShown<TFrmSelectSchool>([](TFrmSelectSchool* select) {
            QVERIFY(control<SelectionGrid>(select, "DBGridEh1")->recordSet()->locate(QStringLiteral("SchoolID"), M::kSouth));
            control<QPushButton>(select, "BtnSelect")->click();
        });
        f.click("BtnNew");
        QCOMPARE(control<QLineEdit>(f.window.get(), "EditUnitName")->text(), QStringLiteral("南湖"));
        f.click("BtnSave");
        const Row r = f.db->first(QStringLiteral("SELECT * FROM GameUnit"));
        // A team entry is stored with PlayerID -1 and the default mark 99.99, since no mark was
        // typed.
        QCOMPARE(r.toInt("PlayerID"), -1);
        QCOMPARE(r.text("UnitName"), QStringLiteral("南湖"));
        QCOMPARE(r.text("CallRecord"), QStringLiteral("99.99"));
        // The members pane's team label follows the new team row.
        QCOMPARE(control<QLabel>(f.window.get(), "LblTeamName")->text(), QStringLiteral("南湖"));
    }

    void listsEntriesByHeatAndLaneAsNumbers()
    {
        Fixture f;
        // Four entries are saved through the core functions before the window is shown, with heats
        // 10, 9, empty and 1 and names that tell them apart.
        for (const auto& [heat, name] : QList<std::pair<QString, QString>>{
                 {"10", "十组"}, {"9", "九组"}, {"", "未分组"}, {"1", "一组"}}) {
            EntryDraft d = newEntryDraft(requireMeetEvent(*f.db, M::kMeet, M::kSprint),
                                         athleteEntrant(*f.db, M::kMeet, M::kLi));
            d.runGroup = heat;
            d.unitName = name;
            saveEntry(*f.db, d);
        }
        f.show();
        // Heats are ordered as numbers with the empty heat first: empty, 1, 9, 10; a text sort
        // would put 10 before 9.
        QCOMPARE(column(f.window->grid(), 0), (QStringList{"未分组", "一组", "九组", "十组"}));
        QCOMPARE(f.window->grid()->footerCells(), (QStringList{"记录数：", "4"}));
    }

    void deletingAnEntryRemovesItsComponents()
    {
        Fixture f;
        // A pentathlon entry, whose component rows in GameUnitAlmightiness are checked after the
        // delete.
        const int id = saveEntry(*f.db, newEntryDraft(requireMeetEvent(*f.db, M::kMeet, M::kPentathlon),
                                                      athleteEntrant(*f.db, M::kMeet, M::kLi)))
                           .id;
        f.show();
        f.chooseEvent(M::kPentathlon);
        QCOMPARE(column(f.window->grid(), 0), (QStringList{"李明"}));
        // The first confirmation is answered no, so the row stays; the second delete is confirmed
        // and goes through.
        f.prompter.confirmAnswers = {false};
        f.click("BtnDelete");
        QCOMPARE(f.entries(), 1);
        f.click("BtnDelete");
        QCOMPARE(f.prompter.texts(), (QStringList{"确认删除吗?", "确认删除吗?"}));
        QCOMPARE(f.entries(), 0);
        // Deleting the entry also removes its rows in GameUnitAlmightiness.
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM GameUnitAlmightiness WHERE GameUnitID=?"),
                              {id})
                     .toInt(),
                 0);
        QCOMPARE(f.window->grid()->footerCells(), (QStringList{"记录数：", "0"}));
    }

    void membersSelectionKeepsReopeningUntilCancelled()
    {
        Fixture f;
        // A relay team for 北城, saved before the window is shown.
        const int team = saveEntry(*f.db, newEntryDraft(requireMeetEvent(*f.db, M::kMeet, M::kRelay),
                                                        unitEntrant(*f.db, M::kNorth)))
                             .id;
        f.show();
        TFrmGamePlayer* w = f.window.get();
        f.chooseEvent(M::kRelay);
        QVERIFY(control<QFrame>(w, "PanelMembers")->isVisible());
        QVERIFY(control<DataGrid>(w, "DBGridEh3")->isEnabled());
        QCOMPARE(control<QLabel>(w, "LblTeamName")->text(), QStringLiteral("北城"));
        // Top right of the entries grid, 50 pixels in from its right edge.
        QCOMPARE(control<QFrame>(w, "PanelMembers")->geometry().right() + 1 + 50, w->grid()->geometry().right() + 1);
        QCOMPARE(control<QFrame>(w, "PanelMembers")->y(), w->grid()->y());

        QStringList offered;
        int openings = 0;
        // Kept in a std::function so the callback can register itself for the next opening;
        // openings 1 and 2 pick rows 0 and 1, 李明 then 王强, and opening 3 cancels.
        std::function<void(TFrmSelectPlayer*)> pick = [&](TFrmSelectPlayer* select) {
            ++openings;
            // Each opening is already filtered to the team's school and to the event's sex.
            QCOMPARE(control<QComboBox>(select, "CmbSchool")->currentText(), QStringLiteral("北城"));
            QCOMPARE(control<QComboBox>(select, "CmbSex")->currentText(), QStringLiteral("男子"));
            offered = column(control<DataGrid>(select, "DBGridEh1"), 1);
            if (openings == 3) {
                control<QPushButton>(select, "BtnCancel")->click();
                return;
            }
            // Registered before BtnSelect, because selecting a member opens the selection again
            // before the click returns.
            whenShown<TFrmSelectPlayer>(pick);
            control<DataGrid>(select, "DBGridEh1")->recordSet()->setCurrentRow(openings - 1);
            control<QPushButton>(select, "BtnSelect")->click();
        };
        whenShown<TFrmSelectPlayer>(pick);
        f.click("BtnMemberNew");
        QCOMPARE(openings, 3);
        // The third opening still lists both athletes, although both were already added as
        // members.
        QCOMPARE(offered, (QStringList{"李明", "王强"}));
        QCOMPARE(column(control<DataGrid>(w, "DBGridEh3"), 1), (QStringList{"李明", "王强"}));
        QCOMPARE(column(control<DataGrid>(w, "DBGridEh3"), 0), (QStringList{"001", "002"}));

        // The confirmed delete removes the current member 李明 from the grid and from
        // GameUnitPlayer.
        f.prompter.confirmAnswers = {true};
        f.click("BtnMemberDelete");
        QCOMPARE(column(control<DataGrid>(w, "DBGridEh3"), 1), (QStringList{"王强"}));
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM GameUnitPlayer WHERE GameUnitID=?"), {team})
                     .toInt(),
                 1);

        // Closing hides the pane; the individual event keeps it hidden and disables the members
        // grid, and the relay shows it again.
        f.click("BtnMemberClose");
        QVERIFY(!control<QFrame>(w, "PanelMembers")->isVisible());
        // Choosing an individual event keeps the pane hidden; a team event shows it again.
        f.chooseEvent(M::kSprint);
        QVERIFY(!control<QFrame>(w, "PanelMembers")->isVisible());
        QVERIFY(!control<DataGrid>(w, "DBGridEh3")->isEnabled());
        f.chooseEvent(M::kRelay);
        QVERIFY(control<QFrame>(w, "PanelMembers")->isVisible());
    }

    void quickAthleteIsListedAtOnce()
    {
        Fixture f;
        f.show();
        QString refusal;
        QString added;
        // The quick-add callback is registered inside the selection callback, just before
        // BtnAddFast opens that dialog.
        whenShown<TFrmSelectPlayer>([&](TFrmSelectPlayer* select) {
            control<QComboBox>(select, "CmbSchool")->setCurrentText(QStringLiteral("南湖"));
            whenShown<TFrmAddPlayerFast>([&](TFrmAddPlayerFast* quick) {
                const QStringList shown = labels(quick);
                for (const char* label : {"所属单位：", "性别：", "编号：", "姓名："})
                    QVERIFY2(shown.contains(QString::fromUtf8(label)), label);
                // The quick dialog takes the school 南湖 chosen in the selection and defaults to 男子.
                QCOMPARE(control<QComboBox>(quick, "CmbSchool")->currentText(), QStringLiteral("南湖"));
                QCOMPARE(control<QComboBox>(quick, "CmbSex")->currentText(), QStringLiteral("男子"));
                QCOMPARE(control<QLineEdit>(quick, "EditPlayerNO")->maxLength(), 6);
                control<QLineEdit>(quick, "EditName")->setText(QStringLiteral("钱多"));
                // Adding with a name but no number is refused, and the message is kept for the
                // check at the end.
                control<QPushButton>(quick, "BtnAdd")->click();
                refusal = f.prompter.lastText();
                control<QLineEdit>(quick, "EditPlayerNO")->setText(QStringLiteral("102"));
                control<QPushButton>(quick, "BtnAdd")->click();
            });
            control<QPushButton>(select, "BtnAddFast")->click();
            // After the quick add, the new athlete is the current row of the selection, which is
            // then cancelled so no entry is made.
            added = control<DataGrid>(select, "DBGridEh1")->recordSet()->field(QStringLiteral("Name")).toString();
            control<QPushButton>(select, "BtnCancel")->click();
        });
        f.click("BtnNew");
        QCOMPARE(refusal, QStringLiteral("编号必须录入"));
        QCOMPARE(added, QStringLiteral("钱多"));
        // The new athlete is stored in the current meet, under the chosen school, with number 102.
        const Row r = f.db->first(QStringLiteral("SELECT * FROM Player WHERE Name=?"), {QStringLiteral("钱多")});
        QCOMPARE(r.toInt("GameID"), M::kMeet);
        QCOMPARE(r.toInt("SchoolID"), M::kSouth);
        QCOMPARE(r.text("PlayerNO"), QStringLiteral("102"));
    }
};

QTEST_MAIN(TestEntryWindows)
#include "tst_entry_windows.moc"
