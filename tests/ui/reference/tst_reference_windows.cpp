// The meets, units and athletes windows and the unit selection, offscreen:
// their texts, the meet filter, the checks and messages, the whole-meet
// delete and the timing-precision button.
#include "core/data/Ids.h"
#include "core/session/SessionContext.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/reference/UnitGame.h"
#include "ui/reference/UnitGameStatusPicture.h"
#include "ui/reference/UnitPlayer.h"
#include "ui/reference/UnitSchool.h"
#include "ui/reference/UnitSelectSchool.h"
#include "ui/shared/WindowContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace velmora;
using velmora::test::control;
using velmora::test::titles;
using velmora::test::whenShown;

namespace {

// Bundles the database, builder and session from the shared window fixture with short helpers, so
// each test starts from its own fresh fixture and seeds only what it needs before building a
// window.
struct Fixture : test::WindowFixture {

    // Literals are converted from UTF-8, so the Chinese text in the SQL reaches the database
    // unchanged; params defaults to none for statements with no placeholders.
    void exec(const char* sql, const Params& params = {}) { db->exec(QString::fromUtf8(sql), params); }
    QVariant scalar(const char* sql, const Params& params = {})
    {
        return db->scalar(QString::fromUtf8(sql), params);
    }
    void unit(int id, const char* number, const char* name, const char* shortName)
    {
        build.unit({.id = id, .number = QString::fromUtf8(number), .name = QString::fromUtf8(name),
                    .shortName = QString::fromUtf8(shortName)});
    }
    // meet is the GameID the athlete is filed under; the athletes window lists only those of the
    // current meet, so the meet decides visibility.
    void athlete(int id, int meet, const char* number, int unit, const char* name, const char* sex)
    {
        build.athlete({.id = id, .meet = meet, .number = QString::fromUtf8(number), .unit = unit,
                       .name = QString::fromUtf8(name), .sex = QString::fromUtf8(sex)});
    }
    // Units 1 一中 and 2 二中; meets 1 and 2 with athletes, entries and a
    // team membership; meet 1 is current.
    void meetsAndAthletes()
    {
        unit(1, "01", "第一中学", "一中");
        unit(2, "02", "第二中学", "二中");
        build.meet({.id = 1, .name = QStringLiteral("春季运动会")});
        // Meet 2 has status 1, which the status tests expect to show as combo index 1 and as the
        // red stop picture; meet 1 keeps the default status 0.
        build.meet({.id = 2, .name = QStringLiteral("秋季运动会"), .status = 1});
        athlete(11, 1, "001", 1, "张三", "男子");
        athlete(12, 1, "002", 2, "李四", "女子");
        athlete(21, 2, "001", 1, "王五", "男子");
        // Only event 101 sets a record unit, and the timing-precision test expects only its mask
        // to change; 102 shares the same two-decimal mask and must stay as it is.
        build.event({.id = 101, .meet = 1, .item = QStringLiteral("100米"), .recordUnit = QStringLiteral("秒.毫秒"),
                     .mask = QStringLiteral("!90.00;1;_")});
        build.event({.id = 102, .meet = 1, .item = QStringLiteral("跳远"), .mask = QStringLiteral("!90.00;1;_")});
        // Entry 201 is a single athlete's entry (player 11). Entry 202 has player -1 and carries
        // the unit's short name, and the member row 301 below puts athlete 11 in it. The rename
        // test relies on the two being treated differently.
        build.entry({.id = 201, .meet = 1, .event = 101, .unit = 1, .player = 11, .name = QStringLiteral("张三")});
        build.entry({.id = 202, .meet = 1, .event = 101, .unit = 1, .player = -1, .name = QStringLiteral("一中")});
        exec("INSERT INTO GameUnitPlayer(GameUnitPlayerID,GameUnitID,PlayerID,PlayerName) "
             "VALUES(301,202,11,'张三')");
        build.join(1, 1);
        // Run after every direct insert, so new keys continue above the rows already present: with
        // athletes 11, 12 and 21, a new athlete is expected to get PlayerID 22.
        Ids::resynchronise(*db);
        // The athletes window filters on CurrentGameID and appends CurrentGameName to its title,
        // giving the caption row "运动员资料@春季运动会".
        session.CurrentGameID = 1;
        session.CurrentGameName = QStringLiteral("春季运动会");
    }
};

// Maps a class name from the caption rows to a new window. The athletes window seeds the meets
// first because its title needs the current meet's name. Any other name falls through to the unit
// selection.
std::unique_ptr<QDialog> makeWindow(const QString& name, Fixture& f)
{
    if (name == QLatin1String("TFrmGame"))
        return std::make_unique<TFrmGame>(f.context);
    if (name == QLatin1String("TFrmSchool"))
        return std::make_unique<TFrmSchool>(f.context);
    if (name == QLatin1String("TFrmPlayer")) {
        f.meetsAndAthletes();
        return std::make_unique<TFrmPlayer>(f.context);
    }
    return std::make_unique<TFrmSelectSchool>(f.context);
}

// Waits until the window is active, so focus checks and key events reach its widgets. QVERIFY here
// returns only from this helper, so the calling test carries on after recording the failure.
template <typename Window>
void show(Window& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

QToolButton* button(QWidget* window, const char* name)
{
    return control<QToolButton>(window, name);
}

// Refuses to click a missing or disabled button and reports the button's name; a disabled button
// therefore fails the check instead of silently doing nothing.
void click(QWidget* window, const char* name)
{
    QToolButton* b = button(window, name);
    QVERIFY2(b && b->isEnabled(), name);
    b->click();
}

// Defaults to QLineEdit because most form fields are line edits; pass another widget type for date
// edits, combos and check boxes.
template <typename W = QLineEdit>
W* field(QWidget* window, const char* name)
{
    return control<W>(window, name);
}

// Types text key by key, as the operator would.
void type(QWidget* widget, const QString& text)
{
    // Each character goes as a press and a release with Key_unknown and the character as its text.
    // The widget then treats it as typed input, so validators, length limits and the record set's
    // edit state all react. setText would skip all of these, which is why the tests type instead.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The field labels of the form, in order, without the required stars.
QStringList labels(QWidget* window)
{
    QStringList texts;
    // Relies on findChildren returning the labels of Panel1 in form order. Labels whose whole text
    // is "*" are the required markers and are left out, so the comparison lists hold only field
    // names.
    for (QLabel* l : window->findChild<QWidget*>(QStringLiteral("Panel1"))->findChildren<QLabel*>())
        if (l->text() != QLatin1String("*"))
            texts << l->text();
    return texts;
}

// Reads the display text of column c for every row of the model, top to bottom, so ordering and
// filtering can be compared as plain lists.
QStringList column(QAbstractItemModel* model, int c)
{
    QStringList values;
    for (int r = 0; r < model->rowCount(); ++r)
        values << model->index(r, c).data().toString();
    return values;
}

// Runs answer on the next modal dialog once it is shown.
void whenModal(const std::function<void(QDialog*)>& answer)
{
    // A zero-delay timer runs once the event loop turns. The modal dialog's own loop starts right
    // after the click that opens it, so this must be armed before that click. If no modal dialog
    // is active by then, the check fails inside the timer.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(dialog);
    });
}

// The unit selection's answer: move to the unit with that short name and
// choose it.
void chooseUnit(const QString& shortName)
{
    whenModal([shortName](QDialog* dialog) {
        auto* select = qobject_cast<TFrmSelectSchool*>(dialog);
        QVERIFY(select);
        QAbstractItemModel* model = control<SelectionGrid>(select, "DBGridEh1")->model();
        // Column 3 holds the short name, per the selection grid's titles 选, 编号, 单位名称, 单位简称. The
        // current index is set on column 1 of that row, and choosing takes whatever row is
        // current.
        const int row = int(column(model, 3).indexOf(shortName));
        control<SelectionGrid>(select, "DBGridEh1")->setCurrentIndex(model->index(row, 1));
        control<QPushButton>(select, "BtnSelect")->click();
    });
}

bool looksRed(QRgb c)
{
    // Coarse channel thresholds instead of exact colours, so the paint check asserts only whether
    // a pixel is reddish or greenish. Both functions reject a white background.
    return qRed(c) > 150 && qGreen(c) < 100;
}

bool looksGreen(QRgb c)
{
    return qGreen(c) > 120 && qRed(c) < 100;
}

// The caption every plain prompt in these windows is expected to carry.
const QString kCaption = QStringLiteral("提示");

} // namespace

