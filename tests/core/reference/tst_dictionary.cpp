// Event dictionary rules, driven the way the dictionary window drives them:
// a record set on the dictionary, the unit change, the values of a save,
// the delete with its dependents, and the selection list's filter.
#include "support/TestDb.h"

#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/records/RecordSet.h"
#include "core/reference/EventDictionary.h"

#include <QtTest>

using namespace velmora;

namespace {

const QString kPlayItem = QStringLiteral("PlayItem");
const QString kRecordUnit = QStringLiteral("RecordUnit");
const QString kNewRecord = QStringLiteral("NewRecord");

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
    set.setField(kRecordUnit, unit);
    const auto change = dictionaryUnitChange(unit, set.state());
    if (change && change->standingRecord)
        set.setField(kNewRecord, *change->standingRecord);
}

// New, a unit, a name, Save with the unit's direction (as the buttons show it).
int addEvent(RecordSet& set, const QString& name, const QString& unit,
             const QString& kind = QStringLiteral("径赛"), const QString& sex = QStringLiteral("男子"),
             bool combined = false)
{
    set.append();
    setNewDictionaryEventDefaults(set, kind, sex);
    chooseUnit(set, unit);
    set.setField(kPlayItem, name);
    set.setField(QStringLiteral("IsAlmightiness"), combined);
    prepareDictionaryEventSave(set, *dictionaryUnitChange(unit, set.state())->direction);
    set.apply();
    return set.field(QStringLiteral("SetItemsID")).toInt();
}

Row storedEvent(Db& db, int id)
{
    return db.first(QStringLiteral("SELECT * FROM SetItems WHERE SetItemsID=?"), {id});
}

void addComponent(Db& db, int id, int setItemsId, const QString& name)
{
    db.exec(QStringLiteral("INSERT INTO SetAlmightinessItems(SetAlmightinessItemsID,SetItemsID,"
                           "PlayItem,RecordUnit,OrderIndex) VALUES(?,?,?,?,?)"),
            {id, setItemsId, name, QStringLiteral("米"), 1});
}

int count(Db& db, const QString& sql, const Params& params = {})
{
    return db.scalar(sql, params).toInt();
}

