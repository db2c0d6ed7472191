// The cached-update record set behind every maintenance grid: opening,
// local filter, locate, sort, and applying one change in one transaction.
#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/records/RecordSet.h"
#include "core/records/RowConflict.h"
#include "support/MeetBuilder.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;

namespace {

// No order clause, so reopening shows no order of its own and the next title click starts
// ascending.
const QString kSchools = QStringLiteral("SELECT * FROM School");
// The join brings in School.ShortName, a column outside the Player target, to check what the set
// will and will not write.
const QString kPlayers = QStringLiteral(
    "SELECT Player.*, School.ShortName FROM Player LEFT JOIN School ON Player.SchoolID = "
    "School.SchoolID");

// Target table, key column and id-counter letter; the same letter is passed to Ids::setNext and
// Ids::peekNext below, which is how those calls steer the key an appended School row gets.
RecordTarget schoolTarget()
{
    return {QStringLiteral("School"), QStringLiteral("SchoolID"), QLatin1Char('D')};
}

// Writes straight to the database, bypassing any RecordSet; the default short name is the value
// concurrentEdits expects to find stored when only Name was edited.
void addSchool(Db& db, int id, const QString& name, const QString& shortName = QStringLiteral("s"))
{
    test::MeetBuilder(db).unit({.id = id, .name = name, .shortName = shortName});
}

// The base SQL is set before open, the order every test here follows.
std::unique_ptr<RecordSet> openSchools(Db& db)
{
    auto set = std::make_unique<RecordSet>(db, schoolTarget());
    set->setBaseSql(kSchools);
    set->open();
    return set;
}

// Reads Name for each row the set currently shows, in view order, so filters and sorts show up in
// the result.
QStringList names(const RecordSet& set)
{
    QStringList out;
    for (int r = 0; r < set.rowCount(); ++r)
        out << set.value(r, QStringLiteral("Name")).toString();
    return out;
}

// Reads from the database rather than the set, to see only what apply actually wrote.
QString schoolName(Db& db, int id)
{
    return db.scalar(QStringLiteral("SELECT Name FROM School WHERE SchoolID=?"), {id}).toString();
}

// The table name is spliced into the SQL, so only fixed literal names are passed here.
int count(Db& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

constexpr auto kNotEqual = FilterTerm::Compare::NotEqual;

} // namespace

// Needed so ConflictScope can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(RecordSet::ConflictScope)

class TestRecordSet : public QObject {
    Q_OBJECT
private slots:
    // Column names and kinds must be known even when the query returns no rows, and currentRow is
    // -1 on an empty set.
    void emptyResultStillHasItsColumns()
    {
        auto db = test::freshDb();
        RecordSet set(*db, {QStringLiteral("Game"), QStringLiteral("GameID"), QLatin1Char('B')});
        set.setBaseSql(QStringLiteral("SELECT * FROM Game order by GameID DESC"));
        set.open();
        QCOMPARE(set.rowCount(), 0);
        QCOMPARE(set.currentRow(), -1);
        QCOMPARE(set.columnNames().first(), QStringLiteral("GameID"));
        // The lookup by name ignores case: lowercase gamename finds GameName.
        QCOMPARE(set.column(set.columnIndex(QStringLiteral("gamename"))).kind, FieldKind::Text);
        QCOMPARE(set.column(set.columnIndex(QStringLiteral("FromDate"))).kind, FieldKind::Date);
        QCOMPARE(set.column(set.columnIndex(QStringLiteral("IsLock"))).kind, FieldKind::YesNo);
        QCOMPARE(set.column(set.columnIndex(QStringLiteral("Limit1"))).kind, FieldKind::Number);

        // Outside the target table the kinds come from the driver.
        RecordSet readOnly(*db, {});
        // The trailing list binds the ? placeholder, so only rows with SchoolID below 5 are read.
        readOnly.setBaseSql(QStringLiteral("SELECT SchoolID, Name FROM School WHERE SchoolID<?"), {5});
        readOnly.open();
        QCOMPARE(readOnly.columnNames(), (QStringList{"SchoolID", "Name"}));
        QCOMPARE(readOnly.column(0).kind, FieldKind::Number);
        QCOMPARE(readOnly.column(1).kind, FieldKind::Text);
        // A set opened without a target has no writable columns.
        QVERIFY(!readOnly.column(0).writable);
    }

