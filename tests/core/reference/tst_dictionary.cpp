// Event dictionary rules: the unit change the dictionary window drives
// through a record set, the save and delete commands, and the selection
// list's filter.
#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/records/RecordSet.h"
#include "core/reference/DictionaryCommands.h"
#include "core/reference/EventDictionary.h"
#include "support/RefuseWrites.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;

namespace {

const QString kPlayItem = QStringLiteral("PlayItem");
const QString kRecordUnit = QStringLiteral("RecordUnit");
const QString kNewRecord = QStringLiteral("NewRecord");

// Opens a RecordSet over SetItems, keyed by SetItemsID and taking new ids from the 'A' series,
// with dictionarySql() as its base query. setBaseSql must come before open() so that the rows come
// from that query. The caller owns the returned set.
std::unique_ptr<RecordSet> openDictionary(Db& db)
{
    auto set = std::make_unique<RecordSet>(
        db, RecordTarget{QStringLiteral("SetItems"), QStringLiteral("SetItemsID"), QLatin1Char('A')});
    set->setBaseSql(dictionarySql());
    set->open();
    return set;
}

// Chooses a unit as the drop-down does: the bound field, then its rule.
void chooseUnit(RecordSet& set, const QString& unit)
{
    // Writes the bound field first, so the set already holds the new unit, and then asks the unit
    // rule using the set's current state. Only when the rule returns a standing record is
    // NewRecord overwritten. The tests below show this happens while inserting, so a record typed
    // during Editing stays as it is.
    set.setField(kRecordUnit, unit);
    // An empty or unknown unit gives an empty optional, as unknownUnitChangesNothing shows, and
    // the check below then skips it.
    const auto change = dictionaryUnitChange(unit, set.state());
    if (change && change->standingRecord)
        set.setField(kNewRecord, *change->standingRecord);
}

// A new event in the unit, saved as it starts.
int addEvent(Db& db, const QString& name, const QString& unit,
             const QString& kind = QStringLiteral("径赛"), const QString& sex = QStringLiteral("男子"),
             bool combined = false)
{
    // The draft comes from newDictionaryEvent, so its standing record and direction follow the
    // unit. Its id is 0, so the save inserts and returns the new id. Most tests rely on the
    // default kind and sex.
    DictionaryEventDraft event = newDictionaryEvent(kind, sex, unit);
    event.playItem = name;
    event.isCombined = combined;
    return saveDictionaryEvent(db, event);
}

Row storedEvent(Db& db, int id)
{
    // Reads back the whole stored row, with the id bound as a parameter.
    return db.first(QStringLiteral("SELECT * FROM SetItems WHERE SetItemsID=?"), {id});
}

void addComponent(Db& db, int id, int setItemsId, const QString& name)
{
    // Inserts a component of a combined event directly, with a fixed unit and OrderIndex 1. It
    // goes around the dictionary commands so that the delete tests have components to remove.
    db.exec(QStringLiteral("INSERT INTO SetAlmightinessItems(SetAlmightinessItemsID,SetItemsID,"
                           "PlayItem,RecordUnit,OrderIndex) VALUES(?,?,?,?,?)"),
            {id, setItemsId, name, QStringLiteral("米"), 1});
}

// Returns the first value of the query as an int; callers pass count(*) queries.
int count(Db& db, const QString& sql, const Params& params = {})
{
    return db.scalar(sql, params).toInt();
}

// Every stored event and component, for comparing before and after.
QStringList contents(Db& db)
{
    // Flattens each SetItems row, in id order, to its values joined by '|'. Then it adds each
    // component as its own id and its parent's id. Equal snapshots before and after show that no
    // event or component changed, appeared or vanished.
    QStringList rows;
    for (const Row& r : db.query(QStringLiteral("SELECT * FROM SetItems ORDER BY SetItemsID"))) {
        QStringList values;
        for (int i = 0; i < r.count(); ++i)
            values << r.value(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    for (const Row& r : db.query(QStringLiteral("SELECT SetAlmightinessItemsID, SetItemsID FROM "
                                                "SetAlmightinessItems ORDER BY SetAlmightinessItemsID")))
        rows << QStringLiteral("component %1 of %2")
                    .arg(r.text(QStringLiteral("SetAlmightinessItemsID")), r.text(QStringLiteral("SetItemsID")));
    return rows;
}

// The PlayItem of each row the set currently shows, in row order and after any filter.
QStringList shownNames(const RecordSet& set)
{
    QStringList names;
    for (int r = 0; r < set.rowCount(); ++r)
        names << set.value(r, kPlayItem).toString();
    return names;
}

} // namespace

// Each private slot is a test. A slot ending in _data supplies the rows for the slot with the same
// name without that suffix.
class TestDictionary : public QObject {
    Q_OBJECT
private slots:
    // Pairs each known unit with its mask, the placeholder record set while inserting, and its
    // direction. Metres and score favour larger values, and the three time units favour smaller
    // ones.
    void unitChangeFollowsTheRowsState_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<bool>("largerIsBetter");
        QTest::newRow("metres") << "米" << "!90.00;1;_" << "99.99" << true;
        QTest::newRow("score") << "(分数)" << "!9999.00;1;_" << "9999.99" << true;
        QTest::newRow("seconds") << "秒.毫秒" << "!90.00;1;_" << "00.00" << false;
        QTest::newRow("minutes") << "分:秒.毫秒" << "!90:00.00;1;_" << "00:00.00" << false;
        QTest::newRow("hours") << "小时:分:秒.毫秒" << "!90:00:00.00;1;_" << "00:00:00.00" << false;
    }
    void unitChangeFollowsTheRowsState()
    {
        QFETCH(QString, unit);
        QFETCH(QString, mask);
        QFETCH(QString, placeholder);
        QFETCH(bool, largerIsBetter);
        const Direction direction =
            largerIsBetter ? Direction::LargerIsBetter : Direction::SmallerIsBetter;
        using S = RecordSet::State;

        // While inserting, the change carries all three parts: mask, placeholder record and
        // direction.
        const auto inserting = dictionaryUnitChange(unit, S::Inserting);
        QVERIFY(inserting);
        QCOMPARE(inserting->mask, mask);
        QCOMPARE(inserting->standingRecord, std::optional<QString>(placeholder));
        QCOMPARE(inserting->direction, std::optional<Direction>(direction));

        // Editing keeps the standing record as typed.
        const auto editing = dictionaryUnitChange(unit, S::Editing);
        QCOMPARE(editing->mask, mask);
        QVERIFY(!editing->standingRecord);
        QCOMPARE(editing->direction, std::optional<Direction>(direction));

        // Browsing yields only the mask, with neither a record nor a direction, so moving between
        // rows leaves the stored fields alone.
        const auto browsing = dictionaryUnitChange(unit, S::Browsing);
        QCOMPARE(browsing->mask, mask);
        QVERIFY(!browsing->standingRecord);
        QVERIFY(!browsing->direction);
    }

    void unknownUnitChangesNothing()
    {
        // An empty unit and one outside the list return no change at all, in either state tested.
        QVERIFY(!dictionaryUnitChange(QString(), RecordSet::State::Inserting));
        QVERIFY(!dictionaryUnitChange(QStringLiteral("公里"), RecordSet::State::Editing));
    }

    void dropDownLists()
    {
        // The drop-down contents in order; the unit list holds the five units used in the tables
        // here.
        QCOMPARE(dictionaryKinds(), (QStringList{"径赛", "田赛", "游泳"}));
        QCOMPARE(dictionarySexes(), (QStringList{"男子", "女子", "混合"}));
        QCOMPARE(dictionaryUnitNames(),
                 (QStringList{"米", "(分数)", "秒.毫秒", "分:秒.毫秒", "小时:分:秒.毫秒"}));
    }

    // Each row gives the unit, the standing record the new draft gets, the stored OrderType, the
    // mask and the DefaultValue. The DefaultValue sits at the other end from the record: for
    // seconds the record is 00.00 and the mark 99.99, while for metres it is the reverse.
    void newEventIsSavedWithWhatItsUnitFixes_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("orderType");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("emptyMark");
        QTest::newRow("seconds") << "秒.毫秒" << "00.00" << false << "!90.00;1;_" << "99.99";
        QTest::newRow("metres") << "米" << "99.99" << true << "!90.00;1;_" << "00.00";
        QTest::newRow("score") << "(分数)" << "9999.99" << true << "!9999.00;1;_" << "0000.00";
        QTest::newRow("hours") << "小时:分:秒.毫秒" << "00:00:00.00" << false << "!90:00:00.00;1;_"
                               << "99:99:99.99";
    }
    void newEventIsSavedWithWhatItsUnitFixes()
    {
        QFETCH(QString, unit);
        QFETCH(QString, record);
        QFETCH(bool, orderType);
        QFETCH(QString, mask);
        QFETCH(QString, emptyMark);
        auto db = test::freshDb();
        // Setting the next 'A' id to 70 lets the test check that the insert takes exactly 70 and
        // moves the counter on to 71.
        Ids::setNext(*db, QLatin1Char('A'), 70);

        const int id = addEvent(*db, QStringLiteral("100米"), unit, QStringLiteral("田赛"),
                                QStringLiteral("女子"));
        QCOMPARE(id, 70);
        const Row r = storedEvent(*db, id);
        QCOMPARE(r.text(kPlayItem), QStringLiteral("100米"));
        QCOMPARE(r.text(kRecordUnit), unit);
        QCOMPARE(r.text(kNewRecord), record);
        // OrderType stores the direction as a bool, true where the data row says larger is better.
        QCOMPARE(r.toBool(QStringLiteral("OrderType")), orderType);
        QCOMPARE(r.text(QStringLiteral("MaskString")), mask);
        QCOMPARE(r.text(QStringLiteral("DefaultValue")), emptyMark);
        QCOMPARE(r.text(QStringLiteral("Kind")), QStringLiteral("田赛"));
        QCOMPARE(r.text(QStringLiteral("Sex")), QStringLiteral("女子"));
        // A new event starts as neither team nor combined, because addEvent's combined argument
        // defaults to false.
        QVERIFY(!r.toBool(QStringLiteral("IsTeam")));
        QVERIFY(!r.toBool(QStringLiteral("IsAlmightiness")));
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('A')), 71);
    }

    void newEventStartsAsItsUnitFixes_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("largerIsBetter");
        QTest::newRow("metres") << "米" << "99.99" << true;
        QTest::newRow("minutes") << "分:秒.毫秒" << "00:00.00" << false;
        // An unknown unit still gives a draft, with an empty record and smaller-is-better.
        // dictionaryUnitChange, by contrast, returns nothing for the same unit.
        QTest::newRow("unknown unit") << "公里" << "" << false;
    }
    void newEventStartsAsItsUnitFixes()
    {
        QFETCH(QString, unit);
        QFETCH(QString, record);
        QFETCH(bool, largerIsBetter);
        const DictionaryEventDraft event =
            newDictionaryEvent(QStringLiteral("游泳"), QStringLiteral("混合"), unit);
        // An id of 0 marks a draft not yet stored, which makes saving insert rather than update.
        QCOMPARE(event.id, 0);
        QCOMPARE(event.kind, QStringLiteral("游泳"));
        QCOMPARE(event.sex, QStringLiteral("混合"));
        QCOMPARE(event.recordUnit, unit);
        QCOMPARE(event.newRecord, record);
        QCOMPARE(event.direction, largerIsBetter ? Direction::LargerIsBetter : Direction::SmallerIsBetter);
        QVERIFY(!event.isTeam);
        QVERIFY(!event.isCombined);
    }

    void newRowStartsInMetres()
    {
        auto db = test::freshDb();
        auto set = openDictionary(*db);
        // append puts the set into inserting, so the defaults are written into the new row. The
        // unit chosen is metres whatever kind and sex are passed, and the returned change matches
        // the inserting rule for metres.
        set->append();
        const DictionaryUnitChange change =
            setNewDictionaryEventDefaults(*set, QStringLiteral("游泳"), QStringLiteral("混合"));
        QCOMPARE(change.mask, QStringLiteral("!90.00;1;_"));
        QCOMPARE(change.direction, std::optional<Direction>(Direction::LargerIsBetter));
        QCOMPARE(set->field(kRecordUnit).toString(), QStringLiteral("米"));
        QCOMPARE(set->field(kNewRecord).toString(), QStringLiteral("99.99"));
        QCOMPARE(set->field(QStringLiteral("Kind")).toString(), QStringLiteral("游泳"));
        QCOMPARE(set->field(QStringLiteral("Sex")).toString(), QStringLiteral("混合"));
        QVERIFY(!set->field(QStringLiteral("IsTeam")).toBool());
        QVERIFY(!set->field(QStringLiteral("IsAlmightiness")).toBool());
    }

    void unitChangeWhileEditingKeepsTheTypedRecord()
    {
        auto db = test::freshDb();
        DictionaryEventDraft event = newDictionaryEvent(QStringLiteral("田赛"), QStringLiteral("男子"),
                                                        QStringLiteral("米"));
        event.playItem = QStringLiteral("跳远");
        // A record as the user typed it, leading space included; it must survive the unit change
        // below.
        event.newRecord = QStringLiteral(" 7.85");
        event.id = saveDictionaryEvent(*db, event);

        auto set = openDictionary(*db);
        // In Editing the unit rule returns no standing record, so chooseUnit leaves " 7.85" in
        // NewRecord.
        set->edit();
        chooseUnit(*set, QStringLiteral("秒.毫秒"));
        // The current row's edit mask already follows the newly chosen seconds unit.
        QCOMPARE(dictionaryEditMask(*set), QStringLiteral("!90.00;1;_"));
        event.recordUnit = set->field(kRecordUnit).toString();
        event.newRecord = set->field(kNewRecord).toString();
        // chooseUnit writes only the set's fields, so the draft's direction is set by hand to what
        // the seconds unit implies.
        event.direction = Direction::SmallerIsBetter;
        // A nonzero id makes the save an update: it returns the same id, and the final count of 1
        // shows no second row was added.
        QCOMPARE(saveDictionaryEvent(*db, event), event.id);

        const Row r = storedEvent(*db, event.id);
        QCOMPARE(r.text(kNewRecord), QStringLiteral(" 7.85"));
        QCOMPARE(r.text(kRecordUnit), QStringLiteral("秒.毫秒"));
        QCOMPARE(r.toBool(QStringLiteral("OrderType")), false);
        QCOMPARE(r.text(QStringLiteral("MaskString")), QStringLiteral("!90.00;1;_"));
        // Mask and DefaultValue are derived again from the new unit on save, while the typed
        // record is kept.
        QCOMPARE(r.text(QStringLiteral("DefaultValue")), QStringLiteral("99.99"));
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM SetItems")), 1);
    }

    void editWritesEveryField()
    {
        auto db = test::freshDb();
        const int id = addEvent(*db, QStringLiteral("4X100米"), QStringLiteral("秒.毫秒"));
        // A default-constructed draft with every field set by hand shows that an update writes all
        // of them, not only those newDictionaryEvent fills in.
        DictionaryEventDraft event;
        event.id = id;
        event.kind = QStringLiteral("径赛");
        event.ageGroup = QStringLiteral("高中组");
        event.playItem = QStringLiteral("4X400米");
        event.sex = QStringLiteral("女子");
        event.isTeam = true;
        event.recordUnit = QStringLiteral("分:秒.毫秒");
        event.newRecord = QStringLiteral(" 3:45.10");
        event.nrSchool = QStringLiteral("一中");
        event.nrKeeper = QStringLiteral("接力队");
        // NRTime is stored as a date-time, and the check below expects midnight of this date.
        event.nrTime = QDate(2019, 10, 1);
        event.direction = Direction::SmallerIsBetter;
        event.remark = QStringLiteral("决赛");
        QCOMPARE(saveDictionaryEvent(*db, event), id);

        const Row r = storedEvent(*db, id);
        QCOMPARE(r.text(QStringLiteral("AgeGroup")), event.ageGroup);
        QCOMPARE(r.text(kPlayItem), event.playItem);
        QCOMPARE(r.text(QStringLiteral("Sex")), event.sex);
        QVERIFY(r.toBool(QStringLiteral("IsTeam")));
        QVERIFY(!r.toBool(QStringLiteral("IsAlmightiness")));
        QCOMPARE(r.text(kNewRecord), event.newRecord);
        QCOMPARE(r.text(QStringLiteral("NRSchool")), event.nrSchool);
        QCOMPARE(r.text(QStringLiteral("NRKeeper")), event.nrKeeper);
        QCOMPARE(r.dateTime(QStringLiteral("NRTime")), QDateTime(event.nrTime, QTime(0, 0)));
        QCOMPARE(r.text(QStringLiteral("Remark")), event.remark);
        // Mask and default come from the minutes unit; the draft carries neither.
        QCOMPARE(r.text(QStringLiteral("MaskString")), QStringLiteral("!90:00.00;1;_"));
        QCOMPARE(r.text(QStringLiteral("DefaultValue")), QStringLiteral("99:99.99"));
    }

    void refusedSaveChangesNothing_data()
    {
        QTest::addColumn<int>("id"); // -1: the stored event
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ageGroup");
        QTest::addColumn<QString>("refusal");
        // Spaces alone count as a blank name. The third row's age group is 101 characters, one
        // past the limit its message states. The last row uses an id absent from the table, and
        // each row must raise Error with the given text.
        QTest::newRow("new, blank name") << 0 << "  " << "" << "标有红色星号的项目必填，谢谢合作！";
        QTest::newRow("edit, blank name") << -1 << "" << "" << "标有红色星号的项目必填，谢谢合作！";
        QTest::newRow("age group too long")
            << -1 << "跳远" << QString(101, QLatin1Char('x')) << "组别最多100个字符。";
        QTest::newRow("event gone") << 99 << "跳远" << "" << "竞赛项目 99 不存在。";
    }
    void refusedSaveChangesNothing()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, ageGroup);
        QFETCH(QString, refusal);
        auto db = test::freshDb();
        const int stored = addEvent(*db, QStringLiteral("跳远"), QStringLiteral("米"));
        // The snapshot and the next 'A' id are taken before the refused save. Both must be
        // unchanged afterwards, so a refused insert doesn't use up an id.
        const QStringList before = contents(*db);
        const int next = Ids::peekNext(*db, QLatin1Char('A'));
        DictionaryEventDraft event = newDictionaryEvent(QStringLiteral("田赛"), QStringLiteral("男子"),
                                                        QStringLiteral("米"));
        // -1 maps to the stored event, whose id isn't known when the data table is built.
        event.id = id == -1 ? stored : id;
        event.playItem = name;
        event.ageGroup = ageGroup;
        try {
            saveDictionaryEvent(*db, event);
            // Reaching this line means the save returned without throwing.
            QFAIL("no refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), refusal);
        }
        QCOMPARE(contents(*db), before);
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('A')), next);
    }

    void editMaskIsTheRowsOwnStoredMask()
    {
        auto db = test::freshDb();
        // Row 1 stores a mask that differs from its unit's mask, and row 2 stores NULL.
        db->exec(QStringLiteral("INSERT INTO SetItems(SetItemsID,PlayItem,RecordUnit,MaskString) "
                                "VALUES(1,'100米','秒.毫秒','!90.0;1;_'),(2,'x','分:秒.毫秒',NULL)"));
        auto set = openDictionary(*db);
        // A stored mask is returned as stored. For the NULL row at index 1 the mask falls back to
        // the one its minutes unit gives.
        QCOMPARE(dictionaryEditMask(*set), QStringLiteral("!90.0;1;_"));
        set->setCurrentRow(1);
        QCOMPARE(dictionaryEditMask(*set), QStringLiteral("!90:00.00;1;_"));
    }

    void emptyUnitIsAcceptedWithoutMask()
    {
        auto db = test::freshDb();
        // A draft with an empty unit is saved, not refused, and stores an empty mask and default.
        DictionaryEventDraft event;
        event.playItem = QStringLiteral("趣味接力");
        const int id = saveDictionaryEvent(*db, event);
        const Row r = storedEvent(*db, id);
        QCOMPARE(r.text(QStringLiteral("MaskString")), QString());
        QCOMPARE(r.text(QStringLiteral("DefaultValue")), QString());
    }

    // Only a current row that is a combined event yields its id; the single event yields nothing.
    void onlyACombinedEventIsHandedToItsComponents()
    {
        auto db = test::freshDb();
        const int single = addEvent(*db, QStringLiteral("100米"), QStringLiteral("秒.毫秒"));
        const int combined = addEvent(*db, QStringLiteral("男子十项全能"), QStringLiteral("(分数)"),
                                      QStringLiteral("田赛"), QStringLiteral("男子"), true);
        QVERIFY(storedEvent(*db, combined).toBool(QStringLiteral("IsAlmightiness")));

        auto set = openDictionary(*db);
        QVERIFY(set->locate(QStringLiteral("SetItemsID"), single));
        QVERIFY(!combinedEventToDefine(*set));
        QVERIFY(set->locate(QStringLiteral("SetItemsID"), combined));
        QCOMPARE(combinedEventToDefine(*set), std::optional<int>(combined));
        // A filter on id -5 matches no row, so there is no current row and nothing is returned.
        set->setFilter({{.field = "SetItemsID", .value = -5}});
        QVERIFY(!combinedEventToDefine(*set));
    }

    void deleteTakesTheComponentsAndLeavesMeetEvents()
    {
        auto db = test::freshDb();
        // Two combined events with their own components, plus a meet event in GameItems whose
        // OldItemID points at one of them. Deleting that event must remove its own components
        // only.
        const int other = addEvent(*db, QStringLiteral("女子七项全能"), QStringLiteral("(分数)"),
                                   QStringLiteral("田赛"), QStringLiteral("女子"), true);
        const int combined = addEvent(*db, QStringLiteral("男子十项全能"), QStringLiteral("(分数)"),
                                      QStringLiteral("田赛"), QStringLiteral("男子"), true);
        addComponent(*db, 1, combined, QStringLiteral("男子100米"));
        addComponent(*db, 2, combined, QStringLiteral("男子跳远"));
        addComponent(*db, 3, other, QStringLiteral("女子200米"));
        db->exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,OldItemID,PlayItem) "
                                "VALUES(1,1,?,'男子十项全能')"),
                 {combined});

        // The prompter records every prompt. With no answers scripted here the delete goes ahead,
        // as the true result shows.
        test::ScriptedPrompter prompter;
        QVERIFY(deleteDictionaryEvent(*db, prompter, combined));
        // Exactly one confirmation, with this text and caption, is asked before anything is
        // deleted.
        QCOMPARE(prompter.texts(), QStringList{"确认删除吗?"});
        QCOMPARE(prompter.shown[0].caption, QStringLiteral("提示"));

        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM SetItems WHERE SetItemsID=?"),
                       {combined}),
                 0);
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM SetAlmightinessItems WHERE "
                                           "SetItemsID=?"),
                       {combined}),
                 0);
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM SetAlmightinessItems WHERE "
                                           "SetItemsID=?"),
                       {other}),
                 1);
        // The meet event survives even though its OldItemID names the deleted event.
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM GameItems")), 1);
    }

    void answeringNoKeepsTheEvent()
    {
        auto db = test::freshDb();
        const int combined = addEvent(*db, QStringLiteral("男子十项全能"), QStringLiteral("(分数)"),
                                      QStringLiteral("田赛"), QStringLiteral("男子"), true);
        addComponent(*db, 1, combined, QStringLiteral("男子100米"));
        const QStringList before = contents(*db);
        test::ScriptedPrompter prompter;
        // A scripted "no" makes the delete return false and leaves every row as it was.
        prompter.confirmAnswers = {false};
        QVERIFY(!deleteDictionaryEvent(*db, prompter, combined));
        QCOMPARE(contents(*db), before);
    }

    void anEventThatIsGoneIsRefusedWithoutAsking()
    {
        auto db = test::freshDb();
        test::ScriptedPrompter prompter;
        try {
            // A missing id is refused before any prompt, so shown stays empty.
            deleteDictionaryEvent(*db, prompter, 5);
            QFAIL("no refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("竞赛项目 5 不存在。"));
        }
        QVERIFY(prompter.shown.isEmpty());
    }

    void failedDeleteLeavesEventAndComponents()
    {
        auto db = test::freshDb();
        const int combined = addEvent(*db, QStringLiteral("男子十项全能"), QStringLiteral("(分数)"),
                                      QStringLiteral("田赛"), QStringLiteral("男子"), true);
        addComponent(*db, 1, combined, QStringLiteral("男子100米"));
        // DELETE on SetItems is made to fail, so the command throws after confirming. The
        // component is still there afterwards, so its removal isn't kept when the event's delete
        // fails.
        test::refuseWrites(*db, QStringLiteral("SetItems"), QStringLiteral("DELETE"));
        const QStringList before = contents(*db);

        test::ScriptedPrompter prompter;
        QVERIFY_THROWS_EXCEPTION(Error, deleteDictionaryEvent(*db, prompter, combined));

        QCOMPARE(contents(*db), before);
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM SetAlmightinessItems")), 1);
    }

    void awkwardTextIsStoredAndFoundExactly_data()
    {
        QTest::addColumn<QString>("text");
        // Quotes, semicolons, comment marks and a star must each be stored and matched literally.
        QTest::newRow("apostrophe") << "O'Neil's 100米";
        QTest::newRow("doubled quotes") << "''; DROP TABLE SetItems; --";
        QTest::newRow("double quote and semicolon") << "\"跳远\"; 预赛";
        QTest::newRow("star and and-word") << "初中*' And Kind='x";
    }
    void awkwardTextIsStoredAndFoundExactly()
    {
        QFETCH(QString, text);
        auto db = test::freshDb();
        // A plain event beside the awkward one means the filter below must pick one row out of
        // two.
        addEvent(*db, QStringLiteral("铅球"), QStringLiteral("米"));
        DictionaryEventDraft event = newDictionaryEvent(QStringLiteral("田赛"), QStringLiteral("男子"),
                                                        QStringLiteral("米"));
        event.playItem = text;
        event.ageGroup = text;
        event.nrKeeper = text;
        const int id = saveDictionaryEvent(*db, event);

        const Row r = storedEvent(*db, id);
        QCOMPARE(r.text(kPlayItem), text);
        QCOMPARE(r.text(QStringLiteral("AgeGroup")), text);
        QCOMPARE(r.text(QStringLiteral("NRKeeper")), text);
        // The distinct age-group list holds the text unchanged.
        QVERIFY(dictionaryFilterLists(*db).ageGroups.contains(text));

        auto selection = openDictionary(*db);
        // A filter on age group alone. Only the awkward row passes, so its quotes and star are
        // compared as plain text in the prefix match.
        selection->setFilter(dictionarySelectionFilter(QString(), text, QString()));
        QCOMPARE(shownNames(*selection), QStringList{text});
    }

    void selectionFilterKeepsRowsBeginningWithTheChoice()
    {
        auto db = test::freshDb();
        // Saves a metres event with the given name, kind, sex and age group.
        const auto add = [&](const QString& name, const QString& kind, const QString& sex,
                             const QString& group) {
            DictionaryEventDraft event = newDictionaryEvent(kind, sex, QStringLiteral("米"));
            event.playItem = name;
            event.ageGroup = group;
            saveDictionaryEvent(*db, event);
        };
        add(QStringLiteral("甲"), QStringLiteral("径赛"), QStringLiteral("男子"), QStringLiteral("初中"));
        add(QStringLiteral("乙"), QStringLiteral("径赛"), QStringLiteral("女子"), QStringLiteral("初中甲组"));
        add(QStringLiteral("丙"), QStringLiteral("田赛"), QStringLiteral("男子"), QStringLiteral("初中"));
        add(QStringLiteral("丁"), QStringLiteral("径赛"), QStringLiteral("男子"), QStringLiteral("高中"));
        // An event with empty kind, sex and group; it matches no filter that has a choice.
        add(QStringLiteral("戊"), QString(), QString(), QString());

        // Each non-empty choice becomes a prefix term placed after a term that every row passes
        // (SetItemsID not -1). Empty choices add no term, so an all-empty filter keeps every row.
        const LocalFilter filter = dictionarySelectionFilter(QStringLiteral("径赛"),
                                                             QStringLiteral("初中"), QString());
        const FilterTerm everyRow{.field = "SetItemsID",
                                  .compare = FilterTerm::Compare::NotEqual,
                                  .value = -1};
        QCOMPARE(filter, (LocalFilter{everyRow,
                                      {.field = "Kind", .value = "径赛", .prefix = true},
                                      {.field = "AgeGroup", .value = "初中", .prefix = true}}));
        QCOMPARE(dictionarySelectionFilter(QString(), QString(), QString()), LocalFilter{everyRow});

        auto selection = openDictionary(*db);
        selection->setFilter(filter);
        // "初中甲组" begins with "初中", so 乙 passes. 丙 fails on kind, 丁 fails on group, and 戊 fails
        // both.
        QCOMPARE(shownNames(*selection), (QStringList{"甲", "乙"}));
        selection->setFilter(dictionarySelectionFilter(QStringLiteral("径赛"), QStringLiteral("初中"),
                                                       QStringLiteral("男子")));
        // Adding sex drops 乙, which is 女子.
        QCOMPARE(shownNames(*selection), QStringList{"甲"});

        // The lists are compared as sets, so order and repeats aren't checked. The empty values
        // from 戊 appear in none of them.
        const DictionaryFilterLists lists = dictionaryFilterLists(*db);
        QCOMPARE(QSet<QString>(lists.kinds.begin(), lists.kinds.end()),
                 (QSet<QString>{"径赛", "田赛"}));
        QCOMPARE(QSet<QString>(lists.sexes.begin(), lists.sexes.end()),
                 (QSet<QString>{"男子", "女子"}));
        QCOMPARE(QSet<QString>(lists.ageGroups.begin(), lists.ageGroups.end()),
                 (QSet<QString>{"初中", "初中甲组", "高中"}));
    }
};

// The test-support macro supplies main() for this test class.
VELMORA_DB_TEST_MAIN(TestDictionary)
#include "tst_dictionary.moc"