// Makes every delete of a dictionary event fail, to break a delete half-way.
void refuseEventDeletes(Db& db)
{
    if (test::isPostgres()) {
        db.exec(QStringLiteral("CREATE FUNCTION refuse_event() RETURNS trigger AS $$ BEGIN "
                               "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
        db.exec(QStringLiteral("CREATE TRIGGER refuse_event BEFORE DELETE ON SetItems "
                               "FOR EACH ROW EXECUTE FUNCTION refuse_event()"));
    } else {
        db.exec(QStringLiteral("CREATE TRIGGER refuse_event BEFORE DELETE ON SetItems "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
}

QStringList shownNames(const RecordSet& set)
{
    QStringList names;
    for (int r = 0; r < set.rowCount(); ++r)
        names << set.value(r, kPlayItem).toString();
    return names;
}

} // namespace

class TestDictionary : public QObject {
    Q_OBJECT
private slots:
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

        const auto browsing = dictionaryUnitChange(unit, S::Browsing);
        QCOMPARE(browsing->mask, mask);
        QVERIFY(!browsing->standingRecord);
        QVERIFY(!browsing->direction);
    }

    void unknownUnitChangesNothing()
    {
        QVERIFY(!dictionaryUnitChange(QString(), RecordSet::State::Inserting));
        QVERIFY(!dictionaryUnitChange(QStringLiteral("公里"), RecordSet::State::Editing));
    }

    void dropDownLists()
    {
        QCOMPARE(dictionaryKinds(), (QStringList{"径赛", "田赛", "游泳"}));
        QCOMPARE(dictionarySexes(), (QStringList{"男子", "女子", "混合"}));
        QCOMPARE(dictionaryUnitNames(),
                 (QStringList{"米", "(分数)", "秒.毫秒", "分:秒.毫秒", "小时:分:秒.毫秒"}));
    }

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
        Ids::setNext(*db, QLatin1Char('A'), 70);
        auto set = openDictionary(*db);

        const int id = addEvent(*set, QStringLiteral("100米"), unit, QStringLiteral("田赛"),
                                QStringLiteral("女子"));
        QCOMPARE(id, 70);
        const Row r = storedEvent(*db, id);
        QCOMPARE(r.text(kPlayItem), QStringLiteral("100米"));
        QCOMPARE(r.text(kRecordUnit), unit);
        QCOMPARE(r.text(kNewRecord), record);
        QCOMPARE(r.toBool(QStringLiteral("OrderType")), orderType);
        QCOMPARE(r.text(QStringLiteral("MaskString")), mask);
        QCOMPARE(r.text(QStringLiteral("DefaultValue")), emptyMark);
        QCOMPARE(r.text(QStringLiteral("Kind")), QStringLiteral("田赛"));
        QCOMPARE(r.text(QStringLiteral("Sex")), QStringLiteral("女子"));
        QVERIFY(!r.toBool(QStringLiteral("IsTeam")));
        QVERIFY(!r.toBool(QStringLiteral("IsAlmightiness")));
    }

    void newRowStartsInMetres()
    {
        auto db = test::freshDb();
        auto set = openDictionary(*db);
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
        auto set = openDictionary(*db);
        const int id = addEvent(*set, QStringLiteral("跳远"), QStringLiteral("米"));
        set->setField(kNewRecord, QStringLiteral(" 7.85"));
        set->apply();

        set->edit();
        chooseUnit(*set, QStringLiteral("秒.毫秒"));
        QCOMPARE(dictionaryEditMask(*set), QStringLiteral("!90.00;1;_"));
        prepareDictionaryEventSave(*set, Direction::SmallerIsBetter);
        set->apply();

        const Row r = storedEvent(*db, id);
        QCOMPARE(r.text(kNewRecord), QStringLiteral(" 7.85"));
        QCOMPARE(r.text(kRecordUnit), QStringLiteral("秒.毫秒"));
        QCOMPARE(r.toBool(QStringLiteral("OrderType")), false);
        QCOMPARE(r.text(QStringLiteral("DefaultValue")), QStringLiteral("99.99"));
    }

    void editMaskIsTheRowsOwnStoredMask()
    {
        auto db = test::freshDb();
        db->exec(QStringLiteral("INSERT INTO SetItems(SetItemsID,PlayItem,RecordUnit,MaskString) "
                                "VALUES(1,'100米','秒.毫秒','!90.0;1;_'),(2,'x','分:秒.毫秒',NULL)"));
        auto set = openDictionary(*db);
        QCOMPARE(dictionaryEditMask(*set), QStringLiteral("!90.0;1;_"));
        set->setCurrentRow(1);
        QCOMPARE(dictionaryEditMask(*set), QStringLiteral("!90:00.00;1;_"));
    }

    void emptyUnitIsAcceptedWithoutMask()
    {
        auto db = test::freshDb();
        auto set = openDictionary(*db);
        set->append();
        set->setField(kPlayItem, QStringLiteral("趣味接力"));
        prepareDictionaryEventSave(*set, Direction::SmallerIsBetter);
        set->apply();
        const Row r = storedEvent(*db, set->field(QStringLiteral("SetItemsID")).toInt());
        QCOMPARE(r.text(QStringLiteral("MaskString")), QString());
        QCOMPARE(r.text(QStringLiteral("DefaultValue")), QString());
    }

    void onlyACombinedEventIsHandedToItsComponents()
    {
        auto db = test::freshDb();
        auto set = openDictionary(*db);
        addEvent(*set, QStringLiteral("100米"), QStringLiteral("秒.毫秒"));
        QVERIFY(!combinedEventToDefine(*set));
        const int combined = addEvent(*set, QStringLiteral("男子十项全能"), QStringLiteral("(分数)"),
                                      QStringLiteral("田赛"), QStringLiteral("男子"), true);
        QCOMPARE(combinedEventToDefine(*set), std::optional<int>(combined));
        QVERIFY(storedEvent(*db, combined).toBool(QStringLiteral("IsAlmightiness")));

        set->setCurrentRow(0);
        QVERIFY(!combinedEventToDefine(*set));
        set->setFilter({{.field = "SetItemsID", .value = -5}});
        QVERIFY(!combinedEventToDefine(*set));
    }

    void deleteTakesTheComponentsAndLeavesMeetEvents()
    {
        auto db = test::freshDb();
        auto set = openDictionary(*db);
        const int other = addEvent(*set, QStringLiteral("女子七项全能"), QStringLiteral("(分数)"),
                                   QStringLiteral("田赛"), QStringLiteral("女子"), true);
        const int combined = addEvent(*set, QStringLiteral("男子十项全能"), QStringLiteral("(分数)"),
                                      QStringLiteral("田赛"), QStringLiteral("男子"), true);
        addComponent(*db, 1, combined, QStringLiteral("男子100米"));
        addComponent(*db, 2, combined, QStringLiteral("男子跳远"));
        addComponent(*db, 3, other, QStringLiteral("女子200米"));
        db->exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,OldItemID,PlayItem) "
                                "VALUES(1,1,?,'男子十项全能')"),
                 {combined});

        set->markDelete();
        set->apply([&](Db& d) { deleteDictionaryEventDependents(d, combined); });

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
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM GameItems")), 1);
    }

    void failedDeleteLeavesEventAndComponents()
    {
        auto db = test::freshDb();
        auto set = openDictionary(*db);
        const int combined = addEvent(*set, QStringLiteral("男子十项全能"), QStringLiteral("(分数)"),
                                      QStringLiteral("田赛"), QStringLiteral("男子"), true);
        addComponent(*db, 1, combined, QStringLiteral("男子100米"));
        refuseEventDeletes(*db);

        set->markDelete();
        QVERIFY_THROWS_EXCEPTION(
            Error, set->apply([&](Db& d) { deleteDictionaryEventDependents(d, combined); }));
        set->cancel();

        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM SetItems")), 1);
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM SetAlmightinessItems")), 1);
        QCOMPARE(shownNames(*set), QStringList{QStringLiteral("男子十项全能")});
    }

    void awkwardTextIsStoredAndFoundExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("apostrophe") << "O'Neil's 100米";
        QTest::newRow("doubled quotes") << "''; DROP TABLE SetItems; --";
        QTest::newRow("double quote and semicolon") << "\"跳远\"; 预赛";
        QTest::newRow("star and and-word") << "初中*' And Kind='x";
    }
    void awkwardTextIsStoredAndFoundExactly()
    {
        QFETCH(QString, text);
        auto db = test::freshDb();
        auto set = openDictionary(*db);
        addEvent(*set, QStringLiteral("铅球"), QStringLiteral("米"));
        set->append();
        setNewDictionaryEventDefaults(*set, QStringLiteral("田赛"), QStringLiteral("男子"));
        set->setField(kPlayItem, text);
        set->setField(QStringLiteral("AgeGroup"), text);
        set->setField(QStringLiteral("NRKeeper"), text);
        prepareDictionaryEventSave(*set, Direction::LargerIsBetter);
        set->apply();
        const int id = set->field(QStringLiteral("SetItemsID")).toInt();

        const Row r = storedEvent(*db, id);
        QCOMPARE(r.text(kPlayItem), text);
        QCOMPARE(r.text(QStringLiteral("AgeGroup")), text);
        QCOMPARE(r.text(QStringLiteral("NRKeeper")), text);
        QVERIFY(dictionaryFilterLists(*db).ageGroups.contains(text));

        auto selection = openDictionary(*db);
        selection->setFilter(dictionarySelectionFilter(QString(), text, QString()));
        QCOMPARE(shownNames(*selection), QStringList{text});
    }

    void selectionFilterKeepsRowsBeginningWithTheChoice()
    {
        auto db = test::freshDb();
        auto set = openDictionary(*db);
        const auto add = [&](const QString& name, const QString& kind, const QString& sex,
                             const QString& group) {
            set->append();
            setNewDictionaryEventDefaults(*set, kind, sex);
            set->setField(kPlayItem, name);
            set->setField(QStringLiteral("AgeGroup"), group);
            prepareDictionaryEventSave(*set, Direction::LargerIsBetter);
            set->apply();
        };
        add(QStringLiteral("甲"), QStringLiteral("径赛"), QStringLiteral("男子"), QStringLiteral("初中"));
        add(QStringLiteral("乙"), QStringLiteral("径赛"), QStringLiteral("女子"), QStringLiteral("初中甲组"));
        add(QStringLiteral("丙"), QStringLiteral("田赛"), QStringLiteral("男子"), QStringLiteral("初中"));
        add(QStringLiteral("丁"), QStringLiteral("径赛"), QStringLiteral("男子"), QStringLiteral("高中"));
        add(QStringLiteral("戊"), QString(), QString(), QString());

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
        QCOMPARE(shownNames(*selection), (QStringList{"甲", "乙"}));
        selection->setFilter(dictionarySelectionFilter(QStringLiteral("径赛"), QStringLiteral("初中"),
                                                       QStringLiteral("男子")));
        QCOMPARE(shownNames(*selection), QStringList{"甲"});

        const DictionaryFilterLists lists = dictionaryFilterLists(*db);
        QCOMPARE(QSet<QString>(lists.kinds.begin(), lists.kinds.end()),
                 (QSet<QString>{"径赛", "田赛"}));
        QCOMPARE(QSet<QString>(lists.sexes.begin(), lists.sexes.end()),
                 (QSet<QString>{"男子", "女子"}));
        QCOMPARE(QSet<QString>(lists.ageGroups.begin(), lists.ageGroups.end()),
                 (QSet<QString>{"初中", "初中甲组", "高中"}));
    }
};

VELMORA_DB_TEST_MAIN(TestDictionary)
#include "tst_dictionary.moc"
