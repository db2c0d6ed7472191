// Meet events: creation from the dictionary, copying from an earlier meet,
// the events list, the delete cascade, participating units and component
// rules.
#include "core/Error.h"
#include "core/setup/MeetComponents.h"
#include "core/setup/MeetEvents.h"
#include "core/setup/MeetEventsCreate.h"
#include "core/setup/ParticipatingUnits.h"
#include "core/setup/tst_meet_events_fixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The one date every test uses for new events, the session row and copy targets; checks compare
// RunDate against it, at midnight for created events and at the source's time of day for copies.
const QDate kDay(2024, 5, 1);

// Places and lanes stay text, as they would be typed, so tests can pass "8.5", "六" or "x" to reach
// the parsing refusals; the defaults give 8 places and 6 lanes.
NewEventSettings settings(const QString& places = QStringLiteral("8"),
                          const QString& lanes = QStringLiteral("6"))
{
    // The brace order is places, lanes, date; the tests then find the places value in Config and
    // the lanes value in RunWay.
    return {places, lanes, kDay};
}

// The table name is pasted into the SQL as given, so only the fixed table names of these tests go
// through here.
int rowsOf(Db& db, const QString& table)
{
    return count(db, QStringLiteral("SELECT count(*) FROM ") + table);
}

// Every table a meet event reaches, as row counts.
QList<int> footprint(Db& db)
{
    // The order is fixed, so a list such as {1, 2, 1, 1, 1, 1, 1} reads position by position: one
    // event, two points rows, then one row in each remaining table.
    QList<int> counts;
    for (const char* t : {"GameItems", "Pay", "GameAlmightinessItems", "GameUnit", "GameUnitPlayer",
                          "GameUnitAlmightiness", "SceneItems"})
        counts << rowsOf(db, QLatin1String(t));
    return counts;
}

Row eventRow(Db& db, int id)
{
    // Returns the first matching row; the tests use it only with keys they have just created.
    return db.first(QStringLiteral("SELECT * FROM GameItems WHERE GameItemsID=?"), {id});
}

// An event of meet 1 with two points rows, one component, an entry with a
// team member and a component result, and a session row.
int eventWithEverything(Db& db, int id)
{
    // Each event gets exactly the row counts {1, 2, 1, 1, 1, 1, 1} of footprint, so two such
    // events give {2, 4, 2, 2, 2, 2, 2}.
    db.exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,PlayItem,IsAlmightiness) "
                           "VALUES(?,1,'全能',1)"),
            {id});
    // Points keys come from the event id, 10×id for place 0 and 10×id+1 for place 1, so events 5
    // and 6 get keys 50, 51 and 60, 61 and never clash; other tables reuse the id because each
    // holds one row per event.
    db.exec(QStringLiteral("INSERT INTO Pay VALUES(?,?,0,10)"), {id * 10, id});
    db.exec(QStringLiteral("INSERT INTO Pay VALUES(?,?,1,9)"), {id * 10 + 1, id});
    db.exec(QStringLiteral("INSERT INTO GameAlmightinessItems(GameAlmightinessItemsID,GameItemsID,"
                           "PlayItem) VALUES(?,?,'男子跳远')"),
            {id, id});
    db.exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,UnitName) VALUES(?,1,?,'张三')"),
            {id, id});
    // Positional values: the entry row gets the same key as the event and points back to entry id.
    db.exec(QStringLiteral("INSERT INTO GameUnitPlayer VALUES(?,?,1,'张三')"), {id, id});
    db.exec(QStringLiteral("INSERT INTO GameUnitAlmightiness(GameUnitAlmightinessID,GameUnitID,"
                           "PlayItem) VALUES(?,?,'男子跳远')"),
            {id, id});
    // Both events share SceneID 1; only ItemID tells their session rows apart, which is what the
    // delete cascade must match on.
    db.exec(QStringLiteral("INSERT INTO SceneItems(SceneID,ItemID,BeginTime) VALUES(1,?,?)"),
            {id, QDateTime(kDay, QTime(9, 0))});
    return id;
}

} // namespace