class TestReferenceWindows : public QObject {
    Q_OBJECT
private slots:
    void captionsAreExact_data()
    {
        // Reading the rows, an empty control name stands for the window's own title and a #n
        // suffix for item n of a combo box; the window name selects the branch of makeWindow.
        test::captionRows({
            {"TFrmGame", "", "大会信息"},
            {"TFrmGame", "CmbGameStatus#0", "举行中"},
            {"TFrmGame", "CmbGameStatus#1", "举行完毕"},
            {"TFrmGame", "RbHandTiming", "手动十分一秒"},
            {"TFrmGame", "RbElectronicTiming", "电计百分一秒"},
            {"TFrmGame", "BtnSetTiming", "设定"},
            {"TFrmSchool", "", "单位信息"},
            {"TFrmPlayer", "", "运动员资料@春季运动会"},
            {"TFrmPlayer", "CmbSex#0", "男子"},
            {"TFrmPlayer", "CmbSex#1", "女子"},
            {"TFrmSelectSchool", "", "单位选择"},
            {"TFrmSelectSchool", "BtnRefresh", "刷新"},
            {"TFrmSelectSchool", "BtnSelect", "选中"},
            {"TFrmSelectSchool", "BtnCancel", "取消"},
            {"TFrmSelectSchool", "ChkAll", "全选"},
        });
    }
    void captionsAreExact()
    {
        Fixture f;
        // One fixture serves every window built for the row, so only the athletes branch seeds
        // data.
        test::compareCaption([&](const QString& window) { return makeWindow(window, f); });
    }