    void insertEditDeleteAreApplied()
    {
        auto db = test::freshDb();
        // The counter for letter D is set to 40, so the appended row must receive key 40 when
        // applied.
        Ids::setNext(*db, QLatin1Char('D'), 40);
        auto set = openSchools(*db);

        set->append();
        QCOMPARE(set->state(), RecordSet::State::Inserting);
        set->setField(QStringLiteral("SchoolNO"), QStringLiteral("01"));
        set->setField(QStringLiteral("Name"), QStringLiteral("实验中学"));
        set->setField(QStringLiteral("ShortName"), QStringLiteral("实验"));
        set->apply();
        QCOMPARE(set->state(), RecordSet::State::Browsing);
        QCOMPARE(set->field(QStringLiteral("SchoolID")).toInt(), 40);
        QCOMPARE(schoolName(*db, 40), QStringLiteral("实验中学"));

        // Setting a field on a browsed row enters Editing on its own; the database keeps the old
        // name until apply.
        set->setField(QStringLiteral("Name"), QStringLiteral("第二实验中学"));
        QCOMPARE(set->state(), RecordSet::State::Editing);
        QCOMPARE(schoolName(*db, 40), QStringLiteral("实验中学"));
        set->apply();
        QCOMPARE(schoolName(*db, 40), QStringLiteral("第二实验中学"));

        // The delete is pending until apply, which removes the row from both the table and the set
        // and returns to Browsing.
        set->markDelete();
        set->apply();
        QCOMPARE(count(*db, QStringLiteral("School")), 0);
        QCOMPARE(set->rowCount(), 0);
        QCOMPARE(set->state(), RecordSet::State::Browsing);
    }

    // Another workstation saved the row after this set read it.
    void concurrentEdits_data()
    {
        using S = RecordSet::ConflictScope;
        QTest::addColumn<QString>("theirColumn");
        QTest::addColumn<S>("scope");
        QTest::addColumn<int>("choice"); // -1 no conflict expected, 0 keep theirs, 1 overwrite
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedShortName");
        QTest::addColumn<QString>("shownName");
        // Under ChangedColumns a change to another column is no conflict: our Name and their
        // ShortName are both stored.
        QTest::newRow("other column: both kept")
            << "ShortName" << S::ChangedColumns << -1 << "二中" << "他们" << "二中";
        // Keeping theirs adopts the stored value, so the shown name becomes theirs too.
        QTest::newRow("same column: keep theirs") << "Name" << S::ChangedColumns << 0 << "他们" << "s" << "他们";
        // Overwriting retries apply after the conflict; this retry runs without refuseConflicts,
        // so our Name replaces theirs.
        QTest::newRow("same column: overwrite") << "Name" << S::ChangedColumns << 1 << "二中" << "s" << "二中";
        // A core command writes the whole row: any column changed elsewhere counts.
        QTest::newRow("whole row: other column kept")
            << "ShortName" << S::WholeRow << 0 << "一中" << "他们" << "一中";
    }
    void concurrentEdits()
    {
        QFETCH(QString, theirColumn);
        QFETCH(RecordSet::ConflictScope, scope);
        QFETCH(int, choice);
        QFETCH(QString, storedName);
        QFETCH(QString, storedShortName);
        QFETCH(QString, shownName);
        auto db = test::freshDb();
        addSchool(*db, 1, QStringLiteral("一中"));
        auto set = openSchools(*db);
        // This write comes after the set read the row, so the row now differs from what the set
        // holds.
        db->exec(QStringLiteral("UPDATE School SET %1=? WHERE SchoolID=1").arg(theirColumn), {QStringLiteral("他们")});
        set->setField(QStringLiteral("Name"), QStringLiteral("二中"));
        try {
            // The transaction wraps the conflict check; when RowConflict is thrown it is left
            // without commit, and the database still holds their value.
            Transaction tx(*db);
            set->refuseConflicts(scope);
            set->apply();
            tx.commit();
            QCOMPARE(choice, -1);
        } catch (const RowConflict& conflict) {
            QVERIFY(choice >= 0);
            // Exactly one column is reported: the one changed elsewhere, carrying their value.
            QCOMPARE(conflict.columns().size(), 1);
            QCOMPARE(conflict.columns().first().column, theirColumn);
            QCOMPARE(conflict.columns().first().theirs.toString(), QStringLiteral("他们"));
            QCOMPARE(db->scalar(QStringLiteral("SELECT %1 FROM School").arg(theirColumn)).toString(),
                     QStringLiteral("他们"));
            if (choice == 1)
                set->apply();
            else
                set->keepStored(conflict.columns());
        }
        // Every path, with or without a conflict, ends back in Browsing.
        QCOMPARE(set->state(), RecordSet::State::Browsing);
        QCOMPARE(schoolName(*db, 1), storedName);
        QCOMPARE(db->scalar(QStringLiteral("SELECT ShortName FROM School WHERE SchoolID=1")).toString(),
                 storedShortName);
        QCOMPARE(set->field(QStringLiteral("Name")).toString(), shownName);
    }

