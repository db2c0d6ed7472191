// The maintenance window base, driven through its buttons and fields on a
// small units window with one required field.
#include "core/data/Ids.h"
#include "core/data/Paths.h"
#include "core/reference/UnitCommands.h"
#include "core/session/SessionContext.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridKeyFilter.h"
#include "ui/grid/SelectionFilters.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/maintenance/MaintenanceWindow.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/WindowContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// Concrete maintenance window over the School table with two text fields. Its overrides provide
// the query, the grid columns, the layout group, the new-row default, the local filter and the
// delete path that the base window runs.
class TestSchoolWindow : public TFrmMaintenance {
public:
    // Returned as is by localFilter(). Tests set it before show() so that the first load is
    // already filtered.
    LocalFilter filter;
    bool deleteByCommand = false; // deletes through the units' core command

    TestSchoolWindow(WindowContext& context, Variant variant)
        : TFrmMaintenance(context, nullptr, variant)
    {
        setWindowTitle(QStringLiteral("单位信息"));
        // The third argument true marks Name as required, so blankRequiredFieldIsRefused expects a
        // save with a blank Name to be refused. Object names are set so that control<QLineEdit>()
        // can find both edits by name.
        addField<QLineEdit>(QStringLiteral("单位名称："), QStringLiteral("Name"), true)
            ->setObjectName(QStringLiteral("EditName"));
        addField<QLineEdit>(QStringLiteral("简称："), QStringLiteral("ShortName"))
            ->setObjectName(QStringLiteral("EditShortName"));
    }

protected:
    // The second triple names the table, its key column and the letter 'D'. Tests pass the same
    // letter to Ids::peekNext and Ids::setNext to read or steer the key that a new row receives.
    RecordSource source() const override
    {
        return {{QStringLiteral("SELECT * FROM School")},
                {QStringLiteral("School"), QStringLiteral("SchoolID"), QLatin1Char('D')}};
    }
    // Name is column 1. gridNames() and columnsFitCaptionAndContentUnlessSaved read that column by
    // index, so changing this order changes what they check.
    QList<GridColumn> gridColumns() const override
    {
        return {{QStringLiteral("SchoolNO"), QStringLiteral("编号")},
                {QStringLiteral("Name"), QStringLiteral("单位名称")},
                {QStringLiteral("ShortName"), QStringLiteral("单位简称")}};
    }
    // The settings group that holds this window's saved layout.
    // columnsFitCaptionAndContentUnlessSaved removes it from Velmora.ini so it starts from
    // computed widths.
    QString layoutSection() const override { return QStringLiteral("FrmTestSchool"); }
    // Runs for each new row. newRowIsSavedWithItsKeyAndDefaults expects this SchoolNO to reach the
    // database although no field shows it.
    void newRowDefaults() override
    {
        recordSet().setField(QStringLiteral("SchoolNO"), QStringLiteral("新"));
    }
    LocalFilter localFilter() const override { return filter; }
    // With deleteByCommand false, the base deletion runs. Otherwise the units command gets the
    // database, the prompter and the current key as an int, and its result is returned unchanged.
    // Any refusal or confirmation it shows goes through the scripted prompter.
    bool deleteRow() override
    {
        if (!deleteByCommand)
            return TFrmMaintenance::deleteRow();
        return deleteUnit(context().db, context().prompter, currentKey().toInt());
    }
};

// Seeds the School rows, then builds the window, so a window opened afterwards sees them. Nothing
// is shown until show() is called.
struct Fixture : test::WindowFixture {
    std::unique_ptr<TestSchoolWindow> window;

