// The event dictionary, its selection window, the combined-event components
// window and the scoring-standard window, offscreen.
#include "core/data/Ids.h"
#include "core/session/SessionContext.h"
#include "support/MeetBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/grid/DataGrid.h"
#include "ui/reference/UnitAlmightiness.h"
#include "ui/reference/UnitPlayItemKey.h"
#include "ui/reference/UnitSelectTrackFieldDic.h"
#include "ui/reference/UnitTrackFieldDic.h"
#include "ui/shared/WindowContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// The required-field message that TFrmTrackFieldDic shows, compared in saveWithoutNameIsRefused.
const QString kRequired = QStringLiteral("标有红色星号的项目必填，谢谢合作！");

// Members are initialised in declaration order. db comes first because build and window hold
// references to it, and window also refers to session and prompter declared before it.
struct Context {
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};
    SessionContext session;
    test::ScriptedPrompter prompter;
    WindowContext window{*db, session, prompter};

    // Seeds one dictionary event. Only the unit "米" marks a larger result as better. Every event
    // gets record "12.34" and the same mask string. The key counter is resynchronised after each
    // insert.
    void addEvent(int id, const QString& name, const QString& unit, bool combined = false,
                  const QString& kind = QStringLiteral("径赛"), const QString& group = QString(),
                  const QString& sex = QStringLiteral("男子"))
    {
        build.dictionaryEvent({.id = id,
                               .kind = kind,
                               .ageGroup = group,
                               .item = name,
                               .sex = sex,
                               .combined = combined,
                               .recordUnit = unit,
                               .largerIsBetter = unit == QStringLiteral("米"),
                               .record = QStringLiteral("12.34"),
                               .mask = QStringLiteral("!90.00;1;_")});
        Ids::resynchronise(*db);
    }
    int count(const QString& table)
    {
        return db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
};

std::unique_ptr<QDialog> makeWindow(const QString& name, Context& c)
{
    // Maps a class name to a fresh window. TFrmAlmightiness first seeds combined event 7 because
    // it opens on that id. TFrmPlayItemKey takes no context, and any other name gives the
    // selection window.
    if (name == QLatin1String("TFrmTrackFieldDic"))
        return std::make_unique<TFrmTrackFieldDic>(c.window);
    if (name == QLatin1String("TFrmAlmightiness")) {
        c.addEvent(7, QStringLiteral("女子七项全能"), QStringLiteral("(分数)"), true);
        return std::make_unique<TFrmAlmightiness>(c.window, 7);
    }
    if (name == QLatin1String("TFrmPlayItemKey"))
        return std::make_unique<TFrmPlayItemKey>();
    return std::make_unique<TFrmSelectTrackFieldDic>(c.window);
}

