// The results window offscreen: its parts and captions, the filters, marks
// typed under the event's mask, ticks, ranking with tied places in bold red,
// the points award, the record-unit change, the pop-up entry commands, the
// next-round hand-over and the combined-event tab.
#include "core/database/Migrations.h"
#include "core/marks/Mask.h"
#include "core/Error.h"
#include "core/records/RecordSet.h"
#include "core/results/ComponentResultEntry.h"
#include "core/results/ResultEntry.h"
#include "core/session/SessionContext.h"
#include "support/OwnPgServer.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/grid/DataGrid.h"
#include "ui/results/UnitFillRecord.h"
#include "ui/report/ReportPreview.h"
#include "ui/results/UnitFillRecordComponents.h"
#include "ui/scheduling/UnitBtnPlayAgainPrint.h"
#include "ui/scheduling/UnitPlayAgain.h"
#include "ui/setup/UnitConfig.h"
#include "ui/setup/UnitSelectPlayer.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/WindowContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace velmora;
using velmora::test::control;
using velmora::test::titles;
using velmora::test::whenShown;

namespace {

// Every event, the dictionary event and both components use this one mask. The tests build their
// expected stored marks through Mask::parse(kMask).store rather than as literals, so a change here
// moves every expected value with it.
const QString kMask = QStringLiteral("!90.00;1;_");

// Meet 1: long jump 10 (standing record 07.00 in dictionary event 5; entries
// 101 and 102 at 07.20, 103 at 06.50; points 9, 7, 6 and a record bonus of
// 5), 100 m heats 20 of the girls without entries, and combined event 30
// (long jump and shot put components) with entry 301.
struct Fixture : test::WindowFixture {
    // Built last in the constructor, after every row of the meet exists, so whatever the window
    // reads when it is made finds the whole fixture.
    std::unique_ptr<TFrmFillRecord> window;