    // --- Meets ---

    void meetsWindowTexts()
    {
        Fixture f;
        TFrmGame w(f.context);
        // Built without being shown, since labels, grid titles and the combo contents exist once
        // the window is constructed.
        QCOMPARE(labels(&w), (QStringList{"大会名称：", "主办单位：", "联 系 人：", "电    话：",
                                          "承办单位：", "负 责 人：", "举办地点：", "开幕日期：",
                                          "闭幕日期：", "每项限报：", "每人限报：", "每组别限报：",
                                          "备    注：", "大会状态："}));
        QCOMPARE(titles(w.grid()->model()),
                 (QStringList{"大会名称", "状态", "开幕日期", "闭幕日期", "主办单位", "主办联系人",
                              "主办电话", "承办单位", "承办负责人", "举办地点", "每项限报人数",
                              "每人限报项数", "每组别限报人数", "备注"}));
        QCOMPARE(control<QComboBox>(&w, "CmbGameStatus")->count(), 2);
        // Hand timing is the default choice, which the timing test relies on when it presses the
        // button without touching the radio buttons.
        QVERIFY(control<QRadioButton>(&w, "RbHandTiming")->isChecked());
        QCOMPARE(control<QPushButton>(&w, "BtnSetTiming")->objectName(), QStringLiteral("BtnSetTiming"));
    }