// Each slot builds its own database with freshDb, so no rows or key counters carry from one test
// to the next.
class TestMeetEvents : public QObject {
    Q_OBJECT
private slots:
    // --- Creation from the dictionary ---

    void createsEventsWithPointsTables()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        // A second meet makes the session's meet, 2, observable: every created event must carry
        // GameID 2, not 1.
        MeetBuilder(*db).meet({.id = 2, .name = QStringLiteral("秋季运动会")});
        const QList<int> dic{addDictionaryEvent(*db, {QStringLiteral("100米")}),
                             addDictionaryEvent(*db, {QStringLiteral("跳远"), QStringLiteral("米")}),
                             addDictionaryEvent(*db, {QStringLiteral("800米")})};
        // The returned keys follow the order of the ticked dictionary ids, so created[i] pairs
        // with dic[i] in the loop below.
        const QList<int> created = createEventsFromDictionary(*db, meetSession(2), dic, settings());
        QCOMPARE(created.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const Row e = eventRow(*db, created[i]);
            QCOMPARE(e.toInt(QStringLiteral("GameID")), 2);
            // GameGroupID and GameUnitID start at -1, and OrderIndex at 999, whatever the
            // dictionary row holds.
            QCOMPARE(e.toInt(QStringLiteral("GameGroupID")), -1);
            QCOMPARE(e.toInt(QStringLiteral("OldItemID")), dic[i]);
            QCOMPARE(e.toInt(QStringLiteral("OrderIndex")), 999);
            // Lanes "6" land in RunWay and places "8" land in Config.
            QCOMPARE(e.toInt(QStringLiteral("RunWay")), 6);
            QCOMPARE(e.toInt(QStringLiteral("Config")), 8);
            // The chosen date is stored with a time of 00:00.
            QCOMPARE(e.dateTime(QStringLiteral("RunDate")), QDateTime(kDay, QTime(0, 0)));
            QCOMPARE(e.toInt(QStringLiteral("GameUnitID")), -1);
            for (const char* off : {"IsPayItem", "NewRecord", "HasOrder", "IsPlayOver", "IsTeam"})
                QVERIFY2(!e.toBool(QLatin1String(off)), off);
            QCOMPARE(e.text(QStringLiteral("Remark")), QString());
            // Eight places give nine points rows: place 0 carries the record points and places 1
            // to 8 the place points.
            QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM Pay WHERE GameItemID=?"),
                           {created[i]}),
                     9);
        }
        const Row jump = eventRow(*db, created[1]);
        QCOMPARE(jump.text(QStringLiteral("PlayItem")), QStringLiteral("跳远"));
        QCOMPARE(jump.text(QStringLiteral("RecordUnit")), QStringLiteral("米"));
        // The fixture marks 米 as larger-is-better, and that flag appears here as OrderType; the
        // 800米 event keeps the default unit 秒.毫秒 and so has it off.
        QVERIFY(jump.toBool(QStringLiteral("OrderType")));
        QCOMPARE(jump.text(QStringLiteral("MaskString")), QStringLiteral("!90.00;1;_"));
        QCOMPARE(jump.text(QStringLiteral("DefaultValue")), QStringLiteral("00.00"));
        QVERIFY(!eventRow(*db, created[2]).toBool(QStringLiteral("OrderType")));
        // count() returns the scalar as an int, so this reads the points value of place 1, which
        // is 9 in an undoubled eight-place table. It is not a row count.
        QCOMPARE(count(*db, QStringLiteral("SELECT Pay FROM Pay WHERE GameItemID=? AND StortNO=1"),
                       {created[0]}),
                 9);
        // The age group comes from the fixture's default dictionary row.
        QCOMPARE(eventRow(*db, created[0]).text(QStringLiteral("AgeGroup")), QStringLiteral("初中组"));
    }

    void combinedEventBringsItsComponents()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        // The positional fields are name, unit, team and combined; combined is true and team is
        // false.
        const int dic = addDictionaryEvent(*db, {QStringLiteral("五项全能"), QStringLiteral("(分数)"),
                                                 false, true});
        const QList<std::pair<QString, int>> parts{{QStringLiteral("男子100米"), 1},
                                                   {QStringLiteral("男子跳远"), 9},
                                                   {QStringLiteral("男子铅球"), 10},
                                                   {QStringLiteral("男子跳高"), 8},
                                                   {QStringLiteral("男子400米"), 3}};
        // Component order runs 1 to 5 in list order, and each key is the second value of its pair.
        for (int i = 0; i < parts.size(); ++i)
            addComponentDefinition(*db, dic, parts[i].first, parts[i].second, i + 1);
        const int event = createEventsFromDictionary(*db, meetSession(1), {dic}, settings()).first();
        const Rows rows = db->query(QStringLiteral("SELECT * FROM GameAlmightinessItems WHERE "
                                                   "GameItemsID=? ORDER BY OrderIndex"),
                                    {event});
        QCOMPARE(int(rows.size()), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(rows[size_t(i)].text(QStringLiteral("PlayItem")), parts[i].first);
            QCOMPARE(rows[size_t(i)].toInt(QStringLiteral("PlayItemKey")), parts[i].second);
            QCOMPARE(rows[size_t(i)].toInt(QStringLiteral("OrderIndex")), i + 1);
            // The fixture writes every component definition with kind 田赛, so the copied rows show
            // that, not the event's own kind.
            QCOMPARE(rows[size_t(i)].text(QStringLiteral("Kind")), QStringLiteral("田赛"));
        }
        // Doubled place points, undoubled record points.
        const Rows pay = db->query(QStringLiteral("SELECT Pay FROM Pay WHERE GameItemID=? ORDER BY "
                                                  "StortNO LIMIT 3"),
                                   {event});
        // For a combined event the place points double while the record row does not: place 0
        // stays 10, place 1 becomes 9×2=18 and place 2 becomes 7×2=14.
        QCOMPARE(pay[0].toDouble(QStringLiteral("Pay")), 10.0);
        QCOMPARE(pay[1].toDouble(QStringLiteral("Pay")), 18.0);
        QCOMPARE(pay[2].toDouble(QStringLiteral("Pay")), 14.0);
    }

    void sameDictionaryEventTwiceAndNamesKeptExactly()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        // Quotes, a semicolon and "--" must come back byte for byte, both in the event name and in
        // a component name.
        const QString name = QStringLiteral("O'Brien's 100米; --");
        const int dic = addDictionaryEvent(*db, {name});
        const int combined = addDictionaryEvent(*db, {QStringLiteral("全能'"), QStringLiteral("(分数)"),
                                                      false, true});
        addComponentDefinition(*db, combined, QStringLiteral("'跳远'"), 9, 1);
        // The same dictionary id ticked twice gives two separate events, not one.
        const QList<int> created =
            createEventsFromDictionary(*db, meetSession(1), {dic, dic, combined}, settings());
        QCOMPARE(created.size(), 3);
        QCOMPARE(eventRow(*db, created[0]).text(QStringLiteral("PlayItem")), name);
        QCOMPARE(eventRow(*db, created[1]).text(QStringLiteral("PlayItem")), name);
        // Only one component row exists in the database, so the unordered scalar is that row.
        QCOMPARE(db->scalar(QStringLiteral("SELECT PlayItem FROM GameAlmightinessItems")).toString(),
                 QStringLiteral("'跳远'"));
    }

    void creationIsAllOrNothing_data()
    {
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("lanes");
        QTest::addColumn<bool>("missingDictionaryEvent");
        QTest::addColumn<int>("meet");
        // Each row spoils one input while the other inputs stay valid, so any refusal must come
        // from that one input.
        QTest::newRow("places not a whole number") << "8.5" << "6" << false << 1;
        QTest::newRow("lanes not a number") << "8" << "六" << false << 1;
        // 4242 is appended after two valid dictionary ids, so the batch fails only after the first
        // two events could already have been written.
        QTest::newRow("a dictionary event gone") << "8" << "6" << true << 1;
        QTest::newRow("no current meet") << "8" << "6" << false << kNoMeet;
        // Meet 7 was never created, unlike meet 1.
        QTest::newRow("meet gone") << "8" << "6" << false << 7;
    }
    void creationIsAllOrNothing()
    {
        QFETCH(QString, places);
        QFETCH(QString, lanes);
        QFETCH(bool, missingDictionaryEvent);
        QFETCH(int, meet);
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        QList<int> dic{addDictionaryEvent(*db, {QStringLiteral("100米")}),
                       addDictionaryEvent(*db, {QStringLiteral("200米")})};
        if (missingDictionaryEvent)
            dic << 4242;
        SessionContext session = meetSession(1);
        session.CurrentGameID = meet;
        // The next 'F' key is read before the call, so the test can show that a refused batch does
        // not use up event keys.
        const int nextEvent = Ids::peekNext(*db, QLatin1Char('F'));
        QVERIFY_THROWS_EXCEPTION(Error, createEventsFromDictionary(*db, session, dic,
                                                                  settings(places, lanes)));
        // Neither events nor points rows survive a refusal: the batch is all or nothing, and that
        // includes key allocation.
        QCOMPARE(rowsOf(*db, QStringLiteral("GameItems")), 0);
        QCOMPARE(rowsOf(*db, QStringLiteral("Pay")), 0);
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('F')), nextEvent);
    }

    void nothingTickedCreatesNothing()
    {
        auto db = freshDb();
        // The database has no meet and places is "x", yet an empty selection returns an empty list
        // without an Error, so empty input is handled before any other check.
        QVERIFY(createEventsFromDictionary(*db, meetSession(1), {}, settings(QStringLiteral("x")))
                    .isEmpty());
        QVERIFY(copyEventsFromMeet(*db, meetSession(1), {}, kDay).isEmpty());
        QCOMPARE(rowsOf(*db, QStringLiteral("GameItems")), 0);
    }

    // --- Copy from an earlier meet ---

    void copyKeepsTimeOfDayOnTheNewDate()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("去年运动会")});
        MeetBuilder(*db).meet({.id = 2, .name = QStringLiteral("今年运动会")});
        // The source event sets every column to a non-default value. Its RunDate has seconds
        // (14:45:30), and GameGroupID, GameUnitID and Remark are all set, so the test can tell
        // which fields the copy keeps and which it resets.
        db->exec(QStringLiteral(
                     "INSERT INTO GameItems(GameItemsID,GameID,GameGroupID,OldItemID,PlayItemKey,Kind,"
                     "AgeGroup,PlayItem,Sex,IsTeam,IsAlmightiness,RunDate,RunWay,RecordUnit,NewRecord,"
                     "GameUnitID,OrderType,Config,Remark,HasOrder,IsPayItem,IsPlayOver,OrderIndex,"
                     "MaskString,DefaultValue) VALUES(50,1,3,77,4,'田赛','高中组','O''Neil跳远','女子',"
                     "1,1,?,8,'米',1,12,1,6,'去年备注',1,1,1,3,'!90.00;1;_','00.00')"),
                 {QDateTime(QDate(2023, 4, 2), QTime(14, 45, 30))});
        db->exec(QStringLiteral("INSERT INTO Pay VALUES(500,50,0,12)"));
        db->exec(QStringLiteral("INSERT INTO Pay VALUES(501,50,1,20)"));
        // Positional values: key 600, event 50, name, unit, mask, default, kind, PlayItemKey 22
        // and OrderIndex 2.
        db->exec(QStringLiteral("INSERT INTO GameAlmightinessItems VALUES(600,50,'女子跳远','米',"
                                "'!90.00;1;_','00.00','田赛',22,2)"));
        // An entry and a session row point at event 50; the copy must leave them behind.
        db->exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,GameID,ItemID) VALUES(700,1,50)"));
        db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID,ItemID) VALUES(1,50)"));
        // The keys above were inserted by hand. The later checks need new points keys above 501
        // and component keys above 600.
        Ids::resynchronise(*db);

        // The source id appears twice, so two copies are expected, each with new keys.
        const QList<int> created = copyEventsFromMeet(*db, meetSession(2), {50, 50}, kDay);
        QCOMPARE(created.size(), 2);
        QVERIFY(!created.contains(50));
        const Row e = eventRow(*db, created[0]);
        // Hour and minute are kept on the new date, but the 30 seconds are dropped: 14:45:30
        // becomes kDay at 14:45:00.
        QCOMPARE(e.dateTime(QStringLiteral("RunDate")), QDateTime(kDay, QTime(14, 45)));
        QCOMPARE(e.toInt(QStringLiteral("GameID")), 2);
        // GameGroupID goes from 3 back to -1. OldItemID, 77, is carried over unchanged.
        QCOMPARE(e.toInt(QStringLiteral("GameGroupID")), -1);
        QCOMPARE(e.toInt(QStringLiteral("OldItemID")), 77);
        QCOMPARE(e.text(QStringLiteral("PlayItem")), QStringLiteral("O'Neil跳远"));
        QCOMPARE(e.text(QStringLiteral("AgeGroup")), QStringLiteral("高中组"));
        QCOMPARE(e.text(QStringLiteral("Sex")), QStringLiteral("女子"));
        QVERIFY(e.toBool(QStringLiteral("IsTeam")));
        QVERIFY(e.toBool(QStringLiteral("IsAlmightiness")));
        QVERIFY(e.toBool(QStringLiteral("IsPayItem")));
        QVERIFY(e.toBool(QStringLiteral("OrderType")));
        QCOMPARE(e.toInt(QStringLiteral("OrderIndex")), 3);
        QCOMPARE(e.toInt(QStringLiteral("RunWay")), 8);
        QCOMPARE(e.toInt(QStringLiteral("Config")), 6);
        QCOMPARE(e.text(QStringLiteral("MaskString")), QStringLiteral("!90.00;1;_"));
        // The record holder (12), the remark and the NewRecord, HasOrder and IsPlayOver flags are
        // reset. Team, combined, points-item, order, lanes, places and mask are copied.
        QCOMPARE(e.toInt(QStringLiteral("GameUnitID")), -1);
        QCOMPARE(e.text(QStringLiteral("Remark")), QString());
        for (const char* off : {"NewRecord", "HasOrder", "IsPlayOver"})
            QVERIFY2(!e.toBool(QLatin1String(off)), off);

        // Each copy must get its own two points rows and its own component row, holding the
        // source's values under new keys.
        for (const int id : created) {
            const Rows pay = db->query(QStringLiteral("SELECT * FROM Pay WHERE GameItemID=? ORDER BY "
                                                      "StortNO"),
                                       {id});
            QCOMPARE(int(pay.size()), 2);
            QCOMPARE(pay[1].toDouble(QStringLiteral("Pay")), 20.0);
            QVERIFY(pay[0].toInt(QStringLiteral("PayID")) > 501);
            const Row part = db->first(QStringLiteral("SELECT * FROM GameAlmightinessItems WHERE "
                                                      "GameItemsID=?"),
                                       {id});
            QVERIFY(part.toInt(QStringLiteral("GameAlmightinessItemsID")) > 600);
            QCOMPARE(part.toInt(QStringLiteral("PlayItemKey")), 22);
            QCOMPARE(part.toInt(QStringLiteral("OrderIndex")), 2);
        }
        // Two original points rows plus two per copy gives six distinct keys.
        QCOMPARE(count(*db, QStringLiteral("SELECT count(DISTINCT PayID) FROM Pay")), 6);
        // Entries and sessions stay with the earlier meet.
        QCOMPARE(rowsOf(*db, QStringLiteral("GameUnit")), 1);
        QCOMPARE(rowsOf(*db, QStringLiteral("SceneItems")), 1);
    }

    void copyOfAMissingEventWritesNothing()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("去年运动会")});
        MeetBuilder(*db).meet({.id = 2, .name = QStringLiteral("今年运动会")});
        db->exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,PlayItem) VALUES(5,1,'100米')"));
        db->exec(QStringLiteral("INSERT INTO Pay VALUES(1,5,0,10)"));
        Ids::resynchronise(*db);
        // Event 5 exists and 99 does not; the copy of 5 must not be kept.
        QVERIFY_THROWS_EXCEPTION(Error, copyEventsFromMeet(*db, meetSession(2), {5, 99}, kDay));
        // The footprint is unchanged from the setup: one event, its one points row and nothing
        // else.
        QCOMPARE(footprint(*db), (QList<int>{1, 1, 0, 0, 0, 0, 0}));
    }

    // --- Pick button, units, list ---

    void pickedDictionaryEvent()
    {
        auto db = freshDb();
        const int dic = addDictionaryEvent(*db, {QStringLiteral("铅球"), QStringLiteral("米")});
        QCOMPARE(dictionaryEventRow(*db, dic).text(QStringLiteral("PlayItem")), QStringLiteral("铅球"));
        // Only one dictionary event exists in this fresh database, so dic + 1 matches no row and
        // the lookup throws.
        QVERIFY_THROWS_EXCEPTION(Error, dictionaryEventRow(*db, dic + 1));
    }

    void meetEventScoreUnit()
    {
        // The score unit gets three integer digits in both its mask and its default; 米 gets the
        // same mask the fixture stores.
        const UnitMask score = meetEventUnitMask(QStringLiteral("(分数)"));
        QCOMPARE(score.maskString, QStringLiteral("!990.00;1;_"));
        QCOMPARE(score.defaultValue, QStringLiteral("000.00"));
        QCOMPARE(meetEventUnitMask(QStringLiteral("米")).maskString, QStringLiteral("!90.00;1;_"));
        // A unit outside the handled set is refused, not given a fallback mask.
        QVERIFY_THROWS_EXCEPTION(Error, meetEventUnitMask(QStringLiteral("公斤")));
    }

    void eventsListJoinsTheRecordSetter()
    {
        auto db = freshDb();
        // addUnit sets the short name to the first two characters, so this unit's short name is
        // "东城".
        const int school = addUnit(*db, QStringLiteral("东城一中"));
        // Entry 9 in meet 1 is the record holder of the second event below.
        db->exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,UnitName) "
                                "VALUES(9,1,2,?,'李四')"),
                 {school});
        // GameUnitID -1 means no record holder, so this event's joined UnitName comes back empty.
        db->exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,PlayItem,OrderIndex,GameUnitID,"
                                "RunWay) VALUES(1,1,'跳高',2,-1,6)"));
        db->exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,PlayItem,OrderIndex,GameUnitID,"
                                "RunWay) VALUES(2,1,'100米',1,9,8)"));
        // This event belongs to meet 2 and must be left out when the query is bound to meet 1.
        db->exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,PlayItem,OrderIndex) "
                                "VALUES(3,2,'别的运动会',0)"));
        const Rows rows = db->query(meetEventsSql(), {1});
        QCOMPARE(int(rows.size()), 2);
        // Rows come back by OrderIndex: event 2 (index 1) comes before event 1 (index 2), even
        // though it was inserted later.
        QCOMPARE(rows[0].text(QStringLiteral("PlayItem")), QStringLiteral("100米"));
        QCOMPARE(rows[0].text(QStringLiteral("UnitName")), QStringLiteral("李四"));
        QCOMPARE(rows[0].text(QStringLiteral("ShortName")), QStringLiteral("东城"));
        QCOMPARE(rows[0].toInt(QStringLiteral("RunWay")), 8);
        QCOMPARE(rows[1].text(QStringLiteral("UnitName")), QString());
    }

    // --- Deleting ---

    void deleteTakesEverythingOfTheEvent()
    {
        auto db = freshDb();
        // Event 6 is built exactly like event 5, so deleting 5 must leave each of its tables
        // holding one of 6's rows.
        eventWithEverything(*db, 5);
        eventWithEverything(*db, 6);
        deleteMeetEvent(*db, 5);
        QCOMPARE(footprint(*db), (QList<int>{1, 2, 1, 1, 1, 1, 1}));
        // Event 6 must still have both of its points rows.
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM Pay WHERE GameItemID=6")), 2);
    }

    void deleteAsksFirst()
    {
        auto db = freshDb();
        eventWithEverything(*db, 5);
        eventWithEverything(*db, 6);
        ScriptedPrompter prompter;
        // The first prompt is declined and the second accepted; each delete call consumes one
        // answer.
        prompter.confirmAnswers = {false, true};
        // A declined prompt returns false and must leave all fourteen rows in place.
        QVERIFY(!deleteMeetEvent(*db, prompter, 5));
        QCOMPARE(footprint(*db), (QList<int>{2, 4, 2, 2, 2, 2, 2}));
        QVERIFY(deleteMeetEvent(*db, prompter, 5));
        QCOMPARE(footprint(*db), (QList<int>{1, 2, 1, 1, 1, 1, 1}));
        // The same prompt text is shown before each attempt.
        QCOMPARE(prompter.texts(), (QStringList{"确认删除吗?", "确认删除吗?"}));
        QCOMPARE(prompter.shown[0].caption, QStringLiteral("提示"));
    }

    void failedDeleteLeavesEverything()
    {
        auto db = freshDb();
        eventWithEverything(*db, 5);
        // The last statement of the cascade fails.
        db->exec(QStringLiteral("ALTER TABLE SceneItems RENAME TO SceneItemsAway"));
        QVERIFY_THROWS_EXCEPTION(Error, deleteMeetEvent(*db, 5));
        // The table must get its old name back before footprint, which counts SceneItems by name.
        db->exec(QStringLiteral("ALTER TABLE SceneItemsAway RENAME TO SceneItems"));
        QCOMPARE(footprint(*db), (QList<int>{1, 2, 1, 1, 1, 1, 1}));
    }

    // --- Participating units ---

    void joiningSkipsUnitsAlreadyIn()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        MeetBuilder(*db).meet({.id = 2, .name = QStringLiteral("秋季运动会")});
        const int a = addUnit(*db, QStringLiteral("O'Hara 中学"));
        const int b = addUnit(*db, QStringLiteral("二中"));
        // The return value lists only the units that were actually added.
        QCOMPARE(joinUnitsToMeet(*db, meetSession(1), {a}), QList<int>{a});
        // a is already in meet 1 and b is ticked twice, so only one b is added.
        QCOMPARE(joinUnitsToMeet(*db, meetSession(1), {a, b, b}), QList<int>{b});
        // Membership is per meet, so unit a can join meet 2 as well.
        QCOMPARE(joinUnitsToMeet(*db, meetSession(2), {a}), QList<int>{a});
        QCOMPARE(rowsOf(*db, QStringLiteral("GameSchool")), 3);
        const Row row = db->first(QStringLiteral("SELECT * FROM GameSchool WHERE GameID=1 AND SchoolID=?"),
                                  {b});
        // Every total of a newly joined unit is 0, not NULL.
        for (const char* total : {"RunTotal", "MixTotal", "MaleTotal", "FemaleTotal", "Breaks", "NO1",
                                  "NO8"}) {
            QVERIFY2(!row.value(QLatin1String(total)).isNull(), total);
            QCOMPARE(row.toDouble(QLatin1String(total)), 0.0);
        }
        const Rows listed = db->query(participatingUnitsSql(), {1});
        QCOMPARE(int(listed.size()), 2);
        QCOMPARE(listed[0].text(QStringLiteral("Name")), QStringLiteral("O'Hara 中学"));
        // Unit 999 does not exist. Meet -1 has no row. Both calls throw, and the row count stays
        // at three.
        QVERIFY_THROWS_EXCEPTION(Error, joinUnitsToMeet(*db, meetSession(1), {b, 999}));
        QVERIFY_THROWS_EXCEPTION(Error, joinUnitsToMeet(*db, meetSession(-1), {b}));
        QCOMPARE(rowsOf(*db, QStringLiteral("GameSchool")), 3);
    }

    void removingAUnitKeepsItsEntries()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        const int a = addUnit(*db, QStringLiteral("一中"));
        joinUnitsToMeet(*db, meetSession(1), {a});
        db->exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID) VALUES(1,1,1,?)"),
                 {a});
        db->exec(QStringLiteral("INSERT INTO Player(PlayerID,GameID,SchoolID,Name) VALUES(1,1,?,'王五')"),
                 {a});
        // Only the membership row goes. The unit's entries, its players and the unit itself stay.
        removeUnitFromMeet(*db, meetSession(1), a);
        QCOMPARE(rowsOf(*db, QStringLiteral("GameSchool")), 0);
        QCOMPARE(rowsOf(*db, QStringLiteral("GameUnit")), 1);
        QCOMPARE(rowsOf(*db, QStringLiteral("Player")), 1);
        QCOMPARE(rowsOf(*db, QStringLiteral("School")), 1);
    }

    // --- Components pane ---

    void componentValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("empty");
        // The name decides PlayItemKey and kind; the unit decides mask and default. Keys 0 and 26
        // are the first and last accepted.
        QTest::newRow("long jump") << "男子跳远" << "米" << 9 << "田赛" << "!90.00;1;_" << "00.00";
        QTest::newRow("women 800") << "女子800米" << "分:秒.毫秒" << 17 << "径赛" << "!90:00.00;1;_"
                                   << "99:99.99";
        // For 秒.毫秒 the component mask is !90.00 with default 99.99, which differs from what the
        // fixture writes for dictionary events with that unit.
        QTest::newRow("first") << "男子60米" << "秒.毫秒" << 0 << "径赛" << "!90.00;1;_" << "99.99";
        QTest::newRow("last") << "女子铁饼" << "米" << 26 << "田赛" << "!90.00;1;_" << "00.00";
    }
    void componentValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QFETCH(int, key);
        QFETCH(QString, kind);
        QFETCH(QString, mask);
        QFETCH(QString, empty);
        // The result comes from name and unit alone, with no database involved.
        const ComponentValues v = paneComponentValues(name, unit);
        QCOMPARE(v.playItemKey, key);
        QCOMPARE(v.kind, kind);
        QCOMPARE(v.maskString, mask);
        QCOMPARE(v.defaultValue, empty);
    }

    void nonStandardComponentIsRefused()
    {
        // A trailing space already breaks the match, so names are compared exactly.
        QVERIFY_THROWS_EXCEPTION(Error, paneComponentValues(QStringLiteral("男子跳远 "), QStringLiteral("米")));
        QVERIFY_THROWS_EXCEPTION(Error, paneComponentValues(QStringLiteral("三级跳远"), QStringLiteral("米")));
        // Hours are not a component unit.
        QVERIFY_THROWS_EXCEPTION(Error, paneComponentValues(QStringLiteral("男子跳远"),
                                                             QStringLiteral("小时:分:秒.毫秒")));
    }
};

VELMORA_DB_TEST_MAIN(TestMeetEvents)
#include "tst_meet_events.moc"