    explicit Fixture(const QStringList& schools = {},
                     TFrmMaintenance::Variant variant = TFrmMaintenance::Variant::Full)
    {
        // Ids start at 1 in list order. For example, {"一中", "二中"} gives SchoolID 1 and 2 with
        // short names "一" and "二".
        for (int i = 0; i < schools.size(); ++i)
            build.unit({.id = i + 1, .name = schools[i], .shortName = schools[i].left(1)});
        // Moves the key counter past the seeded ids. With one seeded school, the next new row is
        // saved as SchoolID 2, as newRowIsSavedWithItsKeyAndDefaults expects.
        Ids::resynchronise(*db);
        window = std::make_unique<TestSchoolWindow>(context, variant);
    }
    void show()
    {
        window->show();
        // Waits for the window to become active, not only exposed, because later checks read
        // QApplication::focusWidget() and send key events.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    QToolButton* button(const char* name)
    {
        return control<QToolButton>(window.get(), name);
    }
    QLineEdit* edit(const char* name) { return control<QLineEdit>(window.get(), name); }
    // A disabled button fails the test with its name and is not clicked. QVERIFY2 returns from
    // this helper only, so the caller goes on.
    void click(const char* name)
    {
        QToolButton* b = button(name);
        QVERIFY2(b->isEnabled(), name);
        b->click();
    }
    // Lists only these seven buttons, in this fixed order. Query, filter, exit and refresh are
    // never reported, and expected lists must use the same order.
    QStringList enabledButtons()
    {
        QStringList names;
        for (const char* n : {"BtnNew", "BtnEdit", "BtnDelete", "BtnSave", "BtnCancel", "BtnPrint",
                              "BtnExport"})
            if (button(n)->isEnabled())
                names << QLatin1String(n);
        return names;
    }
    // Reads column 1 (Name) of every model row, so the result follows the grid's current filter
    // and sort order.
    QStringList gridNames()
    {
        QStringList names;
        QAbstractItemModel* model = window->grid()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            names << model->index(r, 1).data().toString();
        return names;
    }
    // Counts rows in the database itself, not in the grid.
    int schools() { return db->scalar(QStringLiteral("SELECT count(*) FROM School")).toInt(); }
};

// Types text key by key, as the operator would (any characters).
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Key_unknown with the character as event text delivers any character, including Chinese
        // and punctuation, independent of any key mapping. Each character gets a press and a
        // release.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Answers the query builder once it is shown: the condition, or cancel.
void answerQueryBuilder(const QString& condition)
{
    // The zero-delay timer fires inside the modal event loop that BtnQuery starts, so the builder
    // is already the active modal widget. QVERIFY here only leaves the lambda.
    QTimer::singleShot(0, [condition] {
        auto* builder = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(builder && builder->objectName() == QLatin1String("FrmCommonQuery"));
        // An empty condition rejects the builder. searchThenRefreshRestoresTheFullList uses this
        // to show that a cancelled query keeps the previous result.
        if (condition.isEmpty()) {
            builder->reject();
            return;
        }
        builder->findChild<QPlainTextEdit*>(QStringLiteral("MemoSql"))->setPlainText(condition);
        builder->findChild<QPushButton*>(QStringLiteral("BtnQuery"))->click();
    });
}

} // namespace

// Needed so that Prompter::Answer can be a QTest data column in closingWithATypedRowAsks_data.
Q_DECLARE_METATYPE(velmora::Prompter::Answer)

