// " 更新记录 ": the holders chosen by the points award become the standing
// records of their dictionary events.
#include "core/results/EventRanking.h"
#include "core/results/PointsAward.h"
#include "core/results/RecordsUpdate.h"
#include "core/results/ResultsFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;
using test::EntrySpec;
using test::EventSpec;

namespace {

// Reads the whole dictionary row; the tests check its NewRecord, NRSchool, NRKeeper and NRTime
// columns.
Row dictionary(Db& db, int id)
{
    return db.first(QStringLiteral("SELECT * FROM SetItems WHERE SetItemsID=?"), {id});
}

// The message updateRecords returns; the empty-meet test expects it as well, even when nothing is
// written.
const QString kSuccess = QStringLiteral("更新该项目的最好成绩成功，在【田径项目基本信息】里可以看到");

} // namespace

class TestRecordsUpdate : public QObject {
    Q_OBJECT
private slots:
    // Two entries beat 07.00. updateRecords must write the better one, 07.40, with its unit's
    // short name, the entry's UnitName as keeper and the event's run date, and must report the one
    // dictionary id it touched.
    void theHolderBecomesTheStandingRecord()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int dict = f.dictionaryEvent(QStringLiteral("07.00"));
        const QDateTime when(QDate(2026, 5, 5), QTime(14, 20));
        const int event = f.event({.dictionaryId = dict, .runDate = when});
        f.pointsTable(event, {{0, 10}, {1, 7}, {2, 5}});
        f.entry(event, unit, {.record = QStringLiteral("07.20")});
        const int best = f.entry(event, unit, {.record = QStringLiteral("07.40")});
        rankEvent(*db, event);
        test::ScriptedPrompter prompter;
        awardPoints(*db, prompter, event, false);

        const RecordsUpdateResult result = updateRecords(*db, f.meet);

        QCOMPARE(result.dictionaryIds, QList<int>{dict});
        QCOMPARE(result.message, kSuccess);
        const Row row = dictionary(*db, dict);
        QCOMPARE(row.text("NewRecord"), QStringLiteral("07.40"));
        QCOMPARE(row.text("NRSchool"), QStringLiteral("一中"));
        QCOMPARE(row.text("NRKeeper"), f.text(QStringLiteral("SELECT UnitName FROM GameUnit WHERE GameUnitID=?"), {best}));
        QCOMPARE(row.dateTime("NRTime"), when);

        // Running it again writes the same values.
        QCOMPARE(updateRecords(*db, f.meet).dictionaryIds, QList<int>{dict});
        QCOMPARE(dictionary(*db, dict).text("NewRecord"), QStringLiteral("07.40"));
    }

    // Heats and final share one dictionary event where smaller is better. 11.50 from the heats
    // beats 11.80 from the final, so 11.50 is written even though it is not from the last event
    // ranked.
    void theBestOfSeveralEventsOfOneDictionaryEventIsWritten()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int dict = f.dictionaryEvent(QStringLiteral("12.00"));
        // Set on the dictionary row alongside largerIsBetter=false on both events; the test
        // expects the smaller mark to win.
        db->exec(QStringLiteral("UPDATE SetItems SET OrderType=0 WHERE SetItemsID=?"), {dict});
        const int heats = f.event({.largerIsBetter = false, .dictionaryId = dict});
        const int final_ = f.event({.largerIsBetter = false, .dictionaryId = dict});
        for (const int event : {heats, final_})
            f.pointsTable(event, {{0, 10}, {1, 7}});
        f.entry(heats, unit, {.record = QStringLiteral("11.50")});
        f.entry(final_, unit, {.record = QStringLiteral("11.80")});
        test::ScriptedPrompter prompter;
        // Each event is ranked and then awarded before updateRecords runs; one prompter serves
        // both awards.
        for (const int event : {heats, final_}) {
            rankEvent(*db, event);
            awardPoints(*db, prompter, event, false);
        }

        updateRecords(*db, f.meet);

        QCOMPARE(dictionary(*db, dict).text("NewRecord"), QStringLiteral("11.50"));
    }

    // 07.00 does not beat the standing 09.00 of a default event, so this meet holds no record to
    // write.
    void aMeetWithoutRecordsWritesNothing()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int dict = f.dictionaryEvent(QStringLiteral("09.00"));
        const int event = f.event({.dictionaryId = dict});
        f.pointsTable(event, {{0, 10}, {1, 7}});
        f.entry(event, unit, {.record = QStringLiteral("07.00")});
        rankEvent(*db, event);
        test::ScriptedPrompter prompter;
        awardPoints(*db, prompter, event, false);
        // Another meet's record is not this meet's business.
        test::ResultsFixture other(*db);
        const int otherDict = other.dictionaryEvent(QStringLiteral("01.00"));
        const int otherEvent = other.event({.dictionaryId = otherDict});
        other.pointsTable(otherEvent, {{1, 7}});
        other.entry(otherEvent, other.unit(QStringLiteral("二中")), {.record = QStringLiteral("05.00")});
        rankEvent(*db, otherEvent);
        awardPoints(*db, prompter, otherEvent, false);

        // The other meet's 05.00 beats its 01.00 and is awarded, yet updating this meet must leave
        // it alone.
        const RecordsUpdateResult result = updateRecords(*db, f.meet);

        // An empty id list still comes with the success message, and both dictionary rows keep
        // their starting records.
        QVERIFY(result.dictionaryIds.isEmpty());
        QCOMPARE(result.message, kSuccess);
        QCOMPARE(dictionary(*db, dict).text("NewRecord"), QStringLiteral("09.00"));
        QCOMPARE(dictionary(*db, otherDict).text("NewRecord"), QStringLiteral("01.00"));
    }
};

VELMORA_DB_TEST_MAIN(TestRecordsUpdate)
#include "tst_records_update.moc"