    void failedApplyChangesNothingAndStaysPending_data()
    {
        QTest::addColumn<int>("change"); // RecordSet::State of the pending change
        QTest::newRow("insert under a key taken meanwhile") << int(RecordSet::State::Inserting);
        QTest::newRow("update of a row deleted meanwhile") << int(RecordSet::State::Editing);
    }
    void failedApplyChangesNothingAndStaysPending()
    {
        QFETCH(int, change);
        const auto state = RecordSet::State(change);
        const bool inserting = state == RecordSet::State::Inserting;
        auto db = test::freshDb();
        addSchool(*db, 1, QStringLiteral("甲"));
        // The counter hands out the key of the row already there.
        Ids::setNext(*db, QLatin1Char('D'), 1);
        auto set = openSchools(*db);
        if (inserting)
            set->append();
        set->setField(QStringLiteral("Name"), QStringLiteral("乙"));
        // Deleting after the edit leaves the update with no row to change.
        if (!inserting)
            db->exec(QStringLiteral("DELETE FROM School"));

        QVERIFY_THROWS_EXCEPTION(Error, set->apply());

        // A failed apply keeps the change pending in its original state, so the user can correct
        // it or cancel.
        QCOMPARE(set->state(), state);
        // The database is unchanged: the old row survives a failed insert, and nothing is restored
        // after a failed update.
        QCOMPARE(count(*db, QStringLiteral("School")), inserting ? 1 : 0);
        if (inserting)
            QCOMPARE(schoolName(*db, 1), QStringLiteral("甲"));
        // The counter still reads 1, so the failed insert did not use up a key.
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('D')), 1);
        QCOMPARE(set->field(QStringLiteral("Name")).toString(), QStringLiteral("乙"));
        // A failed insert leaves the key field null, while a pending edit still shows the row's
        // existing key.
        QVERIFY(set->field(QStringLiteral("SchoolID")).isNull() == inserting);