    // The default is a fresh database; typedMarkOutlivesAServerOutage passes one that lives on a
    // server it can stop and start.
    explicit Fixture(std::unique_ptr<Db> given = test::freshDb()) : WindowFixture(std::move(given))
    {
        session.CurrentGameID = 1;
        session.CurrentGameName = QStringLiteral("区运动会");
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.unit({.id = 2, .name = QStringLiteral("第二中学"), .shortName = QStringLiteral("二中")});
        // Athletes 11 to 13 belong to unit 1 and 14 to unit 2. Only 14 has no entry, which is why
        // the pop-up test picks it and expects the short name 二中.
        for (int p : {11, 12, 13, 14})
            build.athlete({.id = p,
                           .meet = 1,
                           .number = QStringLiteral("00%1").arg(p),
                           .unit = p == 14 ? 2 : 1,
                           .name = QStringLiteral("运动员%1").arg(p)});
        // Event 10 links to this dictionary event (its dictionary argument is 5), and the window
        // shows its 07.00 as the standing record.
        build.dictionaryEvent({.id = 5,
                               .record = QStringLiteral("07.00"),
                               .holderUnit = QStringLiteral(""),
                               .holder = QStringLiteral(""),
                               .mask = kMask});
        // Arguments are id, kind, age group, sex, item, combined, record unit, larger-is-better,
        // dictionary id and order index. Order index 1 makes long jump the event the window opens
        // on.
        event(10, "田赛", "甲组", "男子", "跳远", false, "米", true, 5, 1);
        // No dictionary event (0) and no entries, so choosing it leaves an empty record box and an
        // empty entry grid.
        event(20, "径赛", "乙组", "女子", "100米预赛", false, "秒.毫秒", false, 0, 2);
        event(30, "全能", "甲组", "男子", "十项全能", true, "(分数)", true, 0, 3);
        // 101 and 102 tie at 07.20, so ranking gives both place 1 and 103 place 3; place 2 is
        // skipped.
        entry(101, 10, 11, "07.20");
        entry(102, 10, 12, "07.20");
        entry(103, 10, 13, "06.50");
        // The only entry of the combined event. Its mark starts empty and is where the component
        // totals are written.
        entry(301, 30, 11, "");
        // Pay rows 100 to 103 for event 10: place 0 carries the record bonus of 5, places 1 to 3
        // pay 9, 7 and 6. So a tied first that beats the record gets 9 + 5 = 14, and 103 gets 6.
        for (auto [place, pay] : {std::pair{0, 5}, std::pair{1, 9}, std::pair{2, 7}, std::pair{3, 6}})
            db->exec(QStringLiteral("INSERT INTO Pay(PayID,GameItemID,StortNO,Pay) VALUES(?,10,?,?)"),
                     {100 + place, place, pay});
        // The component id doubles as its order index, so long jump (1) comes before shot put (2).
        for (const auto& [id, item, key] : {std::tuple{1, "男子跳远", 9}, {2, "男子铅球", 10}})
            build.component({.id = id,
                             .event = 30,
                             .item = QString::fromUtf8(item),
                             .mask = kMask,
                             .defaultValue = QStringLiteral("00.00"),
                             .standardKey = key,
                             .orderIndex = id});
        window = std::make_unique<TFrmFillRecord>(context);
    }
    void event(int id, const char* kind, const char* age, const char* sex, const char* item, bool combined,
               const char* unit, bool larger, int dictionary, int order)
    {
        build.event({.id = id,
                     .meet = 1,
                     .kind = QString::fromUtf8(kind),
                     .item = QString::fromUtf8(item),
                     .recordUnit = QString::fromUtf8(unit),
                     .largerIsBetter = larger,
                     .combined = combined,
                     .dictionaryId = dictionary,
                     .ageGroup = QString::fromUtf8(age),
                     .sex = QString::fromUtf8(sex),
                     .orderIndex = order,
                     .mask = kMask,
                     .defaultValue = QStringLiteral("00.00")});
    }
    // Every entry is in unit 1 with the metres unit and heat "1". The lane is the id's last digit,
    // for example 103 gives "3" and 301 gives "1".
    void entry(int id, int event, int player, const char* record)
    {
        build.entry({.id = id,
                     .meet = 1,
                     .event = event,
                     .unit = 1,
                     .player = player,
                     .name = QStringLiteral("运动员%1").arg(player),
                     .recordUnit = QStringLiteral("米"),
                     .callRecord = QStringLiteral(""),
                     .record = QString::fromLatin1(record),
                     .place = QStringLiteral(""),
                     .runGroup = QStringLiteral("1"),
                     .runWay = QString::number(id % 10)});
    }
    // QVERIFY returns from this helper alone when the window fails to appear; the failure is still
    // recorded, but the caller keeps running.
    void show()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    RecordSet& entries() { return window->recordSet(); }
    // The row comes from rowOf and the column from the record model's field name, so an entry not
    // listed gives row -1 and an invalid index.
    QModelIndex cell(int entryId, const char* field)
    {
        const int row = rowOf(entryId);
        return window->grid()->model()->index(row, window->grid()->recordModel()->columnOf(QString::fromLatin1(field)));
    }
    // Linear search of the window's record set by GameUnitID; -1 when the entry is not listed, as
    // after a delete.
    int rowOf(int entryId)
    {
        for (int r = 0; r < entries().rowCount(); ++r)
            if (entries().value(r, QStringLiteral("GameUnitID")).toInt() == entryId)
                return r;
        return -1;
    }
    // Reads GameUnit straight from the database, not the window's record set, so it sees only what
    // has actually been written. The column name is pasted into the SQL text.
    QVariant stored(const char* column, int entryId)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM GameUnit WHERE GameUnitID=?").arg(QLatin1String(column)),
                          {entryId});
    }
    // Moving the events grid must also move the window's current event; both are checked here.
    void chooseEvent(int eventId)
    {
        QVERIFY(control<DataGrid>(window.get(), "DBGridEh2")->recordSet()->locate(QStringLiteral("GameItemsID"), eventId));
        QCOMPARE(window->currentEventId(), std::optional<int>(eventId));
    }
    // The combined event's components tab, shown, with its rows generated.
    TFillRecordComponentsTab* showComponents()
    {
        show();
        chooseEvent(30);
        control<QTabWidget>(window.get(), "PageControl1")->setCurrentIndex(1);
        auto* tab = control<TFillRecordComponentsTab>(window.get(), "TabSheet2");
        control<QToolButton>(tab, "BtnCreateItems")->click();
        return tab;
    }
    // Entry 301 has one component row per item, so the item alone picks the row.
    int componentOf(const char* item)
    {
        return db->scalar(QStringLiteral("SELECT GameUnitAlmightinessID FROM GameUnitAlmightiness "
                                         "WHERE GameUnitID=301 AND PlayItem=?"),
                          {QString::fromUtf8(item)})
            .toInt();
    }
    QString componentMark(const char* item)
    {
        return db->scalar(QStringLiteral("SELECT Record FROM GameUnitAlmightiness WHERE GameUnitAlmightinessID=?"),
                          {componentOf(item)})
            .toString();
    }
    // Types keys into the component's mark cell, which becomes current.
    void typeComponentMark(TFillRecordComponentsTab* tab, const char* item, const QString& keys)
    {
        // Locating makes the component row current. The grid's current index then moves to that
        // row's Record column, and each key goes to whichever widget has focus at that moment.
        RecordSet& rows = tab->recordSet();
        QVERIFY(rows.locate(QStringLiteral("PlayItem"), QString::fromUtf8(item)));
        DataGrid* grid = tab->grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(rows.currentRow(),
                                                   grid->recordModel()->columnOf(QStringLiteral("Record"))));
        for (const QChar key : keys)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    }
    // Pixels of a cell drawn in a strong red.
    int redPixels(const QModelIndex& index)
    {
        // The viewport is grabbed as an image. Cell coordinates are scaled by the
        // image-to-viewport size ratio, so the pixel lookup stays right when the grab is larger
        // than the widget. A pixel counts when red is above 180 and green and blue are both below
        // 90.
        DataGrid* grid = window->grid();
        const QImage image = grid->viewport()->grab().toImage();
        const QRect rect = grid->visualRect(index);
        int red = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = image.pixelColor(x * image.width() / grid->viewport()->width(),
                                                  y * image.height() / grid->viewport()->height());
                if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                    ++red;
            }
        return red;
    }
};

QToolButton* button(QWidget* w, const char* name)
{
    return control<QToolButton>(w, name);
}

} // namespace

// Lets Prompter::Answer be used as a QTest data column in the closing tests.
Q_DECLARE_METATYPE(velmora::Prompter::Answer)