void showWindow(QWidget* w)
{
    w->show();
    // Waits only for exposure; these tests do not depend on the window being active.
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

QStringList labelTexts(QWidget* panel)
{
    QStringList texts;
    // Only direct children of the panel are read. Labels whose text is a lone "*" are skipped so
    // the expected lists hold just the field captions.
    for (QLabel* l : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->text() != QLatin1String("*"))
            texts << l->text();
    return texts;
}

QStringList columnTitles(QAbstractItemView* grid)
{
    QStringList titles;
    QAbstractItemModel* m = grid->model();
    for (int c = 0; c < m->columnCount(); ++c)
        titles << m->headerData(c, Qt::Horizontal).toString();
    return titles;
}

QStringList items(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

void click(QWidget* window, const char* name)
{
    // Searches any button type by object name. A missing or disabled button fails with its name,
    // and the helper returns without clicking.
    auto* b = window->findChild<QAbstractButton*>(QLatin1String(name));
    QVERIFY2(b && b->isEnabled(), name);
    b->click();
}

// Runs check on the next modal window that opens, then closes it.
void onNextModal(const std::function<void(QDialog*)>& check)
{
    // The zero-delay timer runs inside the modal loop of the dialog that the next click opens.
    // reject() then ends that loop so the click returns.
    QTimer::singleShot(0, [check] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(modal);
        check(modal);
        modal->reject();
    });
}

void typeText(QLineEdit* edit, const QString& text)
{
    // Clears the old content, then moves the cursor to the start so a masked edit fills from its
    // first position.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    edit->home(false);
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestDictionaryWindows : public QObject {
    Q_OBJECT
private slots:
    void captionsAreExact_data()
    {
        // An empty control name stands for the window's own title.
        test::captionRows({
            {"TFrmTrackFieldDic", "", "竞赛项目及最高纪录"},
            {"TFrmTrackFieldDic", "RadioAsc", "从小到大排序"},
            {"TFrmTrackFieldDic", "RadioDesc", "从大到小排序"},
            {"TFrmAlmightiness", "", "全能分项设置"},
            {"TFrmPlayItemKey", "", "全能评分标准"},
            {"TFrmPlayItemKey", "Label1", "评分标准："},
            {"TFrmPlayItemKey", "BtnOK", "确定"},
            {"TFrmPlayItemKey", "BtnCancel", "取消"},
            {"TFrmSelectTrackFieldDic", "", "项目设置"},
            {"TFrmSelectTrackFieldDic", "BtnRefresh", "刷新"},
            {"TFrmSelectTrackFieldDic", "BtnSelect", "选中"},
            {"TFrmSelectTrackFieldDic", "BtnCancel", "取消"},
        });
    }
    void captionsAreExact()
    {
        Context c;
        // The factory builds each row's window from the shared context.
        test::compareCaption([&](const QString& window) { return makeWindow(window, c); });
    }

    void dictionaryWindowTexts()
    {
        Context c;
        TFrmTrackFieldDic w(c.window);
        // Labels are read before the window is shown.
        QCOMPARE(labelTexts(w.findChild<QWidget*>(QStringLiteral("Panel1"))),
                 (QStringList{"类    别：", "组    别：", "项目名称：", "性    别：", "团    体：",
                              "全    能：", "成绩单位：", "大会纪录：", "所属单位：", "保持者：",
                              "纪录时间：", "备注："}));
        // All three drop-downs are fixed lists, as the following loop checks.
        QCOMPARE(items(control<QComboBox>(&w, "CmbKind")), (QStringList{"径赛", "田赛", "游泳"}));
        QCOMPARE(items(control<QComboBox>(&w, "CmbSex")), (QStringList{"男子", "女子", "混合"}));
        QCOMPARE(items(control<QComboBox>(&w, "CmbRecordUnit")),
                 (QStringList{"米", "(分数)", "秒.毫秒", "分:秒.毫秒", "小时:分:秒.毫秒"}));
        for (QComboBox* box : {control<QComboBox>(&w, "CmbKind"), control<QComboBox>(&w, "CmbSex"), control<QComboBox>(&w, "CmbRecordUnit")})
            QVERIFY(!box->isEditable());
        showWindow(&w);
        QCOMPARE(columnTitles(w.grid()),
                 (QStringList{"类别", "组别", "项目名称", "团体", "全能", "性别", "成绩单位", "记录",
                              "记录保持者所属单位", "记录保持者", "创记录时间", "备注"}));
        // An empty list leaves both order buttons clear.
        QVERIFY(!control<QRadioButton>(&w, "RadioAsc")->isChecked());
        QVERIFY(!control<QRadioButton>(&w, "RadioDesc")->isChecked());
    }

    void unitDropDownSwitchesMaskRecordAndDirection()
    {
        Context c;
        TFrmTrackFieldDic w(c.window);
        showWindow(&w);
        click(&w, "BtnNew");
        // A new row defaults to "米", which gives mask "09.99", shown text "99.99", and the
        // descending button checked. Focus starts in the age-group edit.
        QCOMPARE(control<QComboBox>(&w, "CmbRecordUnit")->currentText(), QStringLiteral("米"));
        QCOMPARE(control<QLineEdit>(&w, "EditNewRecord")->inputMask(), QStringLiteral("09.99"));
        QCOMPARE(control<QLineEdit>(&w, "EditNewRecord")->displayText(), QStringLiteral("99.99"));
        QVERIFY(control<QRadioButton>(&w, "RadioDesc")->isChecked());
        QVERIFY(!control<QRadioButton>(&w, "RadioAsc")->isChecked());
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(&w, "EditAgeGroup"));

        // Index 3 ("分:秒.毫秒") changes the mask to "09:99.99" and switches the order to ascending.
        control<QComboBox>(&w, "CmbRecordUnit")->setCurrentIndex(3);
        QCOMPARE(control<QLineEdit>(&w, "EditNewRecord")->inputMask(), QStringLiteral("09:99.99"));
        QCOMPARE(control<QLineEdit>(&w, "EditNewRecord")->displayText(), QStringLiteral("00:00.00"));
        QVERIFY(control<QRadioButton>(&w, "RadioAsc")->isChecked());
        QVERIFY(!control<QRadioButton>(&w, "RadioDesc")->isChecked());

        control<QComboBox>(&w, "CmbRecordUnit")->setCurrentIndex(2);
        // With index 2 ("秒.毫秒"), typing " 987" fills the mask as " 9.87".
        typeText(control<QLineEdit>(&w, "EditNewRecord"), QStringLiteral(" 987"));
        QCOMPARE(control<QLineEdit>(&w, "EditNewRecord")->displayText(), QStringLiteral(" 9.87"));
        typeText(control<QLineEdit>(&w, "EditPlayItem"), QStringLiteral("100米"));
        control<QComboBox>(&w, "CmbKind")->setCurrentIndex(0);
        control<QComboBox>(&w, "CmbSex")->setCurrentIndex(1);
        click(&w, "BtnSave");
        QVERIFY(c.prompter.shown.isEmpty());

        const Row r = c.db->first(QStringLiteral("SELECT * FROM SetItems"));
        QCOMPARE(r.text(QStringLiteral("PlayItem")), QStringLiteral("100米"));
        QCOMPARE(r.text(QStringLiteral("RecordUnit")), QStringLiteral("秒.毫秒"));
        QCOMPARE(r.text(QStringLiteral("NewRecord")), QStringLiteral(" 9.87"));
        // The unit chosen last gives OrderType false. MaskString and DefaultValue are stored as
        // these values, not as the widget's input mask.
        QCOMPARE(r.toBool(QStringLiteral("OrderType")), false);
        QCOMPARE(r.text(QStringLiteral("MaskString")), QStringLiteral("!90.00;1;_"));
        QCOMPARE(r.text(QStringLiteral("DefaultValue")), QStringLiteral("99.99"));
        QCOMPARE(r.text(QStringLiteral("Kind")), QStringLiteral("径赛"));
        QCOMPARE(r.text(QStringLiteral("Sex")), QStringLiteral("女子"));
        QCOMPARE(control<QLineEdit>(&w, "EditNewRecord")->displayText(), QStringLiteral(" 9.87"));
    }

    void editingChangesMaskAndDirectionButNotTheRecord()
    {
        Context c;
        c.addEvent(1, QStringLiteral("跳远"), QStringLiteral("米"));
        TFrmTrackFieldDic w(c.window);
        showWindow(&w);
        QVERIFY(control<QRadioButton>(&w, "RadioDesc")->isChecked());
        click(&w, "BtnEdit");
        // Index 4 changes the mask and the order direction while editing.
        control<QComboBox>(&w, "CmbRecordUnit")->setCurrentIndex(4);
        QCOMPARE(control<QLineEdit>(&w, "EditNewRecord")->inputMask(), QStringLiteral("09:99:99.99"));
        QVERIFY(control<QRadioButton>(&w, "RadioAsc")->isChecked());
        click(&w, "BtnSave");
        const Row r = c.db->first(QStringLiteral("SELECT * FROM SetItems"));
        // The saved record keeps "12.34" while the unit and OrderType take the new values.
        QCOMPARE(r.text(QStringLiteral("NewRecord")), QStringLiteral("12.34"));
        QCOMPARE(r.text(QStringLiteral("RecordUnit")), QStringLiteral("小时:分:秒.毫秒"));
        QCOMPARE(r.toBool(QStringLiteral("OrderType")), false);
    }

    void saveWithoutNameIsRefused()
    {
        Context c;
        TFrmTrackFieldDic w(c.window);
        showWindow(&w);
        click(&w, "BtnNew");
        click(&w, "BtnSave");
        QCOMPARE(c.prompter.shown.size(), 1);
        QCOMPARE(c.prompter.shown[0].text, kRequired);
        QCOMPARE(c.prompter.shown[0].caption, QStringLiteral("提示"));
        // Save stays enabled after the refusal, so the row can still be completed.
        QVERIFY(w.findChild<QToolButton*>(QStringLiteral("BtnSave"))->isEnabled());
        QCOMPARE(c.count(QStringLiteral("SetItems")), 0);
    }

    void incompleteRecordIsRefused()
    {
        Context c;
        TFrmTrackFieldDic w(c.window);
        showWindow(&w);
        click(&w, "BtnNew");
        typeText(control<QLineEdit>(&w, "EditPlayItem"), QStringLiteral("跳高"));
        // "2" fills only part of the mask, so one message is shown and nothing is stored.
        typeText(control<QLineEdit>(&w, "EditNewRecord"), QStringLiteral("2"));
        click(&w, "BtnSave");
        QCOMPARE(c.prompter.shown.size(), 1);
        QCOMPARE(c.count(QStringLiteral("SetItems")), 0);
        // " 215" fills the mask and saves as " 2.15".
        typeText(control<QLineEdit>(&w, "EditNewRecord"), QStringLiteral(" 215"));
        click(&w, "BtnSave");
        QCOMPARE(c.db->scalar(QStringLiteral("SELECT NewRecord FROM SetItems")).toString(),
                 QStringLiteral(" 2.15"));
    }

    void savingACombinedEventOpensItsComponents()
    {
        Context c;
        c.addEvent(1, QStringLiteral("100米"), QStringLiteral("秒.毫秒"));
        TFrmTrackFieldDic w(c.window);
        showWindow(&w);

        // An ordinary event opens nothing.
        click(&w, "BtnEdit");
        typeText(control<QLineEdit>(&w, "EditRemark"), QStringLiteral("预赛"));
        click(&w, "BtnSave");
        // Saving an event that is not combined opens no modal window.
        QVERIFY(!QApplication::activeModalWidget());

        click(&w, "BtnNew");
        typeText(control<QLineEdit>(&w, "EditPlayItem"), QStringLiteral("男子十项全能"));
        // Index 1 is "(分数)". With the combined box ticked, the save opens the components window.
        control<QComboBox>(&w, "CmbRecordUnit")->setCurrentIndex(1);
        control<QCheckBox>(&w, "ChkIsAlmightiness")->setChecked(true);
        // -1 makes the comparison fail if no modal window ever opens.
        int opened = -1;
        QString caption;
        onNextModal([&](QDialog* modal) {
            auto* components = qobject_cast<TFrmAlmightiness*>(modal);
            QVERIFY(components);
            opened = components->setItemsId();
            caption = components->windowTitle();
        });
        click(&w, "BtnSave");
        const int saved = c.db->scalar(QStringLiteral("SELECT SetItemsID FROM SetItems WHERE "
                                                      "IsAlmightiness=1"))
                              .toInt();
        // The components window must open on the id that was just saved.
        QCOMPARE(opened, saved);
        QCOMPARE(caption, QStringLiteral("全能分项设置"));

        // A double-click on it opens the same window again.
        opened = -1;
        onNextModal([&](QDialog* modal) {
            opened = qobject_cast<TFrmAlmightiness*>(modal)->setItemsId();
        });
        // Calls the double-click handler directly on the selected combined event.
        w.DBGridEh1DblClick();
        QCOMPARE(opened, saved);
    }

    void deleteTakesTheComponents()
    {
        Context c;
        c.addEvent(1, QStringLiteral("男子十项全能"), QStringLiteral("(分数)"), true);
        c.db->exec(QStringLiteral("INSERT INTO SetAlmightinessItems(SetAlmightinessItemsID,"
                                  "SetItemsID,PlayItem) VALUES(1,1,'男子100米')"));
        TFrmTrackFieldDic w(c.window);
        showWindow(&w);
        // The first delete is declined and leaves the event in place.
        c.prompter.confirmAnswers = {false};
        click(&w, "BtnDelete");
        QCOMPARE(c.prompter.lastText(), QStringLiteral("确认删除吗?"));
        QCOMPARE(c.count(QStringLiteral("SetItems")), 1);
        // The second delete has no scripted answer left and is expected to remove the event
        // together with its component row.
        click(&w, "BtnDelete");
        QCOMPARE(c.count(QStringLiteral("SetItems")), 0);
        QCOMPARE(c.count(QStringLiteral("SetAlmightinessItems")), 0);
    }

    void componentsWindowTexts()
    {
        Context c;
        c.addEvent(7, QStringLiteral("女子七项全能"), QStringLiteral("(分数)"), true);
        TFrmAlmightiness w(c.window, 7);
        QCOMPARE(labelTexts(w.findChild<QWidget*>(QStringLiteral("Panel1"))),
                 (QStringList{"项目名称：", "成绩单位：", "分项次序："}));
        // The name list has 27 entries, with "女子800米" at index 17. It is editable so names outside
        // the list can be typed.
        QCOMPARE(items(control<QComboBox>(&w, "CmbPlayItem")).size(), 27);
        QCOMPARE(items(control<QComboBox>(&w, "CmbPlayItem"))[17], QStringLiteral("女子800米"));
        QVERIFY(control<QComboBox>(&w, "CmbPlayItem")->isEditable());
        QCOMPARE(items(control<QComboBox>(&w, "CmbRecordUnit")), (QStringList{"米", "秒.毫秒", "分:秒.毫秒"}));
        QVERIFY(!control<QComboBox>(&w, "CmbRecordUnit")->isEditable());
        QCOMPARE(items(control<QComboBox>(&w, "CmbOrderIndex")),
                 (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QVERIFY(!control<QComboBox>(&w, "CmbOrderIndex")->isEditable());
        showWindow(&w);
        QCOMPARE(columnTitles(w.grid()), (QStringList{"分项次序", "项目名称", "成绩单位"}));
        for (const char* hidden : {"BtnPrint", "BtnExport"})
            QVERIFY(!w.findChild<QToolButton*>(QLatin1String(hidden))->isVisible());
    }

    void componentWithStandardNameIsSavedAtOnce()
    {
        Context c;
        c.addEvent(7, QStringLiteral("女子七项全能"), QStringLiteral("(分数)"), true);
        TFrmAlmightiness w(c.window, 7);
        showWindow(&w);
        click(&w, "BtnNew");
        // A new component defaults to unit "米" and order "1".
        QCOMPARE(control<QComboBox>(&w, "CmbRecordUnit")->currentText(), QStringLiteral("米"));
        QCOMPARE(control<QComboBox>(&w, "CmbOrderIndex")->currentText(), QStringLiteral("1"));
        control<QComboBox>(&w, "CmbPlayItem")->setCurrentIndex(17);
        control<QComboBox>(&w, "CmbRecordUnit")->setCurrentIndex(2);
        control<QComboBox>(&w, "CmbOrderIndex")->setCurrentIndex(5);
        click(&w, "BtnSave");
        QVERIFY(c.prompter.shown.isEmpty());
        const Row r = c.db->first(QStringLiteral("SELECT * FROM SetAlmightinessItems"));
        QCOMPARE(r.toInt(QStringLiteral("SetItemsID")), 7);
        QCOMPARE(r.text(QStringLiteral("PlayItem")), QStringLiteral("女子800米"));
        // PlayItemKey stores the list index (17), while OrderIndex stores the chosen index plus
        // one (5 gives 6). Kind is stored as "径赛".
        QCOMPARE(r.toInt(QStringLiteral("PlayItemKey")), 17);
        QCOMPARE(r.text(QStringLiteral("Kind")), QStringLiteral("径赛"));
        QCOMPARE(r.text(QStringLiteral("RecordUnit")), QStringLiteral("分:秒.毫秒"));
        QCOMPARE(r.toInt(QStringLiteral("OrderIndex")), 6);
        QCOMPARE(w.grid()->footerCells(), (QStringList{"记录数：", "1"}));
    }

    void componentWithOtherNameAsksForTheStandard()
    {
        Context c;
        c.addEvent(7, QStringLiteral("男子五项全能"), QStringLiteral("(分数)"), true);
        TFrmAlmightiness w(c.window, 7);
        showWindow(&w);
        click(&w, "BtnNew");
        // A name outside the list makes the save ask for a scoring standard.
        control<QComboBox>(&w, "CmbPlayItem")->setEditText(QStringLiteral("1000米跑"));

        // Cancelling the standard keeps the row in editing.
        QString caption;
        onNextModal([&](QDialog* modal) { caption = modal->windowTitle(); });
        click(&w, "BtnSave");
        QCOMPARE(caption, QStringLiteral("全能评分标准"));
        QCOMPARE(c.prompter.lastText(),
                 QStringLiteral("非标准田径全能项目，请选择使用标准的项目来作为评分标准。"));
        // Cancelling the standard window stores nothing, and Save stays enabled.
        QCOMPARE(c.count(QStringLiteral("SetAlmightinessItems")), 0);
        QVERIFY(w.findChild<QToolButton*>(QStringLiteral("BtnSave"))->isEnabled());

        QTimer::singleShot(0, [] {
            auto* standard = qobject_cast<TFrmPlayItemKey*>(QApplication::activeModalWidget());
            QVERIFY(standard);
            // Picking "男子1000米" and confirming stores key 4 and keeps the typed name "1000米跑".
            control<QComboBox>(standard, "CmbPlayItemKey")->setCurrentText(QStringLiteral("男子1000米"));
            control<QPushButton>(standard, "BtnOK")->click();
        });
        click(&w, "BtnSave");
        const Row r = c.db->first(QStringLiteral("SELECT * FROM SetAlmightinessItems"));
        QCOMPARE(r.text(QStringLiteral("PlayItem")), QStringLiteral("1000米跑"));
        QCOMPARE(r.toInt(QStringLiteral("PlayItemKey")), 4);
        QCOMPARE(r.text(QStringLiteral("Kind")), QStringLiteral("径赛"));
    }

    void scoringStandardWindow()
    {
        TFrmPlayItemKey w;
        QCOMPARE(control<QComboBox>(&w, "CmbPlayItemKey")->count(), 27);
        // Index 9, set before showing, is reset to index 0 ("男子60米") when the window shows.
        control<QComboBox>(&w, "CmbPlayItemKey")->setCurrentIndex(9);
        showWindow(&w);
        QCOMPARE(w.selectedIndex(), 0);
        QCOMPARE(control<QComboBox>(&w, "CmbPlayItemKey")->currentText(), QStringLiteral("男子60米"));
    }

    void selectionWindowFiltersAndChooses()
    {
        Context c;
        c.addEvent(1, QStringLiteral("甲"), QStringLiteral("米"), false, QStringLiteral("田赛"),
                   QStringLiteral("初中"));
        c.addEvent(2, QStringLiteral("乙"), QStringLiteral("米"), false, QStringLiteral("田赛"),
                   QStringLiteral("初中甲组"), QStringLiteral("女子"));
        c.addEvent(3, QStringLiteral("丙"), QStringLiteral("秒.毫秒"), false, QStringLiteral("径赛"),
                   QStringLiteral("高中"));
        TFrmSelectTrackFieldDic w(c.window);
        showWindow(&w);
        QCOMPARE(columnTitles(control<DataGrid>(&w, "DBGridEh1")),
                 (QStringList{"类别", "组别", "项目名称", "性别", "团体", "全能", "成绩单位", "备注"}));
        // Each drop-down holds a blank entry followed by the distinct values from the seeded
        // events, in ascending order.
        QCOMPARE(items(control<QComboBox>(&w, "CmbKind")), (QStringList{"", "径赛", "田赛"}));
        QCOMPARE(items(control<QComboBox>(&w, "CmbSex")), (QStringList{"", "女子", "男子"}));
        QCOMPARE(items(control<QComboBox>(&w, "CmbAgeGroup")), (QStringList{"", "初中", "初中甲组", "高中"}));
        QCOMPARE(control<DataGrid>(&w, "DBGridEh1")->model()->rowCount(), 3);

        // An age group keeps the groups whose text begins with it.
        control<QComboBox>(&w, "CmbAgeGroup")->setCurrentText(QStringLiteral("初中"));
        // "初中" matches both "初中" and "初中甲组", leaving 2 of the 3 events.
        QCOMPARE(control<DataGrid>(&w, "DBGridEh1")->model()->rowCount(), 2);
        control<DataGrid>(&w, "DBGridEh1")->setCurrentIndex(control<DataGrid>(&w, "DBGridEh1")->model()->index(1, 2));
        w.BtnSelectClick();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Row 1 of the filtered list is event 2, "乙".
        QCOMPARE(w.SetItemsID(), 2);
        QCOMPARE(w.PlayItem(), QStringLiteral("乙"));

        // The filter stays in force at the next showing; refresh removes it.
        showWindow(&w);
        QCOMPARE(control<QComboBox>(&w, "CmbAgeGroup")->currentText(), QString());
        // The age-group box shows blank again, but the filter still holds: 2 rows, with the first
        // event current.
        QCOMPARE(control<DataGrid>(&w, "DBGridEh1")->model()->rowCount(), 2);
        QCOMPARE(w.SetItemsID(), 1);
        w.BtnRefreshClick();
        QCOMPARE(control<DataGrid>(&w, "DBGridEh1")->model()->rowCount(), 3);

        // Cancel gives no choice back.
        control<QComboBox>(&w, "CmbKind")->setCurrentText(QStringLiteral("径赛"));
        // Filtering by kind "径赛" leaves event 3 current. Cancelling still rejects the dialog.
        QCOMPARE(w.SetItemsID(), 3);
        control<QPushButton>(&w, "BtnCancel")->click();
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestDictionaryWindows)
#include "tst_dictionary_windows.moc"