        // Cancel drops the pending change and shows the row as first read, even though the
        // database row was deleted in the update case.
        set->cancel();
        QCOMPARE(set->state(), RecordSet::State::Browsing);
        QCOMPARE(names(*set), QStringList{QStringLiteral("甲")});
    }

    void onlyTargetColumnsAreWrittenWhenTheQueryJoins()
    {
        auto db = test::freshDb();
        addSchool(*db, 1, QStringLiteral("甲校"), QStringLiteral("甲"));
        RecordSet set(*db, {QStringLiteral("Player"), QStringLiteral("PlayerID"), QLatin1Char('E')});
        set.setBaseSql(kPlayers);
        set.open();
        // The joined ShortName comes from School, not the target Player table, so it is read-only;
        // Player's own Name is writable.
        QVERIFY(!set.column(set.columnIndex(QStringLiteral("ShortName"))).writable);
        QVERIFY(set.column(set.columnIndex(QStringLiteral("Name"))).writable);

        set.append();
        set.setField(QStringLiteral("PlayerNO"), QStringLiteral("0001"));
        set.setField(QStringLiteral("Name"), QStringLiteral("张三"));
        set.setField(QStringLiteral("SchoolID"), 1);
        // Setting the joined column is accepted, yet it is never written to School: its stored
        // short name is unchanged after both applies and after reopening.
        set.setField(QStringLiteral("ShortName"), QStringLiteral("改过的简称"));
        set.apply();
        set.setField(QStringLiteral("ShortName"), QStringLiteral("又改"));
        set.setField(QStringLiteral("Name"), QStringLiteral("张三丰"));
        set.apply();

        QCOMPARE(db->scalar(QStringLiteral("SELECT ShortName FROM School")).toString(),
                 QStringLiteral("甲"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT Name FROM Player")).toString(),
                 QStringLiteral("张三丰"));
        set.open();
        QCOMPARE(set.value(0, QStringLiteral("ShortName")).toString(), QStringLiteral("甲"));
    }

    void valuesKeepTheirKinds()
    {
        auto db = test::freshDb();
        RecordSet set(*db, {QStringLiteral("Game"), QStringLiteral("GameID"), QLatin1Char('B')});
        set.setBaseSql(QStringLiteral("SELECT * FROM Game"));
        set.open();
        const QDateTime from(QDate(2026, 4, 20), QTime(8, 30));
        set.append();
        set.setField(QStringLiteral("GameName"), QStringLiteral("春季运动会"));
        // Date-time, yes/no and number fields must come back with their kinds after a write and a
        // reopen.
        set.setField(QStringLiteral("FromDate"), from);
        set.setField(QStringLiteral("IsLock"), true);
        // An empty string in a number field is stored as NULL, not as zero or text.
        set.setField(QStringLiteral("Limit1"), QString()); // an empty number field
        set.apply();
        set.open();
        QCOMPARE(set.field(QStringLiteral("FromDate")).toDateTime(), from);
        QVERIFY(set.field(QStringLiteral("IsLock")).toBool());
        QVERIFY(set.field(QStringLiteral("Limit1")).isNull());
        // The yes/no field is stored so that it compares equal to 1 in SQL.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Game WHERE IsLock=1")).toInt(), 1);
    }

    void namesAreStoredExactly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien 中学");
        QTest::newRow("quotes") << QStringLiteral("\"一中\" and '二中'");
        // Quotes, semicolons and question marks must come back unchanged, whether written by the
        // insert or by the later update.
        QTest::newRow("semicolon sql") << QStringLiteral("x'; DROP TABLE School; --");
        QTest::newRow("question mark") << QStringLiteral("谁? 什么?");
    }
    void namesAreStoredExactly()
    {
        QFETCH(QString, name);
        auto db = test::freshDb();
        auto set = openSchools(*db);
        set->append();
        set->setField(QStringLiteral("Name"), name);
        set->apply();
        set->setField(QStringLiteral("ShortName"), name);
        set->apply();
        set->open();
        QCOMPARE(names(*set), QStringList{name});
        QCOMPARE(set->field(QStringLiteral("ShortName")).toString(), name);
        // Locate finds the row with the field name in capitals and an uppercased value, so neither
        // lookup depends on case.
        QVERIFY(set->locate(QStringLiteral("NAME"), name.toUpper()));
    }

    void localFilter_data()
    {
        QTest::addColumn<LocalFilter>("filter");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{QStringLiteral("东城一中"), QStringLiteral("东城二中"),
                              QStringLiteral("西城中学"), QStringLiteral("O'Neil")};
        // Terms are combined with AND; a term compares for equality unless compare says otherwise,
        // and matches the start of the text when prefix is set.
        QTest::newRow("empty") << LocalFilter{} << all;
        QTest::newRow("number equal") << LocalFilter{{.field = "SchoolID", .value = 2}}
                                      << QStringList{all[1]};
        // A number given as text still matches the numeric key 2.
        QTest::newRow("number given as text") << LocalFilter{{.field = "SchoolID", .value = "2"}}
                                              << QStringList{all[1]};
        QTest::newRow("number differs")
            << LocalFilter{{.field = "SchoolID", .compare = kNotEqual, .value = 2}}
            << QStringList{all[0], all[2], all[3]};
        QTest::newRow("text equal") << LocalFilter{{.field = "Name", .value = "西城中学"}}
                                    << QStringList{all[2]};
        QTest::newRow("prefix") << LocalFilter{{.field = "Name", .value = "东城", .prefix = true}}
                                << QStringList{all[0], all[1]};
        // An empty prefix matches every row.
        QTest::newRow("prefix of all") << LocalFilter{{.field = "Name", .value = "", .prefix = true}}
                                       << all;
        // NotEqual with a prefix keeps the rows that do not start with the text.
        QTest::newRow("not prefix")
            << LocalFilter{{.field = "Name", .compare = kNotEqual, .value = "东城", .prefix = true}}
            << QStringList{all[2], all[3]};
        QTest::newRow("two terms, field in any case")
            << LocalFilter{{.field = "name", .value = "东城", .prefix = true},
                           {.field = "SchoolID", .compare = kNotEqual, .value = 1}}
            << QStringList{all[1]};
        QTest::newRow("quote in the value") << LocalFilter{{.field = "Name", .value = "O'Neil"}}
                                            << QStringList{all[3]};
        // And inside a value is part of the text, not a second condition.
        QTest::newRow("and inside the value")
            << LocalFilter{{.field = "ShortName", .value = "a And b"}} << QStringList{all[3]};
        // No match leaves the set empty with no current row.
        QTest::newRow("no match") << LocalFilter{{.field = "SchoolID", .value = -1}} << QStringList{};
    }
    void localFilter()
    {
        QFETCH(LocalFilter, filter);
        QFETCH(QStringList, expected);
        auto db = test::freshDb();
        addSchool(*db, 1, QStringLiteral("东城一中"));
        addSchool(*db, 2, QStringLiteral("东城二中"));
        addSchool(*db, 3, QStringLiteral("西城中学"));
        addSchool(*db, 4, QStringLiteral("O'Neil"), QStringLiteral("a And b"));
        auto set = openSchools(*db);
        set->setFilter(filter);
        QCOMPARE(names(*set), expected);
        // Setting a filter moves to the first shown row, or to -1 when none are left.
        QCOMPARE(set->currentRow(), expected.isEmpty() ? -1 : 0);
        // The first sortBy sorts ascending and the second flips to descending; the expected names
        // are in SchoolID order, so the result is their reverse, and the filter stays applied
        // throughout.
        set->sortBy(QStringLiteral("SchoolID"));
        set->sortBy(QStringLiteral("SchoolID"));
        QStringList reversed(expected.rbegin(), expected.rend());
        QCOMPARE(names(*set), reversed);
    }

    void selectionDropDownsFilterByPrefix()
    {
        auto db = test::freshDb();
        addSchool(*db, 1, QStringLiteral("东城一中"), QStringLiteral("东一"));
        addSchool(*db, 2, QStringLiteral("东城二中"), QStringLiteral("O'东"));
        addSchool(*db, 3, QStringLiteral("西城中学"), QStringLiteral("西"));
        auto set = openSchools(*db);
        // A base term that no school matches against, so only the prefixes decide what is shown.
        const LocalFilter base{{.field = "SchoolID", .compare = kNotEqual, .value = -1}};
        // Each field/prefix pair is added to the base filter; an empty prefix places no limit on
        // its field, as the last call showing all three rows proves.
        set->setFilter(prefixFilter(base, {{"Name", "东城"}, {"ShortName", ""}}));
        QCOMPARE(names(*set), (QStringList{"东城一中", "东城二中"}));
        set->setFilter(prefixFilter(base, {{"Name", "东城"}, {"ShortName", "O'"}}));
        QCOMPARE(names(*set), QStringList{"东城二中"});
        set->setFilter(prefixFilter(base, {{"Name", ""}, {"ShortName", ""}}));
        QCOMPARE(names(*set).size(), 3);
    }

    void ticksLiveOnlyInTheWindowAndSurviveTheFilter()
    {
        auto db = test::freshDb();
        addSchool(*db, 1, QStringLiteral("甲"));
        addSchool(*db, 2, QStringLiteral("乙"));
        RecordSet set(*db, {});
        // Added before open so that open includes it as the last, local column, starting as false
        // on every row.
        set.addLocalColumn(QStringLiteral("MySelect"), FieldKind::YesNo, false);
        set.setBaseSql(kSchools);
        set.open();
        QCOMPARE(set.columnNames().last(), QStringLiteral("MySelect"));
        QVERIFY(set.column(set.columnIndex(QStringLiteral("MySelect"))).local);
        // Ticking a local column does not start an edit.
        set.setLocalValue(1, QStringLiteral("MySelect"), true);
        QCOMPARE(set.state(), RecordSet::State::Browsing);
        // The tick follows its row, not its position: filtered to SchoolID 2 it shows at row 0,
        // and with no filter it is back at row 1.
        set.setFilter({{.field = "SchoolID", .value = 2}});
        QVERIFY(set.value(0, QStringLiteral("MySelect")).toBool());
        set.setFilter({});
        QVERIFY(!set.value(0, QStringLiteral("MySelect")).toBool());
        QVERIFY(set.value(1, QStringLiteral("MySelect")).toBool());
        // Only local columns accept setLocalValue.
        QVERIFY_THROWS_EXCEPTION(Error, set.setLocalValue(0, QStringLiteral("Name"), QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(Error, set.edit()); // a set without a target is read-only
        // Reopening clears every tick.
        set.open();
        QVERIFY(!set.value(1, QStringLiteral("MySelect")).toBool());
    }

    void badFilterIsRefusedAndChangesNothing_data()
    {
        QTest::addColumn<LocalFilter>("filter");
        QTest::newRow("unknown field") << LocalFilter{{.field = "NoSuchField", .value = 1}};
        // One unknown field refuses the whole filter, even after a valid term.
        QTest::newRow("unknown field after a known one")
            << LocalFilter{{.field = "SchoolID", .value = 1}, {.field = "NoSuchField", .value = 1}};
        QTest::newRow("field spliced with SQL")
            << LocalFilter{{.field = "Name=1; DROP TABLE School", .value = 1}};
    }
    void badFilterIsRefusedAndChangesNothing()
    {
        QFETCH(LocalFilter, filter);
        auto db = test::freshDb();
        addSchool(*db, 1, QStringLiteral("甲"));
        addSchool(*db, 2, QStringLiteral("乙"));
        auto set = openSchools(*db);
        const LocalFilter second{{.field = "SchoolID", .value = 2}};
        set->setFilter(second);
        // A refused filter leaves both the filter and the shown rows as they were.
        QVERIFY_THROWS_EXCEPTION(Error, set->setFilter(filter));
        QCOMPARE(set->filter(), second);
        QCOMPARE(names(*set), QStringList{QStringLiteral("乙")});
    }

    void searchIsReadOnlyAndOpenRestoresTheBaseQuery()
    {
        auto db = test::freshDb();
        addSchool(*db, 1, QStringLiteral("甲"));
        addSchool(*db, 2, QStringLiteral("乙"));
        auto set = openSchools(*db);
        set->openSearch(QStringLiteral("SELECT * FROM School WHERE Name='乙'"));
        QCOMPARE(names(*set), QStringList{QStringLiteral("乙")});
        // A statement that is not a query is refused before it can change the table, and the
        // search rows stay shown.
        QVERIFY_THROWS_EXCEPTION(Error, set->openSearch(QStringLiteral("DELETE FROM School")));
        QCOMPARE(names(*set), QStringList{QStringLiteral("乙")});
        QCOMPARE(count(*db, QStringLiteral("School")), 2);
        // Open returns to the base query and drops the search.
        set->open();
        QCOMPARE(names(*set).size(), 2);
    }

    void sortFollowsTitleClicksAndRefusesUnknownFields()
    {
        auto db = test::freshDb();
        addSchool(*db, 1, QStringLiteral("b"));
        addSchool(*db, 2, QStringLiteral("a"));
        addSchool(*db, 3, QStringLiteral("c"));
        auto set = openSchools(*db);
        set->sortBy(QStringLiteral("Name"));
        QCOMPARE(names(*set), (QStringList{"a", "b", "c"}));
        set->sortBy(QStringLiteral("Name"));
        QCOMPARE(names(*set), (QStringList{"c", "b", "a"}));
        // A field that is no column throws, leaving both the rows and the current order as they
        // were.
        QVERIFY_THROWS_EXCEPTION(Error, set->sortBy(QStringLiteral("Name; DROP TABLE School")));
        QCOMPARE(names(*set), (QStringList{"c", "b", "a"}));
        QCOMPARE(set->sort(), (SortOrder{QStringLiteral("Name"), Qt::DescendingOrder}));
    }

    // Reopening shows the query's own order but keeps the last title, so a
    // click on it sorts opposite to the rows shown.
    void reopeningKeepsTheLastTitle_data()
    {
        QTest::addColumn<QString>("baseSql");
        QTest::addColumn<QStringList>("afterClick");
        QTest::addColumn<int>("direction");
        // After reopening, a query with no order reads as ascending, so the click on the kept
        // title Name gives descending.
        QTest::newRow("query without order") << kSchools << QStringList{"c", "b", "a"}
                                             << int(Qt::DescendingOrder);
        // The query is itself descending, so the same click flips to ascending, although the sort
        // last chosen before reopening was also ascending.
        QTest::newRow("query in descending order")
            << kSchools + QStringLiteral(" ORDER BY Name DESC") << QStringList{"a", "b", "c"}
            << int(Qt::AscendingOrder);
    }
    void reopeningKeepsTheLastTitle()
    {
        QFETCH(QString, baseSql);
        QFETCH(QStringList, afterClick);
        QFETCH(int, direction);
        auto db = test::freshDb();
        addSchool(*db, 1, QStringLiteral("b"));
        addSchool(*db, 2, QStringLiteral("a"));
        addSchool(*db, 3, QStringLiteral("c"));
        auto set = openSchools(*db);
        set->setBaseSql(baseSql);
        set->sortBy(QStringLiteral("Name"));
        set->open();
        QCOMPARE(set->sort().field, QStringLiteral("Name"));
        set->sortBy(QStringLiteral("Name"));
        QCOMPARE(names(*set), afterClick);
        QCOMPARE(set->sort().direction, Qt::SortOrder(direction));
    }

    void theCurrentRowStaysWhileAChangeIsPending()
    {
        auto db = test::freshDb();
        addSchool(*db, 1, QStringLiteral("甲"));
        addSchool(*db, 2, QStringLiteral("乙"));
        auto set = openSchools(*db);
        set->edit();
        // While a change is pending, moving the current row fails, locate included, and the row
        // stays at 0.
        QVERIFY(!set->setCurrentRow(1));
        QVERIFY(!set->locate(QStringLiteral("Name"), QStringLiteral("乙")));
        QCOMPARE(set->currentRow(), 0);
        set->cancel();
        // After cancel, locate moves to the matching row again.
        QVERIFY(set->locate(QStringLiteral("Name"), QStringLiteral("乙")));
        QCOMPARE(set->currentRow(), 1);
    }
};

VELMORA_DB_TEST_MAIN(TestRecordSet)
#include "tst_recordset.moc"