    void newMeetTakesItsDefaultsAndKey()
    {
        Fixture f;
        TFrmGame w(f.context);
        show(w);
        // BtnNew is expected to put focus on the meet name and fill the defaults: every limit 2,
        // both dates today and status index 0.
        click(&w, "BtnNew");
        QCOMPARE(QApplication::focusWidget(), field(&w, "EditGameName"));
        for (const char* limit : {"EditLimit1", "EditLimit2", "EditLimit3"})
            QCOMPARE(field(&w, limit)->text(), QStringLiteral("2"));
        QCOMPARE(field<QDateEdit>(&w, "DateFromDate")->date(), QDate::currentDate());
        QCOMPARE(field<QDateEdit>(&w, "DateToDate")->date(), QDate::currentDate());
        QCOMPARE(control<QComboBox>(&w, "CmbGameStatus")->currentIndex(), 0);
        // The quote and semicolon must be saved verbatim, so saving has to bind the name as a
        // value and not splice it into SQL text.
        type(field(&w, "EditGameName"), QStringLiteral("O'Neil 杯; DROP TABLE Game"));
        field(&w, "EditLimit3")->selectAll();
        // Typed with spaces around it over the selected default; the saved Limit3 of 5 shows the
        // value is trimmed before it is stored.
        type(field(&w, "EditLimit3"), QStringLiteral(" 5 "));
        click(&w, "BtnSave");
        QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.lastText()));
        const Row meet = f.db->first(QStringLiteral("SELECT * FROM Game"));
        // GameID 1 because the table starts empty and the key sequence begins after the
        // resynchronised maximum.
        QCOMPARE(meet.toInt(QStringLiteral("GameID")), 1);
        QCOMPARE(meet.text(QStringLiteral("GameName")), QStringLiteral("O'Neil 杯; DROP TABLE Game"));
        QCOMPARE(meet.toInt(QStringLiteral("IsLock")), 0);
        QCOMPARE(meet.toInt(QStringLiteral("GameStatus")), 0);
        QCOMPARE(meet.toInt(QStringLiteral("Limit1")), 2);
        QCOMPARE(meet.toInt(QStringLiteral("Limit3")), 5);
        QCOMPARE(meet.dateTime(QStringLiteral("FromDate")).date(), QDate::currentDate());
        QCOMPARE(w.grid()->footerCells(), (QStringList{"记录数：", "1"}));
    }

    void openingAfterClosingIsRefused()
    {
        Fixture f;
        TFrmGame w(f.context);
        show(w);
        click(&w, "BtnNew");
        type(field(&w, "EditGameName"), QStringLiteral("春季运动会"));
        // Opening tomorrow while closing today must be refused with a single prompt; the record
        // stays in Inserting and nothing is written.
        field<QDateEdit>(&w, "DateFromDate")->setDate(QDate::currentDate().addDays(1));
        click(&w, "BtnSave");
        QCOMPARE(f.prompter.texts(), QStringList{"开幕日期不能在闭幕日期之后！"});
        QCOMPARE(f.prompter.shown[0].caption, kCaption);
        QCOMPARE(w.recordSet().state(), RecordSet::State::Inserting);
        QCOMPARE(f.scalar("SELECT count(*) FROM Game").toInt(), 0);

        // With both dates tomorrow the two are equal, which is allowed: the save goes through with
        // no second prompt and the count rises to 1.
        field<QDateEdit>(&w, "DateToDate")->setDate(QDate::currentDate().addDays(1));
        click(&w, "BtnSave");
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.scalar("SELECT count(*) FROM Game").toInt(), 1);
    }

    void blankNameOrLimitIsRefused()
    {
        Fixture f;
        TFrmGame w(f.context);
        show(w);
        click(&w, "BtnNew");
        type(field(&w, "EditGameName"), QStringLiteral("春季运动会"));
        field(&w, "EditLimit2")->selectAll();
        // Clearing the field leaves a required value empty, which triggers the general
        // required-fields message before any numeric check.
        QTest::keyClick(field(&w, "EditLimit2"), Qt::Key_Delete);
        click(&w, "BtnSave");
        QCOMPARE(f.prompter.texts(), QStringList{"标有红色星号的项目必填，谢谢合作！"});
        // A non-numeric limit passes the required check but fails the integer check, so the second
        // message differs and still nothing is saved.
        type(field(&w, "EditLimit2"), QStringLiteral("两"));
        click(&w, "BtnSave");
        QCOMPARE(f.prompter.lastText(), QStringLiteral("每人限报必须是不小于0的整数！"));
        QCOMPARE(f.scalar("SELECT count(*) FROM Game").toInt(), 0);
    }

    void statusIsShownAndSavedAsItsIndex()
    {
        Fixture f;
        f.meetsAndAthletes();
        TFrmGame w(f.context);
        show(w);
        // The grid lists meet 2 before meet 1, and the current row starts on the first row, so the
        // combo first shows meet 2's status 1.
        QCOMPARE(column(w.grid()->model(), 0), (QStringList{"秋季运动会", "春季运动会"}));
        QCOMPARE(control<QComboBox>(&w, "CmbGameStatus")->currentIndex(), 1);
        QVERIFY(w.recordSet().locate(QStringLiteral("GameID"), 1));
        QCOMPARE(control<QComboBox>(&w, "CmbGameStatus")->currentIndex(), 0);
        // Changing the combo by key is expected to put the record set into Editing on its own,
        // without BtnEdit, so the save that follows writes the new index 1.
        QTest::keyClick(control<QComboBox>(&w, "CmbGameStatus"), Qt::Key_Down);
        QCOMPARE(w.recordSet().state(), RecordSet::State::Editing);
        click(&w, "BtnSave");
        QCOMPARE(f.scalar("SELECT GameStatus FROM Game WHERE GameID=1").toInt(), 1);
        QCOMPARE(control<QComboBox>(&w, "CmbGameStatus")->currentIndex(), 1);
    }

    void statusPictures()
    {
        Fixture f;
        f.meetsAndAthletes();
        TFrmGame w(f.context);
        show(w);
        // Column 1 is the status column. It has its own delegate and a fixed width equal to the
        // picture box, so the picture fills the cell.
        QAbstractItemDelegate* delegate = w.grid()->itemDelegateForColumn(1);
        QVERIFY(qobject_cast<TMeetStatusDelegate*>(delegate));
        QCOMPARE(w.grid()->columnWidth(1), kMeetStatusBoxWidth);
        // Row 0 is the finished meet, row 1 the one in progress. Above the
        // middle the stop sign is red and the go sign green.
        for (int row : {0, 1}) {
            // Each row is painted into a white image of the box width and 24 pixels high. The
            // pixel sampled at the horizontal middle, 5 pixels from the top, must be red for row 0
            // and green for row 1, and the hex value is printed on failure.
            QImage image(kMeetStatusBoxWidth, 24, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = image.rect();
            delegate->paint(&painter, option, w.grid()->model()->index(row, 1));
            painter.end();
            const QRgb top = image.pixel(kMeetStatusBoxWidth / 2, 5);
            QVERIFY2(row == 0 ? looksRed(top) : looksGreen(top), qPrintable(QString::number(top, 16)));
        }
    }

    void deleteAsksForTheWholeMeet()
    {
        Fixture f;
        f.meetsAndAthletes();
        TFrmGame w(f.context);
        show(w);
        QVERIFY(w.recordSet().locate(QStringLiteral("GameID"), 1));
        // The first confirmation is answered no: the prompt appears, but the three athletes stay.
        f.prompter.confirmAnswers = {false};
        click(&w, "BtnDelete");
        QCOMPARE(f.prompter.texts(), QStringList{"确认把整个运动会的相关信息都删除吗？"});
        QCOMPARE(f.prompter.shown[0].caption, kCaption);
        QCOMPARE(f.scalar("SELECT count(*) FROM Player").toInt(), 3);

        // With no scripted answer left, the second confirmation is expected to proceed. Everything
        // tied to meet 1 goes: athletes 11 and 12, both entries, the member row, both events and
        // the GameSchool row. Meet 2's athlete 21 and both units stay.
        click(&w, "BtnDelete");
        QCOMPARE(f.prompter.shown.size(), 2);
        QCOMPARE(column(w.grid()->model(), 0), QStringList{"秋季运动会"});
        QCOMPARE(f.scalar("SELECT count(*) FROM Player").toInt(), 1);
        QCOMPARE(f.scalar("SELECT count(*) FROM GameUnit").toInt(), 0);
        QCOMPARE(f.scalar("SELECT count(*) FROM GameUnitPlayer").toInt(), 0);
        QCOMPARE(f.scalar("SELECT count(*) FROM GameItems").toInt(), 0);
        QCOMPARE(f.scalar("SELECT count(*) FROM GameSchool").toInt(), 0);
        QCOMPARE(f.scalar("SELECT count(*) FROM School").toInt(), 2);
    }

    void timingPrecisionForTheSelectedMeet()
    {
        Fixture f;
        f.meetsAndAthletes();
        TFrmGame w(f.context);
        show(w);
        // The button acts on the selected meet, so meet 1 is located first; hand timing is still
        // the default choice.
        QVERIFY(w.recordSet().locate(QStringLiteral("GameID"), 1));
        control<QPushButton>(&w, "BtnSetTiming")->click();
        QCOMPARE(f.prompter.texts(),
                 QStringList{"已经设置成为手动十分一秒形式,比赛成绩输入的时候会格式化!"});
        QCOMPARE(f.prompter.shown[0].caption, kCaption);
        // Event 101, the one with a record unit, loses one decimal place from its mask, while 102
        // is left as it was.
        QCOMPARE(f.scalar("SELECT MaskString FROM GameItems WHERE GameItemsID=101").toString(),
                 QStringLiteral("!90.0;1;_"));
        QCOMPARE(f.scalar("SELECT MaskString FROM GameItems WHERE GameItemsID=102").toString(),
                 QStringLiteral("!90.00;1;_"));

        // Switching to electronic timing and pressing again restores the two-decimal mask on 101,
        // so the button rewrites masks from the choice each time.
        control<QRadioButton>(&w, "RbElectronicTiming")->click();
        control<QPushButton>(&w, "BtnSetTiming")->click();
        QCOMPARE(f.prompter.lastText(),
                 QStringLiteral("已经设置成为电计百分一秒形式,比赛成绩输入的时候会格式化!"));
        QCOMPARE(f.scalar("SELECT MaskString FROM GameItems WHERE GameItemsID=101").toString(),
                 QStringLiteral("!90.00;1;_"));
    }

    void timingPrecisionNeedsASavedMeet()
    {
        Fixture f;
        TFrmGame w(f.context);
        show(w);
        // Pressed once with no meets and once on an unsaved new meet, the button must not act or
        // prompt in either state.
        control<QPushButton>(&w, "BtnSetTiming")->click();
        click(&w, "BtnNew");
        control<QPushButton>(&w, "BtnSetTiming")->click();
        QVERIFY(f.prompter.shown.isEmpty());
    }

    // --- Units ---

    void unitsWindowTexts()
    {
        Fixture f;
        TFrmSchool w(f.context);
        show(w);
        QCOMPARE(labels(&w), (QStringList{"编号：", "单位名称：", "简称：", "网络登录帐号：", "密码：",
                                          "负责人：", "联系人：", "电话：", "备注："}));
        QCOMPARE(titles(w.grid()->model()),
                 (QStringList{"编号", "单位名称", "单位简称", "负责人", "联系人", "联系电话", "备注",
                              "网络登录帐号", "网络登录密码"}));
    }

    void unitPasswordIsNeverShownInClear()
    {
        Fixture f;
        f.exec("INSERT INTO School(SchoolID,SchoolNO,Name,ShortName,AccountNO,Password) "
               "VALUES(5,'05','第五中学','五中','wuzhong','s3cret')");
        TFrmSchool w(f.context);
        show(w);
        QAbstractItemModel* model = w.grid()->model();
        // The column is found by its title instead of a fixed position, so reordering the grid's
        // columns does not break this check.
        const int column = titles(model).indexOf(QStringLiteral("网络登录密码"));
        // The grid shows six stars in place of the stored value, while the database keeps the
        // original, so masking happens only on display.
        QCOMPARE(model->index(0, column).data().toString(), QStringLiteral("******"));
        QCOMPARE(field(&w, "EditPassword")->echoMode(), QLineEdit::PasswordEchoOnEdit);
        QCOMPARE(f.scalar("SELECT Password FROM School").toString(), QStringLiteral("s3cret"));
    }

    void unitDeleteRefusals_data()
    {
        QTest::addColumn<int>("schoolId");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("deleted");
        // Unit 1 is refused with the meet message and unit 2, which has an athlete, with the
        // athletes message; unit 3 is used nowhere, so it gets the plain confirmation and is
        // deleted.
        QTest::newRow("in a meet") << 1 << "该学校已经参加过相关的运动会，为使得信息完整，不允许删除"
                                   << false;
        QTest::newRow("athletes") << 2 << "有学校属于该学校，删除将使得信息不完整，不允许删除" << false;
        QTest::newRow("unused") << 3 << "确认删除吗?" << true;
    }
    void unitDeleteRefusals()
    {
        QFETCH(int, schoolId);
        QFETCH(QString, shown);
        QFETCH(bool, deleted);
        Fixture f;
        f.meetsAndAthletes();
        f.unit(3, "03", "第三中学", "三中");
        TFrmSchool w(f.context);
        show(w);
        QVERIFY(w.recordSet().locate(QStringLiteral("SchoolID"), schoolId));
        click(&w, "BtnDelete");
        QCOMPARE(f.prompter.texts(), QStringList{shown});
        QCOMPARE(f.prompter.shown[0].caption, kCaption);
        // Three units exist after seeding unit 3, so a successful delete leaves 2 and a refusal
        // leaves 3.
        QCOMPARE(f.scalar("SELECT count(*) FROM School").toInt(), deleted ? 2 : 3);
    }

    void newUnitIsSaved()
    {
        Fixture f;
        TFrmSchool w(f.context);
        show(w);
        click(&w, "BtnNew");
        type(field(&w, "EditSchoolNO"), QStringLiteral("07"));
        type(field(&w, "EditName"), QStringLiteral("第七中学"));
        click(&w, "BtnSave");
        // Number and name alone are not enough: a missing short name brings the required-fields
        // message.
        QCOMPARE(f.prompter.texts(), QStringList{"标有红色星号的项目必填，谢谢合作！"});
        type(field(&w, "EditShortName"), QStringLiteral("七中"));
        click(&w, "BtnSave");
        QCOMPARE(f.prompter.shown.size(), 1);
        // SchoolID 1 because the table started empty; the single prompt shows that the second save
        // passed.
        QCOMPARE(f.scalar("SELECT ShortName FROM School WHERE SchoolID=1").toString(),
                 QStringLiteral("七中"));
    }

    // Another workstation changed the unit's short name after this window
    // read it; saving a new name writes the whole row, so the operator is
    // asked first.
    void unitSavedOverAnotherWorkstationsChangeAsks_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        QTest::newRow("keep theirs") << false << "第三中学" << "他们改的";
        QTest::newRow("overwrite") << true << "第三实验中学" << "三中";
    }
    void unitSavedOverAnotherWorkstationsChangeAsks()
    {
        QFETCH(bool, overwrite);
        QFETCH(QString, name);
        QFETCH(QString, shortName);
        Fixture f;
        f.unit(3, "03", "第三中学", "三中");
        TFrmSchool w(f.context);
        show(w);
        // Written directly after the window has read the row, so the window's copy of ShortName is
        // stale when editing begins.
        f.exec("UPDATE School SET ShortName='他们改的' WHERE SchoolID=3");
        click(&w, "BtnEdit");
        field(&w, "EditName")->selectAll();
        type(field(&w, "EditName"), QStringLiteral("第三实验中学"));
        // The answer decides the outcome. No keeps the other workstation's short name and discards
        // the new name. Yes writes the whole row, so the new name lands and the short name goes
        // back to the window's 三中.
        f.prompter.confirmAnswers = {overwrite};
        click(&w, "BtnSave");
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].caption, QStringLiteral("数据已被其他工作站修改"));
        QVERIFY(f.prompter.lastText().contains(QStringLiteral("单位简称：现在是“他们改的”，您输入的是“三中”")));
        QCOMPARE(f.scalar("SELECT Name FROM School WHERE SchoolID=3").toString(), name);
        QCOMPARE(f.scalar("SELECT ShortName FROM School WHERE SchoolID=3").toString(), shortName);
        // Either way editing ends, and the record set then holds what the database holds.
        QVERIFY(!w.recordSet().isEditing());
        QCOMPARE(w.recordSet().field(QStringLiteral("ShortName")).toString(), shortName);
    }

    // --- Athletes ---

    void athletesWindowShowsTheCurrentMeet()
    {
        Fixture f;
        f.meetsAndAthletes();
        TFrmPlayer w(f.context);
        // Checked before show: the labels, the fixed two-item sex list and the read-only unit
        // field exist once the window is built. The unit can change only through the unit
        // selection.
        QCOMPARE(labels(&w), (QStringList{"编号：", "姓名：", "性别：", "出生日期：", "身高：",
                                          "体重：", "体实生：", "所属单位：", "备注："}));
        auto* sex = field<QComboBox>(&w, "CmbSex");
        QCOMPARE(sex->count(), 2);
        QVERIFY(!sex->isEditable());
        QVERIFY(control<QLineEdit>(&w, "EditShortName")->isReadOnly());
        show(w);
        QCOMPARE(titles(w.grid()->model()),
                 (QStringList{"编号", "姓名", "所属单位", "性别", "出生日期", "身高", "体重",
                              "是否体实生", "备注"}));
        // Only meet 1's athletes appear, so 王五 of meet 2 is filtered out. The unit column shows
        // the short name of each athlete's unit.
        QCOMPARE(column(w.grid()->model(), 1), (QStringList{"张三", "李四"}));
        QCOMPARE(column(w.grid()->model(), 2), (QStringList{"一中", "二中"}));
        QCOMPARE(w.grid()->footerCells(), (QStringList{"记录数：", "2"}));
    }

    void withoutAMeetNoAthletesAndNewOnesGetMinusOne()
    {
        Fixture f;
        f.meetsAndAthletes();
        // kNoMeet clears the current meet, so the title ends at "@" and no athlete matches the
        // filter.
        f.session.CurrentGameID = kNoMeet;
        f.session.CurrentGameName.clear();
        TFrmPlayer w(f.context);
        QCOMPARE(w.windowTitle(), QStringLiteral("运动员资料@"));
        show(w);
        QCOMPARE(w.grid()->model()->rowCount(), 0);
        click(&w, "BtnNew");
        type(field(&w, "EditPlayerNO"), QStringLiteral("009"));
        type(field(&w, "EditName"), QStringLiteral("赵六"));
        // Armed before the button that opens the selection. The new athlete is then saved with
        // GameID -1 and, matching the filter, appears in the grid.
        chooseUnit(QStringLiteral("二中"));
        control<QPushButton>(&w, "BtnSelectSchool")->click();
        click(&w, "BtnSave");
        QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.lastText()));
        QCOMPARE(f.scalar("SELECT GameID FROM Player WHERE Name='赵六'").toInt(), -1);
        QCOMPARE(column(w.grid()->model(), 1), QStringList{"赵六"});
    }

    void newAthleteTakesTheChosenUnit()
    {
        Fixture f;
        f.meetsAndAthletes();
        TFrmPlayer w(f.context);
        show(w);
        click(&w, "BtnNew");
        QCOMPARE(QApplication::focusWidget(), field(&w, "EditPlayerNO"));
        QCOMPARE(field<QComboBox>(&w, "CmbSex")->currentText(), QStringLiteral("男子"));
        QVERIFY(!field<QCheckBox>(&w, "ChkIsSportMan")->isChecked());
        // Seven characters are typed but the field keeps six, so "0031234" becomes "003123" and
        // the seventh key is dropped.
        type(field(&w, "EditPlayerNO"), QStringLiteral("0031234"));
        QCOMPARE(field(&w, "EditPlayerNO")->text(), QStringLiteral("003123"));
        type(field(&w, "EditName"), QStringLiteral("O'Hara"));
        click(&w, "BtnSave");
        QCOMPARE(f.prompter.texts(), QStringList{"标有红色星号的项目必填，谢谢合作！"});
        // Typing into the read-only unit field changes nothing; the required message above came
        // from the missing unit.
        type(control<QLineEdit>(&w, "EditShortName"), QStringLiteral("一中"));
        QVERIFY(control<QLineEdit>(&w, "EditShortName")->text().isEmpty());

        chooseUnit(QStringLiteral("二中"));
        control<QPushButton>(&w, "BtnSelectSchool")->click();
        QCOMPARE(control<QLineEdit>(&w, "EditShortName")->text(), QStringLiteral("二中"));
        click(&w, "BtnSave");
        QCOMPARE(f.prompter.shown.size(), 1);
        const Row added = f.db->first(QStringLiteral("SELECT * FROM Player WHERE PlayerNO='003123'"));
        // 22 follows the resynchronised highest PlayerID of 21. GameID 1 is the current meet, and
        // SchoolID 2 comes from the unit chosen in the selection.
        QCOMPARE(added.toInt(QStringLiteral("PlayerID")), 22);
        QCOMPARE(added.toInt(QStringLiteral("GameID")), 1);
        QCOMPARE(added.toInt(QStringLiteral("SchoolID")), 2);
        QCOMPARE(added.text(QStringLiteral("Name")), QStringLiteral("O'Hara"));
        QCOMPARE(added.text(QStringLiteral("Sex")), QStringLiteral("男子"));
        QCOMPARE(added.toInt(QStringLiteral("IsSportMan")), 0);
    }

    void renameAndDeleteReachTheEntries()
    {
        Fixture f;
        f.meetsAndAthletes();
        TFrmPlayer w(f.context);
        show(w);
        QVERIFY(w.recordSet().locate(QStringLiteral("PlayerID"), 11));
        // Moves the cursor to the end without selecting, so the typed character is appended and 张三
        // becomes 张三丰.
        field(&w, "EditName")->end(false);
        type(field(&w, "EditName"), QStringLiteral("丰"));
        click(&w, "BtnSave");
        // The rename reaches the single entry 201 and the member row 301, but not the team entry
        // 202, which keeps its unit's name.
        QCOMPARE(f.scalar("SELECT UnitName FROM GameUnit WHERE GameUnitID=201").toString(),
                 QStringLiteral("张三丰"));
        QCOMPARE(f.scalar("SELECT PlayerName FROM GameUnitPlayer WHERE GameUnitPlayerID=301").toString(),
                 QStringLiteral("张三丰"));
        QCOMPARE(f.scalar("SELECT UnitName FROM GameUnit WHERE GameUnitID=202").toString(),
                 QStringLiteral("一中"));

        click(&w, "BtnDelete");
        QCOMPARE(f.prompter.texts(), QStringList{"确认删除吗?"});
        // Deleting athlete 11 removes its own entry 201 and its member row 301, leaving team entry
        // 202 as the only GameUnit row.
        QCOMPARE(f.scalar("SELECT count(*) FROM GameUnit").toInt(), 1);
        QCOMPARE(f.scalar("SELECT count(*) FROM GameUnitPlayer").toInt(), 0);
        QCOMPARE(column(w.grid()->model(), 1), QStringList{"李四"});
    }

    void searchAndSortByName()
    {
        Fixture f;
        f.meetsAndAthletes();
        f.athlete(13, 1, "003", 1, "张一", "男子");
        TFrmPlayer w(f.context);
        show(w);
        // The query builder is answered with a condition that also matches 王五; the results must
        // still leave him out because he belongs to meet 2.
        whenModal([](QDialog* builder) {
            QCOMPARE(builder->objectName(), QStringLiteral("FrmCommonQuery"));
            builder->findChild<QPlainTextEdit*>(QStringLiteral("MemoSql"))
                ->setPlainText(QStringLiteral("(\"Name\" Like '%张%') OR (\"Name\" = '王五')"));
            builder->findChild<QPushButton*>(QStringLiteral("BtnQuery"))->click();
        });
        click(&w, "BtnQuery");
        QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.lastText()));
        // 王五 is of the other meet: the meet filter holds through the search.
        QCOMPARE(column(w.grid()->model(), 1), (QStringList{"张三", "张一"}));
        // A title click sorts by that column, and a second click on the same title reverses the
        // order again; no prompt appears along the way.
        w.DBGridEh1TitleClick(QStringLiteral("Name"));
        QCOMPARE(column(w.grid()->model(), 1), (QStringList{"张一", "张三"}));
        w.DBGridEh1TitleClick(QStringLiteral("Name"));
        QCOMPARE(column(w.grid()->model(), 1), (QStringList{"张三", "张一"}));
        QVERIFY(f.prompter.shown.isEmpty());
    }

    // --- Unit selection ---

    void unitSelectionChoosesAndKeepsItsTicks()
    {
        Fixture f;
        f.meetsAndAthletes();
        QWidget caller;
        // The same caller gets the same instance back, so ticks and the current row survive
        // between uses.
        TFrmSelectSchool& select = TFrmSelectSchool::shared(f.context, &caller);
        QCOMPARE(&TFrmSelectSchool::shared(f.context, &caller), &select);
        QCOMPARE(titles(control<SelectionGrid>(&select, "DBGridEh1")->model()), (QStringList{"选", "编号", "单位名称", "单位简称"}));

        whenModal([&select](QDialog*) {
            // Ticking ChkAll ticks every row and relabels the box to 全不选; the current row is still
            // the first.
            control<QCheckBox>(&select, "ChkAll")->setChecked(true);
            QCOMPARE(control<QCheckBox>(&select, "ChkAll")->text(), QStringLiteral("全不选"));
            QCOMPARE(control<SelectionGrid>(&select, "DBGridEh1")->currentIndex().row(), 0);
            control<SelectionGrid>(&select, "DBGridEh1")->setCurrentIndex(control<SelectionGrid>(&select, "DBGridEh1")->model()->index(1, 2));
            control<QPushButton>(&select, "BtnSelect")->click();
        });
        // choose runs the dialog modally and reports whether a unit was chosen. The chosen row 1
        // gives SchoolID 2, while the ticks cover both units, in grid order.
        QVERIFY(select.choose());
        QCOMPARE(select.SchoolID(), 2);
        QCOMPARE(select.ShortName(), QStringLiteral("二中"));
        QCOMPARE(select.tickedSchools().size(), 2);
        QCOMPARE(select.tickedSchools()[0].ShortName, QStringLiteral("一中"));

        // Cancelled: no choice; ticks and row stay for the next use.
        whenModal([](QDialog* dialog) { control<QPushButton>(qobject_cast<TFrmSelectSchool*>(dialog), "BtnCancel")->click(); });
        QVERIFY(!select.choose());
        QCOMPARE(select.tickedSchools().size(), 2);
        QCOMPARE(control<SelectionGrid>(&select, "DBGridEh1")->currentIndex().row(), 1);

        // A double click chooses; refresh reads the units again, unticked.
        f.unit(3, "03", "第三中学", "三中");
        whenModal([](QDialog* dialog) {
            auto* s = qobject_cast<TFrmSelectSchool*>(dialog);
            // Refresh rereads the units, clears every tick and resets ChkAll; the third row is
            // then chosen by a double click instead of BtnSelect.
            control<QPushButton>(s, "BtnRefresh")->click();
            QCOMPARE(control<QCheckBox>(s, "ChkAll")->text(), QStringLiteral("全选"));
            QVERIFY(!control<QCheckBox>(s, "ChkAll")->isChecked());
            QCOMPARE(control<SelectionGrid>(s, "DBGridEh1")->model()->rowCount(), 3);
            const QModelIndex third = control<SelectionGrid>(s, "DBGridEh1")->model()->index(2, 2);
            control<SelectionGrid>(s, "DBGridEh1")->setCurrentIndex(third);
            emit control<SelectionGrid>(s, "DBGridEh1")->doubleClicked(third);
        });
        QVERIFY(select.choose());
        QCOMPARE(select.SchoolID(), 3);
        QVERIFY(select.tickedSchools().isEmpty());
    }
};

// QTEST_MAIN creates the QApplication the windows need. The moc include is required because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestReferenceWindows)
#include "tst_reference_windows.moc"
