// The records-broken lists: every record-breaking entry of the meet, or one
// row per event with its record holder.
#include "core/results/EventRanking.h"
#include "core/results/PointsAward.h"
#include "core/results/RecordsBroken.h"
#include "core/results/ResultsFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;
using test::EntrySpec;
using test::EventSpec;

namespace {

// Runs the statement recordsBrokenSql picks for the chosen list, with the meet id as its one
// parameter, so every test queries both lists the same way.
Rows list(Db& db, RecordsBrokenList which, int meet)
{
    return db.query(recordsBrokenSql(which), {meet});
}

// Collects each row's Record text and sorts it, so comparing marks does not depend on the order in
// which the query returns rows.
QStringList marks(const Rows& rows)
{
    QStringList m;
    for (const Row& r : rows)
        m << r.text("Record");
    m.sort();
    return m;
}

// Long jump with a standing record of 07.00: two entries beat it, one does not.
struct JumpMeet {
    // Builds in the order the lists depend on: entries first, then rankEvent places them, then
    // awardPoints runs on the ranked event. Against the standing 07.00, the marks 07.20 and 07.40
    // beat it and 06.90 does not.
    explicit JumpMeet(Db& db) : f(db)
    {
        unit = f.unit(QStringLiteral("一中"));
        event = f.event({.dictionaryId = f.dictionaryEvent(QStringLiteral("07.00")), .runDate = when});
        f.pointsTable(event, {{0, 10}, {1, 7}, {2, 5}, {3, 3}});
        f.entry(event, unit, {.record = QStringLiteral("07.20"), .runGroup = QStringLiteral("1"),
                              .runWay = QStringLiteral("3")});
        // The 07.40 entry has the best mark, so it is the one expected as the event's holder; its
        // lane 5 is checked in the Events list.
        holder = f.entry(event, unit, {.record = QStringLiteral("07.40"), .runGroup = QStringLiteral("1"),
                                       .runWay = QStringLiteral("5")});
        // Below the record, so it must appear in neither list; it is given no heat or lane.
        f.entry(event, unit, {.record = QStringLiteral("06.90")});
        rankEvent(db, event);
        test::ScriptedPrompter prompter;
        awardPoints(db, prompter, event, false);
    }
    test::ResultsFixture f;
    // Run date given to the event; each Performances row must carry it back unchanged.
    QDateTime when{QDate(2026, 5, 5), QTime(14, 20)};
    int unit = 0;
    int event = 0;
    int holder = 0;
};

} // namespace

// Needed so RecordsBrokenList can serve as a QTest data column in theListsKeepToTheirMeet_data.
Q_DECLARE_METATYPE(velmora::RecordsBrokenList)

class TestRecordsBroken : public QObject {
    Q_OBJECT
private slots:
    void captions()
    {
        QCOMPARE(recordsBrokenCaption(RecordsBrokenList::Performances), QStringLiteral("破记录人次"));
        QCOMPARE(recordsBrokenCaption(RecordsBrokenList::Events), QStringLiteral("破记录项目"));
    }

    void everyRecordBreakingEntryIsListed()
    {
        auto db = test::freshDb();
        JumpMeet m(*db);

        // Expected: one row for each entry that beat the record, 07.20 and 07.40. Each row carries
        // the fixture's age group, sex and item, the unit's short name, the event's run date and
        // the heat.
        const Rows rows = list(*db, RecordsBrokenList::Performances, m.f.meet);

        QCOMPARE(marks(rows), (QStringList{QStringLiteral("07.20"), QStringLiteral("07.40")}));
        for (const Row& r : rows) {
            QCOMPARE(r.text("AgeGroup"), QStringLiteral("甲组"));
            QCOMPARE(r.text("Sex"), QStringLiteral("男子"));
            QCOMPARE(r.text("PlayItem"), QStringLiteral("跳远"));
            QCOMPARE(r.text("ShortName"), QStringLiteral("一中"));
            QCOMPARE(r.dateTime("RunDate"), m.when);
            QCOMPARE(r.text("RunGroup"), QStringLiteral("1"));
        }
    }

    void onlyTheHolderIsListedForTheEvent()
    {
        auto db = test::freshDb();
        JumpMeet m(*db);

        const Rows rows = list(*db, RecordsBrokenList::Events, m.f.meet);

        // Although two entries beat 07.00, the Events list keeps only the best, 07.40, as its
        // single row.
        QCOMPARE(rows.size(), size_t(1));
        const Row& r = rows.front();
        QCOMPARE(r.text("Record"), QStringLiteral("07.40"));
        // Compared with what the fixture stored for the holder rather than with a literal, as are
        // the place ranking gave it and its record unit.
        QCOMPARE(r.text("UnitName"),
                 m.f.text(QStringLiteral("SELECT UnitName FROM GameUnit WHERE GameUnitID=?"), {m.holder}));
        QCOMPARE(r.text("RunWay"), QStringLiteral("5"));
        QCOMPARE(r.text("StortNO"), m.f.place(m.holder));
        QCOMPARE(r.text("RecordUnit"), m.f.text(QStringLiteral("SELECT RecordUnit FROM GameUnit WHERE GameUnitID=?"),
                                                {m.holder}));
    }

    void theListsKeepToTheirMeet_data()
    {
        QTest::addColumn<RecordsBrokenList>("which");
        QTest::newRow("破记录人次") << RecordsBrokenList::Performances;
        QTest::newRow("破记录项目") << RecordsBrokenList::Events;
    }
    void theListsKeepToTheirMeet()
    {
        QFETCH(RecordsBrokenList, which);
        auto db = test::freshDb();
        JumpMeet m(*db);
        // A second meet on the same database with nothing entered; the first meet's records must
        // not show in its list.
        test::ResultsFixture other(*db);

        QVERIFY(!list(*db, which, m.f.meet).empty());
        QVERIFY(list(*db, which, other.meet).empty());
    }

    // The only mark, 07.10, stays under the standing 08.00, so neither list has a row even after
    // ranking and awarding.
    void aMeetWithoutRecordsListsNothing()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("二中"));
        const int event = f.event({.dictionaryId = f.dictionaryEvent(QStringLiteral("08.00"))});
        f.pointsTable(event, {{0, 10}, {1, 7}});
        f.entry(event, unit, {.record = QStringLiteral("07.10")});
        rankEvent(*db, event);
        test::ScriptedPrompter prompter;
        awardPoints(*db, prompter, event, false);

        QVERIFY(list(*db, RecordsBrokenList::Performances, f.meet).empty());
        QVERIFY(list(*db, RecordsBrokenList::Events, f.meet).empty());
    }
};

VELMORA_DB_TEST_MAIN(TestRecordsBroken)
#include "tst_records_broken.moc"