class TestMaintenanceWindow : public QObject {
    Q_OBJECT
private slots:
    void toolBarCaptionsAreExact_data()
    {
        // Each row gives the window class, the control name and the exact caption. The leading and
        // trailing spaces in the print, export and exit captions are part of the expected text.
        test::captionRows({
            {"TFrmMaintenance", "BtnNew", "新 增"},
            {"TFrmMaintenance", "BtnEdit", "修 改"},
            {"TFrmMaintenance", "BtnDelete", "删 除"},
            {"TFrmMaintenance", "BtnSave", "保 存"},
            {"TFrmMaintenance", "BtnCancel", "取 消"},
            {"TFrmMaintenance", "BtnQuery", "查 询"},
            {"TFrmMaintenance", "BtnPrint", " 打 印  "},
            {"TFrmMaintenance", "BtnFilter", "过 滤"},
            {"TFrmMaintenance", "BtnExport", " 导 出 "},
            {"TFrmMaintenance", "BtnExit", " 退 出 "},
            {"TFrmMaintenance", "BtnRefresh", "刷 新"},
        });
    }
    void toolBarCaptionsAreExact()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        // Built with no rows and never shown; only the caption text is compared.
        Fixture f;
        QCOMPARE(test::shownText(f.window.get(), control), text);
    }

    void gridKeepsItsName()
    {
        Fixture f;
        // The grid is looked up under this object name. localFilterHoldsThroughSortAndRefresh
        // calls DBGridEh1TitleClick on it.
        QVERIFY(f.window->findChild<DataGrid*>(QStringLiteral("DBGridEh1")));
    }

    void buttonStatesFollowRowsAndTags_data()
    {
        QTest::addColumn<QStringList>("schools");
        QTest::addColumn<QStringList>("deniedTags");
        QTest::addColumn<QStringList>("enabled");
        // Rows list the schools, the buttons whose rights tag is set to 0, and the buttons
        // expected enabled. An empty table leaves only New enabled. Denying Delete and Print
        // removes just those two, and Export stays enabled.
        const QStringList none;
        const QStringList one{QStringLiteral("一中")};
        QTest::newRow("empty table") << none << none << QStringList{"BtnNew"};
        QTest::newRow("empty table, no new right") << none << QStringList{"BtnNew"} << none;
        QTest::newRow("rows") << one << none
                              << QStringList{"BtnNew", "BtnEdit", "BtnDelete", "BtnPrint", "BtnExport"};
        QTest::newRow("rows, no delete or print right")
            << one << QStringList{"BtnDelete", "BtnPrint"}
            << QStringList{"BtnNew", "BtnEdit", "BtnExport"};
    }
    void buttonStatesFollowRowsAndTags()
    {
        QFETCH(QStringList, schools);
        QFETCH(QStringList, deniedTags);
        QFETCH(QStringList, enabled);
        Fixture f(schools);
        // Tags are set before show() so that the button states computed at show take them into
        // account.
        for (const QString& name : deniedTags)
            setRightsTag(f.button(name.toLatin1().constData()), 0);
        f.show();
        QCOMPARE(f.enabledButtons(), enabled);
        // Skipped when New is denied. Otherwise New leaves only Save and Cancel enabled, and
        // Cancel returns to the browsing set.
        if (!deniedTags.contains(QStringLiteral("BtnNew"))) {
            f.click("BtnNew");
            QCOMPARE(f.enabledButtons(), (QStringList{"BtnSave", "BtnCancel"}));
            f.click("BtnCancel");
            QCOMPARE(f.enabledButtons(), enabled);
        }
    }

    // In the SubTable variant, zeroed tags still leave New, Edit and Delete enabled. Print and
    // Export are hidden but still report enabled, and typing alone moves the record into Editing.
    void subTableIgnoresTagsAndHasNoPrintOrExport()
    {
        Fixture f({QStringLiteral("一中")}, TFrmMaintenance::Variant::SubTable);
        for (const char* name : {"BtnNew", "BtnEdit", "BtnDelete"})
            setRightsTag(f.button(name), 0);
        f.show();
        QVERIFY(!f.button("BtnPrint")->isVisible());
        QVERIFY(!f.button("BtnExport")->isVisible());
        QCOMPARE(f.enabledButtons(), (QStringList{"BtnNew", "BtnEdit", "BtnDelete", "BtnPrint", "BtnExport"}));
        // Moves the cursor to the end so the typed character is appended to the existing name.
        f.edit("EditName")->end(false);
        type(f.edit("EditName"), QStringLiteral("x"));
        QCOMPARE(f.window->recordSet().state(), RecordSet::State::Editing);
    }

    void typingWithoutTheEditRightIsUndone_data()
    {
        // 1 grants the edit right and 0 denies it.
        QTest::addColumn<int>("editTag");
        QTest::newRow("edit right") << 1;
        QTest::newRow("no edit right") << 0;
    }
    void typingWithoutTheEditRightIsUndone()
    {
        QFETCH(int, editTag);
        Fixture f({QStringLiteral("一中")});
        setRightsTag(f.button("BtnEdit"), editTag);
        f.show();
        QLineEdit* name = f.edit("EditName");
        QCOMPARE(name->text(), QStringLiteral("一中"));
        name->end(false);
        type(name, QStringLiteral("x"));
        if (editTag == 1) {
            QCOMPARE(name->text(), QStringLiteral("一中x"));
            QCOMPARE(f.window->recordSet().state(), RecordSet::State::Editing);
            f.click("BtnSave");
        } else {
            // Without the right, the keystroke is undone: the text stays "一中", the record stays
            // Browsing, Save stays disabled and the database keeps the old name. In both cases no
            // message is shown.
            QCOMPARE(name->text(), QStringLiteral("一中"));
            QCOMPARE(f.window->recordSet().state(), RecordSet::State::Browsing);
            QVERIFY(!f.button("BtnSave")->isEnabled());
        }
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT Name FROM School")).toString(),
                 editTag == 1 ? QStringLiteral("一中x") : QStringLiteral("一中"));
        QVERIFY(f.prompter.shown.isEmpty());
    }

    void newRowIsSavedWithItsKeyAndDefaults()
    {
        Fixture f({QStringLiteral("一中")});
        f.show();
        // The footer holds a caption cell and the row count; it goes from 1 to 2 after the save.
        QCOMPARE(f.window->grid()->footerCells(), (QStringList{"记录数：", "1"}));
        f.click("BtnNew");
        QCOMPARE(QApplication::focusWidget(), f.edit("EditName"));
        QVERIFY(f.edit("EditName")->text().isEmpty());
        // The apostrophe and semicolon check that the name is stored exactly as typed.
        type(f.edit("EditName"), QStringLiteral("O'Neil; 二中"));
        f.click("BtnSave");
        QVERIFY(f.prompter.shown.isEmpty());
        // Key 2 follows the single seeded row, and SchoolNO comes from newRowDefaults.
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT SchoolNO FROM School WHERE SchoolID=2")).toString(),
                 QStringLiteral("新"));
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT Name FROM School WHERE SchoolID=2")).toString(),
                 QStringLiteral("O'Neil; 二中"));
        QCOMPARE(f.window->grid()->footerCells(), (QStringList{"记录数：", "2"}));
        QCOMPARE(f.enabledButtons(),
                 (QStringList{"BtnNew", "BtnEdit", "BtnDelete", "BtnPrint", "BtnExport"}));
    }

    void blankRequiredFieldIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        // Both an empty name and a name of only blanks count as missing.
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
    }
    void blankRequiredFieldIsRefused()
    {
        QFETCH(QString, typed);
        Fixture f;
        f.show();
        f.click("BtnNew");
        type(f.edit("EditName"), typed);
        type(f.edit("EditShortName"), QStringLiteral("简"));
        f.click("BtnSave");
        // Exactly one message is shown. Nothing is stored, the row stays Inserting, the other
        // field keeps its text, and the key counter is still 1, so a refused save uses up no key.
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].text, QStringLiteral("标有红色星号的项目必填，谢谢合作！"));
        QCOMPARE(f.prompter.shown[0].caption, QStringLiteral("提示"));
        QCOMPARE(f.schools(), 0);
        QCOMPARE(f.window->recordSet().state(), RecordSet::State::Inserting);
        QCOMPARE(f.edit("EditShortName")->text(), QStringLiteral("简"));
        QCOMPARE(Ids::peekNext(*f.db, QLatin1Char('D')), 1);
    }

    // Columns open wide enough for their caption and content; a width the
    // operator saved wins.
    void columnsFitCaptionAndContentUnlessSaved()
    {
        const QString name = QStringLiteral("第一实验中学附属小学分校");
        // Removes any width saved by earlier runs so that the first fixture starts from computed
        // widths.
        QSettings(dataFile(QStringLiteral("Velmora.ini")), QSettings::IniFormat).remove(QStringLiteral("FrmTestSchool"));
        {
            Fixture f({name});
            f.show();
            DataGrid* grid = f.window->grid();
            // Column 1 must be at least as wide as the long name in the grid's font, and column 2
            // at least as wide as its header's size hint.
            QVERIFY(grid->columnWidth(1) >= grid->fontMetrics().horizontalAdvance(name));
            QVERIFY(grid->columnWidth(2) >= grid->horizontalHeader()->sectionSizeHint(2));
            grid->setColumnWidth(1, 60);
            // Closing saves the 60-pixel width. The braces destroy this fixture before the second
            // one reads the layout back.
            f.window->close();
        }
        Fixture again({name});
        again.show();
        QCOMPARE(again.window->grid()->columnWidth(1), 60);
    }

    // Closing with a typed, unsaved row asks first, whichever way it closes.
    void closingWithATypedRowAsks_data()
    {
        using A = Prompter::Answer;
        // Columns: the scripted answer, the way the window is closed, the name expected in the
        // database, and whether the window stays open.
        QTest::addColumn<A>("answer");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("open");
        // Typing "改" after BtnEdit and answering Yes stores "改一中". No and Cancel both leave "一中".
        QTest::newRow("yes saves") << A::Yes << "BtnExit" << "改一中" << false;
        QTest::newRow("no drops") << A::No << "title bar" << "一中" << false;
        QTest::newRow("cancel stays") << A::Cancel << "Esc" << "一中" << true;
    }
    void closingWithATypedRowAsks()
    {
        QFETCH(Prompter::Answer, answer);
        QFETCH(QString, close);
        QFETCH(QString, stored);
        QFETCH(bool, open);
        Fixture f({QStringLiteral("一中")});
        f.show();
        f.click("BtnEdit");
        type(f.edit("EditName"), QStringLiteral("改"));
        // Scripted before closing, so the save question receives this answer.
        f.prompter.threeWayAnswers = {answer};
        // The three close paths are BtnExit, the Escape key and close(), which stands for the
        // title bar. Each must raise the same single question.
        if (close == QLatin1String("BtnExit"))
            f.click("BtnExit");
        else if (close == QLatin1String("Esc"))
            QTest::keyClick(f.window.get(), Qt::Key_Escape);
        else
            f.window->close();
        QCOMPARE(f.prompter.texts(), QStringList{"数据已修改，是否保存？"});
        QCOMPARE(f.window->isVisible(), open);
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT Name FROM School")).toString(), stored);
        // Only Cancel keeps the window visible and the record in editing.
        QCOMPARE(f.window->recordSet().isEditing(), open);
    }

    // A save refused by its checks keeps the window open with the row.
    void closingWithARefusedSaveStaysOpen()
    {
        // Only the short name is filled, so the required Name is blank.
        Fixture f;
        f.show();
        f.click("BtnNew");
        type(f.edit("EditShortName"), QStringLiteral("简"));
        f.click("BtnExit");
        // The save question is followed by the required-field refusal. The window then stays open
        // and keeps the typed short name.
        QCOMPARE(f.prompter.texts(), (QStringList{"数据已修改，是否保存？", "标有红色星号的项目必填，谢谢合作！"}));
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.edit("EditShortName")->text(), QStringLiteral("简"));
    }

    // The seeded school already holds key 1, so handing out 1 again makes the database reject the
    // insert.
    void serverRejectionKeepsTheRowPending()
    {
        Fixture f({QStringLiteral("一中")});
        Ids::setNext(*f.db, QLatin1Char('D'), 1); // hands out a key already taken
        f.show();
        f.click("BtnNew");
        type(f.edit("EditName"), QStringLiteral("二中"));
        f.click("BtnSave");
        // The rejection shows one warning whose text begins with the database-error prefix. No row
        // is added, the counter stays at 1, the row stays Inserting with its text, and only Save
        // and Cancel remain enabled.
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].kind, QStringLiteral("warning"));
        QVERIFY(f.prompter.shown[0].text.startsWith(QStringLiteral("数据库执行出错：")));
        QCOMPARE(f.schools(), 1);
        QCOMPARE(Ids::peekNext(*f.db, QLatin1Char('D')), 1);
        QCOMPARE(f.window->recordSet().state(), RecordSet::State::Inserting);
        QCOMPARE(f.edit("EditName")->text(), QStringLiteral("二中"));
        QCOMPARE(f.enabledButtons(), (QStringList{"BtnSave", "BtnCancel"}));

        // After moving the counter to 7, the same pending row saves as SchoolID 7, and the message
        // count stays at 1.
        Ids::setNext(*f.db, QLatin1Char('D'), 7);
        f.click("BtnSave");
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT Name FROM School WHERE SchoolID=7")).toString(),
                 QStringLiteral("二中"));
    }

    void deleteAsksThenDeletesAndShowsTheList_data()
    {
        QTest::addColumn<bool>("byCommand");
        QTest::addColumn<bool>("inMeet");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("asked");
        // In the last row the school takes part in a meet. The units command then shows its
        // refusal instead of the confirmation, and the scripted answer is never used.
        const QString confirm = QStringLiteral("确认删除吗?");
        const QString refused = QStringLiteral("该学校已经参加过相关的运动会，为使得信息完整，不允许删除");
        QTest::newRow("plain list, yes") << false << false << true << confirm;
        QTest::newRow("plain list, no") << false << false << false << confirm;
        QTest::newRow("core command, yes") << true << false << true << confirm;
        QTest::newRow("core command, no") << true << false << false << confirm;
        QTest::newRow("core command refuses before asking") << true << true << true << refused;
    }
    void deleteAsksThenDeletesAndShowsTheList()
    {
        QFETCH(bool, byCommand);
        QFETCH(bool, inMeet);
        QFETCH(bool, answer);
        QFETCH(QString, asked);
        Fixture f({QStringLiteral("一中"), QStringLiteral("二中")});
        f.window->deleteByCommand = byCommand;
        // Links school 1 to a meet through the builder, which the units command refuses to delete.
        if (inMeet)
            f.build.join(1, 1);
        f.show();
        // One confirmation answer is queued for the delete prompt.
        f.prompter.confirmAnswers = {answer};
        f.click("BtnDelete");
        QCOMPARE(f.prompter.texts(), QStringList{asked});
        QCOMPARE(f.prompter.shown[0].caption, QStringLiteral("提示"));
        // A refused delete removes nothing even when the answer is yes. For example, inMeet with
        // answer true leaves 2 rows.
        answer = answer && !inMeet;
        const int left = answer ? 1 : 2;
        QCOMPARE(f.schools(), left);
        QCOMPARE(f.gridNames().size(), left);
        QCOMPARE(f.window->grid()->footerCells().last(), QString::number(left));
        // After the first school is deleted, the next row becomes current, so the Name field shows
        // "二中".
        QCOMPARE(f.edit("EditName")->text(), answer ? QStringLiteral("二中") : QStringLiteral("一中"));
    }

    void searchThenRefreshRestoresTheFullList()
    {
        Fixture f({QStringLiteral("一中"), QStringLiteral("二中"), QStringLiteral("三中")});
        f.show();
        // Answered before the click, because the click blocks in the builder's modal loop until
        // the timer answers it.
        answerQueryBuilder(QStringLiteral("Name='二中'"));
        f.click("BtnQuery");
        QCOMPARE(f.gridNames(), QStringList{QStringLiteral("二中")});
        QCOMPARE(f.window->grid()->footerCells().last(), QStringLiteral("1"));
        // Cancelling a second query keeps the one-row result. Only BtnRefresh brings back all
        // three rows.
        answerQueryBuilder(QString());
        f.click("BtnQuery");
        QCOMPARE(f.gridNames(), QStringList{QStringLiteral("二中")});
        f.click("BtnRefresh");
        QCOMPARE(f.gridNames().size(), 3);
        QCOMPARE(f.window->grid()->footerCells().last(), QStringLiteral("3"));
    }

    void titleClicksSortTheGrid()
    {
        Fixture f({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")});
        f.show();
        QHeaderView* header = f.window->grid()->horizontalHeader();
        const auto clickTitle = [&](int column) {
            // Clicks 5 pixels into the section at the header's viewport position. The first click
            // on Name sorts ascending and the second descending.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, 5));
        };
        clickTitle(1);
        QCOMPARE(f.gridNames(), (QStringList{"a", "b", "c"}));
        clickTitle(1);
        QCOMPARE(f.gridNames(), (QStringList{"c", "b", "a"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        // The Name field follows the first row after sorting, "c", not the row that was current
        // before.
        QCOMPARE(f.edit("EditName")->text(), QStringLiteral("c"));
    }

    void localFilterHoldsThroughSortAndRefresh()
    {
        Fixture f({QStringLiteral("东城二中"), QStringLiteral("西城中学"), QStringLiteral("东城一中")});
        // Keeps only names that begin with "东城", which leaves two of the three schools.
        f.window->filter = {{.field = "Name", .value = "东城", .prefix = true}};
        f.show();
        QCOMPARE(f.gridNames(), (QStringList{"东城二中", "东城一中"}));
        // Sorts the two filtered rows by Name ascending without bringing back the third school.
        f.window->DBGridEh1TitleClick(QStringLiteral("Name"));
        QCOMPARE(f.gridNames(), (QStringList{"东城一中", "东城二中"}));
        // Refresh returns to the query's order with the filter still in force, and the footer
        // counts 2.
        f.click("BtnRefresh");
        QCOMPARE(f.gridNames(), (QStringList{"东城二中", "东城一中"}));
        QCOMPARE(f.window->grid()->footerCells().last(), QStringLiteral("2"));
    }

    void theGridFindsText()
    {
        Fixture f({QStringLiteral("东城一中"), QStringLiteral("西城中学"), QStringLiteral("东城二中")});
        f.show();
        DataGrid* grid = f.window->grid();
        const auto at = [grid] {
            return std::pair{grid->currentIndex().row(), grid->currentIndex().column()};
        };
        // The search starts after the current cell, row 0 in the Name column.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        // Finds row 2, moves the current cell there, and the Name field follows it.
        QVERIFY(grid->findNext(QStringLiteral("东城")));
        QCOMPARE(at(), (std::pair{2, 1}));
        QCOMPARE(f.edit("EditName")->text(), QStringLiteral("东城二中"));
        // The next search wraps round to row 0.
        QVERIFY(grid->findNext(QStringLiteral("东城")));
        QCOMPARE(at(), (std::pair{0, 1}));
        // A miss returns false and leaves the current cell where it was.
        QVERIFY(!grid->findNext(QStringLiteral("南城")));
        QCOMPARE(at(), (std::pair{0, 1}));
    }

    void selectionGridTicksAndFilters()
    {
        Fixture f({QStringLiteral("东城一中"), QStringLiteral("西城中学"), QStringLiteral("东城二中")});
        // A standalone record set and selection grid on the same database, with no maintenance
        // window.
        RecordSet set(*f.db, {});
        set.setBaseSql(QStringLiteral("SELECT * FROM School"));
        SelectionGrid grid;
        grid.setRecordSet(&set, {{QStringLiteral("Name"), QStringLiteral("单位名称")}});
        set.open();
        QCheckBox all;
        bindSelectAll(&all, &grid);
        QComboBox name;
        fillChoices(&name, {QStringLiteral("东城"), QStringLiteral("西城")});
        // The SchoolID not-equal-to-minus-one term is combined with the choice bound to Name by
        // add().
        SelectionFilters filters(
            &set, {{.field = "SchoolID", .compare = FilterTerm::Compare::NotEqual, .value = -1}});
        filters.add(&name, QStringLiteral("Name"));

        // Index 1 leaves the two rows whose names start with "东城". Index 0 later shows all three
        // rows.
        name.setCurrentIndex(1);
        QCOMPARE(set.rowCount(), 2);
        all.setChecked(true);
        QCOMPARE(all.text(), QStringLiteral("全不选"));
        QCOMPARE(grid.tickedRows(), (QList<int>{0, 1}));
        name.setCurrentIndex(0);
        // Ticks stay with their records: the two ticked rows become rows 0 and 2 once all three
        // are shown.
        QCOMPARE(grid.tickedRows(), (QList<int>{0, 2}));
        QCOMPARE(grid.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(grid.model()->setData(grid.model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(grid.tickedRows(), (QList<int>{0, 1, 2}));
        all.setChecked(false);
        QCOMPARE(all.text(), QStringLiteral("全选"));
        QVERIFY(grid.tickedRows().isEmpty());
        // Ticking only marks rows in the grid; all three schools remain in the database.
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM School")).toInt(), 3);
    }

    void gridKeyRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Digits and the marks : . ' are kept; letters, commas, hyphens and spaces are dropped.
        QTest::newRow("mark characters") << QStringLiteral("12:34.56'") << QStringLiteral("12:34.56'");
        QTest::newRow("letters and signs dropped") << QStringLiteral("1a,2-b 3")
                                                   << QStringLiteral("123");
    }
    void gridKeyRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Fixture f({QStringLiteral("一中")});
        f.show();
        DataGrid* grid = f.window->grid();
        // In-grid editing is switched on and the key filter installed before the editor opens on
        // column 2, ShortName.
        grid->setInGridEditing(true);
        GridKeyFilter::install(grid);
        grid->setCurrentIndex(grid->model()->index(0, 2));
        grid->edit(grid->currentIndex());
        auto* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        qobject_cast<QLineEdit*>(editor)->clear();
        type(editor, typed);
        QCOMPARE(qobject_cast<QLineEdit*>(editor)->text(), kept);
        QTest::keyClick(editor, Qt::Key_Backspace);
        // Backspace still removes one character through the filter, as chopped(1) shows.
        QCOMPARE(qobject_cast<QLineEdit*>(editor)->text(), kept.chopped(1));
    }

    void layoutIsSavedOnClose()
    {
        Fixture f({QStringLiteral("一中")});
        f.show();
        // BtnExit must save this width so that a new window of the same layout group opens with
        // 177.
        f.window->grid()->setColumnWidth(1, 177);
        f.click("BtnExit");
        QVERIFY(!f.window->isVisible());
        Fixture again({QStringLiteral("一中")});
        again.show();
        QCOMPARE(again.window->grid()->columnWidth(1), 177);
    }
};

QTEST_MAIN(TestMaintenanceWindow)
#include "tst_maintenance_window.moc"