class TestFillRecordWindow : public QObject {
    Q_OBJECT
private slots:
    // Each row names the class, a control (empty for the window itself) and the exact caption it
    // must show.
    void captionsAreExact_data()
    {
        test::captionRows({
            {"TFrmFillRecord", "", "比赛成绩录入"},
            {"TFrmFillRecord", "CBOneFewer", "减一录取"},
            {"TFrmFillRecord", "PageControl1#0", "参加比赛的个体或团体"},
            {"TFrmFillRecord", "PageControl1#1", "全能分项成绩录入"},
        });
    }
    void captionsAreExact()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        // The window is never shown here, so the captions are checked as built.
        Fixture f;
        QCOMPARE(test::shownText(f.window.get(), control), text);
    }

    void opensOnTheFirstEventWithItsRecordAndUnit()
    {
        Fixture f;
        f.show();
        TFrmFillRecord& w = *f.window;
        QCOMPARE(control<QLineEdit>(&w, "EditGameName")->text(), QStringLiteral("区运动会"));
        QVERIFY(!control<QCheckBox>(&w, "CBOneFewer")->isChecked());
        // The event grid's titles in column order.
        QCOMPARE(titles(control<DataGrid>(&w, "DBGridEh2")), (QStringList{"赛完", "类别", "组别", "性别", "项目名称", "全能"}));
        QCOMPARE(titles(w.grid()), (QStringList{"运动员编号", "所属单位", "参赛体名称", "比赛成绩", "名次", "得分",
                                                "犯规", "弃权", "测试", "中退", "破记录", "进入复/决赛", "赛组",
                                                "赛道", "成绩单位"}));
        QCOMPARE(titles(control<DataGrid>(control<TFillRecordComponentsTab>(&w, "TabSheet2"), "DBGridEh3")),
                 (QStringList{"名次", "编  号", "运动员姓名", "所属单位", "项目名称", "比赛成绩", "分数", "犯规",
                              "弃权", "赛组", "赛道", "成绩单位"}));
        QCOMPARE(control<QComboBox>(&w, "CmbSex")->count(), 3); // empty, 女子, 男子

        // Event 10 has order index 1, so it is current on opening, with its dictionary record and
        // the unit its event row stores.
        QCOMPARE(w.currentEventId(), std::optional<int>(10));
        QCOMPARE(control<QLineEdit>(&w, "EditPlayItem")->text(), QStringLiteral("甲组男子跳远"));
        QCOMPARE(control<QLineEdit>(&w, "EditNewRecord")->text(), QStringLiteral("07.00"));
        QCOMPARE(control<QComboBox>(&w, "CmbRecordUnit")->currentText(), QStringLiteral("米"));
        QVERIFY(!control<QComboBox>(&w, "CmbRecordUnit")->isEditable());
        QCOMPARE(f.entries().rowCount(), 3);
        QCOMPARE(control<QSpinBox>(&w, "SpinFontSize")->value(), 11);
        QVERIFY(control<QRadioButton>(&w, "RBCompactPrint")->isChecked());
        // With three entries listed, the ranking, award, round and printing commands are all
        // enabled. Save and Cancel stay disabled because nothing is being edited.
        for (QToolButton* b : {control<QToolButton>(&w, "BtnRank"), control<QToolButton>(&w, "BtnGetPay"), control<QToolButton>(&w, "BtnPlayAgain"), button(&w, "BtnEdit"), button(&w, "BtnPrint"),
                               button(&w, "BtnExport"), control<QToolButton>(&w, "BtnPlayAgainList"),
                               control<QToolButton>(&w, "BtnPlaceReport"), control<QToolButton>(&w, "BtnLCD")})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        for (QToolButton* b : {button(&w, "BtnSave"), button(&w, "BtnCancel")})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(button(&w, "BtnNew")->isHidden() && button(&w, "BtnDelete")->isHidden());

        // A filter leaves the girls' heats, which have no entries yet.
        control<QComboBox>(&w, "CmbSex")->setCurrentText(QStringLiteral("女子"));
        // After filtering on 女子, only event 20 is left and it becomes current. It has no
        // dictionary event and no entries, so its record box and entry list are empty.
        QCOMPARE(control<DataGrid>(&w, "DBGridEh2")->recordSet()->rowCount(), 1);
        QCOMPARE(w.currentEventId(), std::optional<int>(20));
        QCOMPARE(control<QLineEdit>(&w, "EditPlayItem")->text(), QStringLiteral("乙组女子100米预赛"));
        QVERIFY(control<QLineEdit>(&w, "EditNewRecord")->text().isEmpty());
        QVERIFY(f.entries().isEmpty());
        QVERIFY(!control<QToolButton>(&w, "BtnRank")->isEnabled());
        // A disabled button ignores click, so event 20 must still be unfinished in the database.
        control<QToolButton>(&w, "BtnRank")->click(); // nothing to rank
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT IsPlayOver FROM GameItems WHERE GameItemsID=20")).toInt(), 0);
    }

    void marksAreTypedUnderTheMaskAndEnterSaves()
    {
        Fixture f;
        f.show();
        DataGrid* grid = f.window->grid();
        grid->setFocus();
        grid->setCurrentIndex(f.cell(103, "Record"));
        // Letters do not open an edit, which the next check shows; digits typed under the mask do.
        QTest::keyClicks(grid, QStringLiteral("ab"));
        QVERIFY(!f.entries().isEditing()); // letters are dropped
        for (const char key : {'0', '7', '1', '2'})
            QTest::keyClick(QApplication::focusWidget(), key);
        QVERIFY(f.entries().isEditing());
        // The cell editor's commit is queued; the row is written right after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The expected value is the mask's stored form of the raw keys, not the keys themselves.
        QTRY_COMPARE(f.stored("Record", 103).toString(), Mask::parse(kMask).store(QStringLiteral("0712")));
        QVERIFY(!f.entries().isEditing());

        // Moving to the next row saves the mark typed, as Enter does.
        grid->setCurrentIndex(f.cell(101, "Record"));
        for (const char key : {'6', '9', '8'})
            QTest::keyClick(QApplication::focusWidget(), key);
        // Key_Down moves the record set's current row with the grid and writes the mark on the
        // way, with no Enter.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(f.entries().currentRow(), grid->currentIndex().row());
        QCOMPARE(f.stored("Record", 101).toString(), Mask::parse(kMask).store(QStringLiteral("698")));
        QVERIFY(!f.entries().isEditing());

        // The entrant's name takes any text; a tick is a click away.
        grid->setCurrentIndex(f.cell(103, "UnitName"));
        QTest::keyClicks(grid, QStringLiteral("x"));
        QVERIFY(f.entries().isEditing());
        // Cancel drops the name edit, so only the tick is saved later; the name check at the end
        // confirms this.
        button(f.window.get(), "BtnCancel")->click();
        const QModelIndex test = f.cell(103, "IsTest");
        // A click at the centre of the tick cell opens an edit by itself.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(test).center());
        QVERIFY(f.entries().isEditing());
        button(f.window.get(), "BtnSave")->click();
        QCOMPARE(f.stored("IsTest", 103).toInt(), 1);
        QCOMPARE(f.stored("UnitName", 103).toString(), QStringLiteral("运动员13"));
    }

    // The grid and the results command read the same typing the same way,
    // and refuse a mark that does not fit in the same words.
    void typingStoresWhatTheCommandStores_data()
    {
        // Some rows are refused by saveResults. The test learns which by calling it, rather than
        // listing the outcome per row.
        QTest::addColumn<QString>("keys");
        QTest::newRow("with a point") << "7.12";
        QTest::newRow("digits alone") << "712";
        QTest::newRow("whole metres") << "7.";
        QTest::newRow("too few digits") << "71";
        QTest::newRow("a colon in metres") << "1:05";
        QTest::newRow("three decimals") << "7.123";
    }
    void typingStoresWhatTheCommandStores()
    {
        QFETCH(QString, keys);
        Fixture f;
        QString refusal;
        try {
            // saveResults on entry 102 is the reference. If it throws, its message, with 102's
            // athlete name swapped for 103's, is the exact text the grid must show for the same
            // keys.
            saveResults(*f.db, 10, {{.entryId = 102, .mark = keys}});
        } catch (const Error& e) {
            refusal = QString(e.message()).replace(QStringLiteral("运动员12"), QStringLiteral("运动员13"));
        }
        f.show();
        DataGrid* grid = f.window->grid();
        grid->setFocus();
        grid->setCurrentIndex(f.cell(103, "Record"));
        for (const QChar key : keys)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (refusal.isEmpty()) {
            // When accepted, the grid's stored mark for 103 must equal the command's stored mark
            // for 102.
            QTRY_COMPARE(f.stored("Record", 103).toString(), f.stored("Record", 102).toString());
            QVERIFY(!f.entries().isEditing());
        } else {
            QTRY_COMPARE(f.prompter.lastText(), refusal);
            // When refused, 103 keeps its fixture mark.
            QCOMPARE(f.stored("Record", 103).toString(), QStringLiteral("06.50"));
        }
    }

    // The server goes away with a mark typed but not saved: the save is
    // refused plainly, the mark stays on screen and is saved once the
    // server is back.
    void typedMarkOutlivesAServerOutage()
    {
        test::OwnPgServer server;
        // Needs a server it can stop and start; the test is skipped when none can be run.
        if (!server.available())
            QSKIP(qPrintable(server.whyUnavailable()));
        auto db = std::make_unique<Db>(server.target());
        // The database is initialized with an empty dictionary, and the fixture then adds its own
        // rows.
        initializeDatabase(*db, InitialDictionary::Empty);
        Fixture f(std::move(db));
        f.show();
        DataGrid* grid = f.window->grid();
        grid->setFocus();
        grid->setCurrentIndex(f.cell(103, "Record"));
        for (const char key : {'0', '7', '1', '2'})
            QTest::keyClick(QApplication::focusWidget(), key);
        // The row holds the mark as typed until the results command stores it.
        const QString typed = QStringLiteral("0712");

        // The server is stopped while the edit is still open. Save must then fail with a
        // connection message, and the row stays in editing with the raw keys.
        server.stop();
        button(f.window.get(), "BtnSave")->click();
        QVERIFY2(f.prompter.lastText().startsWith(QStringLiteral("无法连接数据库服务器")),
                 qPrintable(f.prompter.lastText()));
        QVERIFY(f.entries().isEditing());
        QCOMPARE(f.entries().field(QStringLiteral("Record")).toString(), typed);

        // After a restart the same Save writes the masked form and ends the edit.
        server.start();
        button(f.window.get(), "BtnSave")->click();
        QVERIFY(!f.entries().isEditing());
        QCOMPARE(f.stored("Record", 103).toString(), Mask::parse(kMask).store(typed));
    }

    // The database fails as another event is chosen: the operator is told
    // once and the window stays whole, on the event it showed (with its
    // mask) or, when only the components failed, on the new event's
    // entries; a mark typed once the database is back goes to its own
    // entry, in its event's form.
    void failedEventSwitchLeavesTheWindowWhole_data()
    {
        // table is renamed away so its reads fail; shown is the event expected to be current
        // afterwards, and entry is the one typed into once the table is back.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("entry");
        QTest::newRow("event unreadable") << "GameItems" << 10 << 103;
        QTest::newRow("entries unreadable") << "GameUnit" << 10 << 103;
        // Only the component read fails here, so the switch to 30 completes with its entries,
        // while the components tab stays empty.
        QTest::newRow("components unreadable") << "GameUnitAlmightiness" << 30 << 301;
    }
    void failedEventSwitchLeavesTheWindowWhole()
    {
        QFETCH(QString, table);
        QFETCH(int, shown);
        QFETCH(int, entry);
        Fixture f;
        f.show();
        RecordSet* events = control<DataGrid>(f.window.get(), "DBGridEh2")->recordSet();
        // Prompts are counted before the switch; exactly one more must follow it, and none after
        // the later save.
        const qsizetype told = f.prompter.shown.size();
        // Reads of the table fail, as every read does while the server is away.
        f.db->exec(QStringLiteral("ALTER TABLE %1 RENAME TO Away").arg(table));
        // locate still reports success; the outcome is judged by the window's state.
        QVERIFY(events->locate(QStringLiteral("GameItemsID"), 30));
        QCOMPARE(f.prompter.shown.size(), told + 1);
        QCOMPARE(f.window->currentEventId(), std::optional<int>(shown));
        QCOMPARE(events->field(QStringLiteral("GameItemsID")).toInt(), shown);
        QCOMPARE(control<QLineEdit>(f.window.get(), "EditPlayItem")->text(),
                 shown == 10 ? QStringLiteral("甲组男子跳远") : QStringLiteral("甲组男子十项全能"));
        QCOMPARE(f.entries().rowCount(), shown == 10 ? 3 : 1);
        QVERIFY(f.rowOf(entry) >= 0);
        QVERIFY(control<TFillRecordComponentsTab>(f.window.get(), "TabSheet2")->recordSet().isEmpty());
        // The table gets its name back before typing, so the save that follows can succeed.
        f.db->exec(QStringLiteral("ALTER TABLE Away RENAME TO %1").arg(table));

        DataGrid* grid = f.window->grid();
        grid->setFocus();
        grid->setCurrentIndex(f.cell(entry, "Record"));
        for (const char key : {'1', '2', '3', '4'})
            QTest::keyClick(QApplication::focusWidget(), key);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(f.stored("Record", entry).toString(), Mask::parse(kMask).store(QStringLiteral("1234")));
        // ItemID proves the mark went to an entry of the event actually shown.
        QCOMPARE(f.stored("ItemID", entry).toInt(), shown);
        QCOMPARE(f.prompter.shown.size(), told + 1);
    }

    // A mark typed into the grid and not saved is asked about on closing:
    // Yes writes it, No drops it.
    void closingWithATypedMarkAsks_data()
    {
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes saves") << Prompter::Answer::Yes << true;
        QTest::newRow("no drops") << Prompter::Answer::No << false;
    }
    void closingWithATypedMarkAsks()
    {
        QFETCH(Prompter::Answer, answer);
        QFETCH(bool, saved);
        Fixture f;
        f.show();
        DataGrid* grid = f.window->grid();
        grid->setFocus();
        grid->setCurrentIndex(f.cell(103, "Record"));
        for (const char key : {'1', '4', '0', '0'})
            QTest::keyClick(QApplication::focusWidget(), key);
        // The close question takes its answer from this queue.
        f.prompter.threeWayAnswers = {answer};
        button(f.window.get(), "BtnExit")->click();
        // Exactly one question is asked, and the window closes with either answer.
        QCOMPARE(f.prompter.texts(), QStringList{"数据已修改，是否保存？"});
        QVERIFY(!f.window->isVisible());
        QCOMPARE(f.stored("Record", 103).toString(),
                 saved ? Mask::parse(kMask).store(QStringLiteral("1400")) : QStringLiteral("06.50"));
    }

    void rankingTiesPlacesAndDrawsThemInBoldRed()
    {
        Fixture f;
        f.show();
        // 101 and 102 share place 1 and 103 gets place 3. tiedPlaces lists the tied place as
        // "/1/", and the event is marked finished.
        control<QToolButton>(f.window.get(), "BtnRank")->click();
        QCOMPARE(f.stored("StortNO", 101).toString(), QStringLiteral("1"));
        QCOMPARE(f.stored("StortNO", 102).toString(), QStringLiteral("1"));
        QCOMPARE(f.stored("StortNO", 103).toString(), QStringLiteral("3"));
        QCOMPARE(f.window->tiedPlaces(), QStringLiteral("/1/"));
        QCOMPARE(f.window->currentEventId(), std::optional<int>(10));
        // Row 0 of the event grid is event 10, which has order index 1.
        QCOMPARE(control<DataGrid>(f.window.get(), "DBGridEh2")->recordSet()->value(0, QStringLiteral("IsPlayOver")).toBool(), true);
        // Only the tied places are drawn red; 103's cell must have no red pixels at all.
        QVERIFY(f.redPixels(f.cell(101, "StortNO")) > 0);
        QVERIFY(f.redPixels(f.cell(102, "StortNO")) > 0);
        QCOMPARE(f.redPixels(f.cell(103, "StortNO")), 0);

        // The award pays both tied firsts in full, with the record bonus.
        control<QToolButton>(f.window.get(), "BtnGetPay")->click();
        // Both tied firsts get the full 9 plus the bonus of 5, since 07.20 beats the 07.00 record
        // and larger is better; 103 gets 6 with no bonus.
        QCOMPARE(f.stored("GetPay", 101).toDouble(), 14.0);
        QCOMPARE(f.stored("GetPay", 102).toDouble(), 14.0);
        QCOMPARE(f.stored("GetPay", 103).toDouble(), 6.0);
        // The window's record set holds the award too, not only the database.
        QCOMPARE(f.entries().value(f.rowOf(103), QStringLiteral("GetPay")).toDouble(), 6.0);
    }

    void recordUnitChangeReachesTheDictionary()
    {
        Fixture f;
        f.show();
        // The unit is only written when BtnChangeUnit is clicked. It reaches both the event and
        // dictionary event 5, and OrderType is expected to read 0 afterwards.
        control<QComboBox>(f.window.get(), "CmbRecordUnit")->setCurrentText(QStringLiteral("秒.毫秒"));
        control<QToolButton>(f.window.get(), "BtnChangeUnit")->click();
        QCOMPARE(f.prompter.lastText(), QStringLiteral("成绩单位更改成功!"));
        QCOMPARE(f.prompter.shown.last().caption, QStringLiteral("提示"));
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT RecordUnit FROM GameItems WHERE GameItemsID=10")).toString(),
                 QStringLiteral("秒.毫秒"));
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT OrderType FROM GameItems WHERE GameItemsID=10")).toInt(), 0);
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT RecordUnit FROM SetItems WHERE SetItemsID=5")).toString(),
                 QStringLiteral("秒.毫秒"));
    }

    void fontSizeReachesBothResultGrids()
    {
        Fixture f;
        f.show();
        control<QSpinBox>(f.window.get(), "SpinFontSize")->setValue(16);
        QCOMPARE(f.window->grid()->font().pointSize(), 16);
        QCOMPARE(control<DataGrid>(control<TFillRecordComponentsTab>(f.window.get(), "TabSheet2"), "DBGridEh3")->font().pointSize(), 16);
    }

    void rightsGovernTheCommandButtons()
    {
        Fixture f;
        // Tag 0 is set on three buttons before showing. BtnPlayAgain keeps its tag and stays
        // enabled. The components tab's BtnAlmEdit ends up disabled too, though only BtnEdit's tag
        // was changed.
        for (QToolButton* b : {control<QToolButton>(f.window.get(), "BtnRank"), control<QToolButton>(f.window.get(), "BtnGetPay"), button(f.window.get(), "BtnEdit")})
            setRightsTag(b, 0);
        f.show();
        QVERIFY(!control<QToolButton>(f.window.get(), "BtnRank")->isEnabled());
        QVERIFY(!control<QToolButton>(f.window.get(), "BtnGetPay")->isEnabled());
        QVERIFY(control<QToolButton>(f.window.get(), "BtnPlayAgain")->isEnabled());
        QVERIFY(!control<QToolButton>(control<TFillRecordComponentsTab>(f.window.get(), "TabSheet2"), "BtnAlmEdit")->isEnabled());

        // Without the edit right a typed mark is not kept.
        DataGrid* grid = f.window->grid();
        grid->setFocus();
        grid->setCurrentIndex(f.cell(103, "Record"));
        for (const char key : {'0', '7', '1', '2'})
            QTest::keyClick(QApplication::focusWidget(), key);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Without the edit right, Enter writes nothing and ends the edit.
        QCOMPARE(f.stored("Record", 103).toString(), QStringLiteral("06.50"));
        QVERIFY(!f.entries().isEditing());
    }

    void popupMenusManageEntriesAndEvents()
    {
        Fixture f;
        f.show();
        // The handler is registered before the action that opens the dialog. It picks athlete 14,
        // the one with no entry yet.
        whenShown<TFrmSelectPlayer>([](TFrmSelectPlayer* select) {
            QVERIFY(control<DataGrid>(select, "DBGridEh1")->recordSet()->locate(QStringLiteral("PlayerID"), 14));
            control<QPushButton>(select, "BtnSelect")->click();
        });
        control<QAction>(f.window.get(), "ActAddEntry")->trigger();
        // The new entry becomes the current row, carrying athlete 14's name and unit 2's short
        // name.
        QCOMPARE(f.entries().rowCount(), 4);
        const int added = f.entries().field(QStringLiteral("GameUnitID")).toInt();
        QCOMPARE(f.entries().field(QStringLiteral("UnitName")).toString(), QStringLiteral("运动员14"));
        QCOMPARE(f.entries().field(QStringLiteral("ShortName")).toString(), QStringLiteral("二中"));

        // Confirm answers are queued before each delete that asks for one.
        f.prompter.confirmAnswers = {true};
        f.entries().locate(QStringLiteral("GameUnitID"), 103);
        control<QAction>(f.window.get(), "ActDeleteEntry")->trigger();
        QCOMPARE(f.prompter.lastText(), QStringLiteral("确认删除运动员13吗?"));
        QCOMPARE(f.entries().rowCount(), 3);
        QCOMPARE(f.rowOf(103), -1);
        QVERIFY(f.rowOf(added) >= 0);

        // Deleting event 20 leaves two events, and the window moves to one of them.
        f.chooseEvent(20);
        f.prompter.confirmAnswers = {true};
        control<QAction>(f.window.get(), "ActDeleteEvent")->trigger();
        QCOMPARE(f.prompter.lastText(), QStringLiteral("确认删除乙组女子100米预赛吗?"));
        QCOMPARE(control<DataGrid>(f.window.get(), "DBGridEh2")->recordSet()->rowCount(), 2);
        QVERIFY(f.window->currentEventId().has_value());
    }

    void nextRoundBecomesTheCurrentEvent()
    {
        Fixture f;
        f.show();
        // The event is ranked first; the next round is built from the ranked event.
        control<QToolButton>(f.window.get(), "BtnRank")->click();
        whenShown<TFrmPlayAgain>([](TFrmPlayAgain* next) {
            // The new event's points table is only looked at.
            whenShown<TFrmConfig>([](TFrmConfig* points) { static_cast<QDialog*>(points)->reject(); });
            control<QPushButton>(next, "BtnOK")->click();
        });
        control<QToolButton>(f.window.get(), "BtnPlayAgain")->click();
        const std::optional<int> now = f.window->currentEventId();
        // The new round gets a new id and the 决赛 name, and the event grid grows from three events
        // to four.
        QVERIFY(now.has_value() && *now != 10);
        QCOMPARE(control<QLineEdit>(f.window.get(), "EditPlayItem")->text(), QStringLiteral("甲组男子跳远决赛"));
        QCOMPARE(control<DataGrid>(f.window.get(), "DBGridEh2")->recordSet()->rowCount(), 4);
    }

    void nextRoundListOpensForTheCurrentEvent()
    {
        Fixture f;
        f.show();
        // -1 stays there if the dialog never opens.
        int heats = -1;
        whenShown<TFrmBtnPlayAgainPrint>([&](TFrmBtnPlayAgainPrint* list) {
            heats = control<QComboBox>(list, "CBGroup")->count();
            list->reject();
        });
        control<QToolButton>(f.window.get(), "BtnPlayAgainList")->click();
        // The heat list must hold one item per distinct heat of event 10. COALESCE makes null
        // heats count as one; all fixture entries are in heat "1".
        QCOMPARE(heats, f.db->scalar(QStringLiteral("SELECT COUNT(DISTINCT COALESCE(RunGroup,'')) FROM GameUnit "
                                                    "WHERE ItemID=10")).toInt());
    }

    // "精简打印" previews the listed entries; the components tab prints its
    // rows the same way.
    void compactPrintOpensThePreview()
    {
        Fixture f;
        f.show();
        int pages = -1;
        whenShown<ReportPreview>([&](ReportPreview* preview) {
            pages = preview->pageCount();
            preview->reject();
        });
        button(f.window.get(), "BtnPrint")->click();
        // Three entries fit on one page.
        QCOMPARE(pages, 1);

        f.chooseEvent(30);
        TFillRecordComponentsTab* tab = control<TFillRecordComponentsTab>(f.window.get(), "TabSheet2");
        // Component rows must be generated before the tab has anything to print.
        control<QToolButton>(tab, "BtnCreateItems")->click();
        pages = -1;
        whenShown<ReportPreview>([&](ReportPreview* preview) {
            pages = preview->pageCount();
            preview->reject();
        });
        control<QToolButton>(tab, "BtnAlmPrint")->click();
        QCOMPARE(pages, 1);
    }

    // A component mark typed in place is stored as the component results
    // command stores it, or refused in its words; the row stays current.
    void componentMarksStoreWhatTheCommandStores_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("with a point") << "7.12";
        QTest::newRow("digits alone") << "712";
        QTest::newRow("a colon in metres") << "1:05";
    }
    void componentMarksStoreWhatTheCommandStores()
    {
        QFETCH(QString, keys);
        Fixture f;
        TFillRecordComponentsTab* tab = f.showComponents();
        // The reference save goes to the shot put component, and its refusal, renamed to long
        // jump, is what typing into long jump must show.
        const int shot = f.componentOf("男子铅球");
        QString refusal;
        try {
            saveComponentResults(*f.db, 30, {{.componentId = shot, .mark = keys}});
        } catch (const Error& e) {
            refusal = QString(e.message()).replace(QStringLiteral("男子铅球"), QStringLiteral("男子跳远"));
        }
        f.typeComponentMark(tab, "男子跳远", keys);
        QVERIFY(tab->recordSet().isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (refusal.isEmpty()) {
            QTRY_COMPARE(f.componentMark("男子跳远"), f.componentMark("男子铅球"));
            QVERIFY(!tab->recordSet().isEditing());
            QCOMPARE(tab->recordSet().field(QStringLiteral("PlayItem")).toString(), QStringLiteral("男子跳远"));
        } else {
            QTRY_COMPARE(f.prompter.lastText(), refusal);
            // When refused, the long jump component keeps its default 00.00.
            QCOMPARE(f.componentMark("男子跳远"), QStringLiteral("00.00"));
        }
    }

    // A component mark typed and not saved is asked about on closing; one
    // another workstation changed meanwhile is the operator's choice.
    void typedComponentMarkIsNeverLostSilently_data()
    {
        QTest::addColumn<bool>("conflict");
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::addColumn<QString>("stored");
        // Stored values keep the leading space the mask gives, so keys "680" become " 6.80".
        QTest::newRow("closing: yes saves") << false << Prompter::Answer::Yes << " 6.80";
        QTest::newRow("closing: no drops") << false << Prompter::Answer::No << "00.00";
        QTest::newRow("conflict: yes overwrites") << true << Prompter::Answer::Yes << " 6.80";
        QTest::newRow("conflict: no keeps theirs") << true << Prompter::Answer::No << " 7.05";
    }
    void typedComponentMarkIsNeverLostSilently()
    {
        QFETCH(bool, conflict);
        QFETCH(Prompter::Answer, answer);
        QFETCH(QString, stored);
        Fixture f;
        TFillRecordComponentsTab* tab = f.showComponents();
        f.typeComponentMark(tab, "男子跳远", QStringLiteral("680"));
        if (conflict) {
            // While the edit is still open, the command writes 7.05 to the same component, as
            // another workstation would. Enter then finds the row changed and asks: Yes overwrites
            // with 6.80, and No keeps 7.05 and shows it in the row.
            saveComponentResults(*f.db, 30, {{.componentId = f.componentOf("男子跳远"), .mark = QStringLiteral("7.05")}});
            f.prompter.confirmAnswers = {answer == Prompter::Answer::Yes};
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(!tab->recordSet().isEditing());
            QVERIFY2(f.prompter.lastText().contains(QStringLiteral("比赛成绩")), qPrintable(f.prompter.lastText()));
            QCOMPARE(tab->recordSet().field(QStringLiteral("Record")).toString(), stored);
        } else {
            // With no conflict, closing through BtnAlmExit asks the three-way question.
            f.prompter.threeWayAnswers = {answer};
            control<QToolButton>(tab, "BtnAlmExit")->click();
            QCOMPARE(f.prompter.texts(), QStringList{"数据已修改，是否保存？"});
            QVERIFY(!f.window->isVisible());
        }
        // On every path the database ends up holding the expected mark.
        QCOMPARE(f.componentMark("男子跳远"), stored);
    }

    void combinedTabGeneratesScoresAndTotals()
    {
        Fixture f;
        f.show();
        TFillRecordComponentsTab* tab = control<TFillRecordComponentsTab>(f.window.get(), "TabSheet2");
        // Long jump is current on opening, so generating components is disabled until event 30 is
        // chosen.
        QVERIFY(!control<QToolButton>(tab, "BtnCreateItems")->isEnabled()); // long jump is not a combined event
        f.chooseEvent(30);
        QVERIFY(control<QToolButton>(tab, "BtnCreateItems")->isEnabled());
        control<QToolButton>(tab, "BtnCreateItems")->click();
        RecordSet& rows = tab->recordSet();
        // One entry times two components gives two rows.
        QCOMPARE(rows.rowCount(), 2);
        control<QTabWidget>(f.window.get(), "PageControl1")->setCurrentIndex(1);
        for (const auto& [item, keys] : {std::pair{"男子跳远", "7.00"}, std::pair{"男子铅球", "1500"}}) {
            f.typeComponentMark(tab, item, QString::fromLatin1(keys));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(!rows.isEditing());
        }
        // Keys "7.00" store as " 7.00" and "1500" as "15.00" under the mask.
        QCOMPARE(f.componentMark("男子跳远"), QStringLiteral(" 7.00"));
        QCOMPARE(f.componentMark("男子铅球"), QStringLiteral("15.00"));
        control<QToolButton>(tab, "BtnScore")->click();
        // The two component scores sum to 814 + 790 = 1604, and BtnSumScore writes that total as
        // entry 301's Record, "1604.00".
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT SUM(GetPay) FROM GameUnitAlmightiness WHERE ItemID=30"))
                     .toInt(),
                 814 + 790);
        control<QToolButton>(tab, "BtnSumScore")->click();
        QCOMPARE(f.stored("Record", 301).toString(), QStringLiteral("1604.00"));
        // Row 0 is entry 301, the combined event's only entry.
        QCOMPARE(f.entries().value(0, QStringLiteral("Record")).toString(), QStringLiteral("1604.00"));

        // The filter narrows the pane; ranking takes the chosen component.
        control<QComboBox>(tab, "CmbAlmItem")->setCurrentText(QStringLiteral("男子铅球"));
        QCOMPARE(rows.rowCount(), 1);
        // The ranking slot is called directly and ranks only the filtered shot put row.
        tab->BtnItemStortClick();
        QCOMPARE(rows.value(0, QStringLiteral("StortNO")).toString(), QStringLiteral("1"));
        f.prompter.confirmAnswers = {true};
        QCOMPARE(control<QAction>(tab, "ActDeleteComponent")->text(), QStringLiteral("删除分项:男子铅球"));
        control<QAction>(tab, "ActDeleteComponent")->trigger();
        QCOMPARE(f.prompter.lastText(), QStringLiteral("确认删除分项:男子铅球吗?"));
        // Deleting the shot put component empties the pane, which is still filtered to it.
        QVERIFY(rows.isEmpty());
    }
};

QTEST_MAIN(TestFillRecordWindow)
#include "tst_fill_record_window.moc"
