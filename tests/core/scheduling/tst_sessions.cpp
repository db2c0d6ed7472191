// Competition sessions: names, per-heat minutes, planned times, appending
// events end to end, removing them, saving and deleting sessions — each
// command complete or not at all.
#include "core/Error.h"
#include "core/scheduling/SceneHeatMinutes.h"
#include "core/scheduling/SceneNames.h"
#include "core/scheduling/SessionEventCounts.h"
#include "core/scheduling/SessionEvents.h"
#include "core/scheduling/SessionScheduler.h"
#include "core/scheduling/Sessions.h"
#include "core/scheduling/tst_session_fixture.h"
#include "core/setup/MeetEventChoices.h"
#include "support/ScriptedPrompter.h"

#include <QThread>
#include <QtTest>

#include <atomic>

using namespace velmora;
using namespace velmora::test;

namespace {

// Meet id that meetDb creates and that newSession and most tests use by default.
const int kMeet = 1;

// Planned begin and end of one event as stored in a session's SceneItems row, read back so tests
// can check the stored value as well as the returned one.
struct Placed {
    QDateTime begin;
    QDateTime end;
};

// Reads the first SceneItems row for this session and event pair; the pair is expected to exist,
// since every caller has just placed the event.
Placed placed(Db& db, int sceneId, int itemId)
{
    const Row r = db.first(QStringLiteral("SELECT BeginTime, OverTime FROM SceneItems "
                                          "WHERE SceneID=? AND ItemID=?"),
                           {sceneId, itemId});
    return {r.dateTime(QStringLiteral("BeginTime")), r.dateTime(QStringLiteral("OverTime"))};
}

// The event's own RunDate in GameItems. addEvent sets it to 08:00 on day 1, and appending to a
// session moves it to the planned start, so a value of 08:00 shows that no append went through.
QDateTime runDate(Db& db, int itemId)
{
    return db.first(QStringLiteral("SELECT RunDate FROM GameItems WHERE GameItemsID=?"), {itemId})
        .dateTime(QStringLiteral("RunDate"));
}

// Runs a scalar query such as COUNT(*) and converts the single value to int.
int count(Db& db, const QString& sql, const Params& params = {})
{
    return db.scalar(sql, params).toInt();
}

// Collects GameItemsID from unscheduledEventsSql for one meet, in the order the query returns
// them, so tests can compare the list in full.
QList<int> unscheduled(Db& db, int gameId)
{
    QList<int> ids;
    for (const Row& r : db.query(unscheduledEventsSql(), {gameId}))
        ids << r.toInt(QStringLiteral("GameItemsID"));
    return ids;
}

// A fresh database holding one open meet, kMeet, and nothing else; every slot builds its own, so
// no state carries from one slot to the next.
std::unique_ptr<Db> meetDb()
{
    auto db = freshDb();
    MeetBuilder(*db).meet({.id = kMeet, .name = QStringLiteral("春季运动会")});
    return db;
}

// Passing std::nullopt as the session id makes saveSession create a new session and return its id.
// The name must be one of sceneNames, and the default is the first.
int newSession(Db& db, const QDateTime& start, const QString& name = QStringLiteral("第一场"),
               int gameId = kMeet)
{
    return saveSession(db, gameId, std::nullopt, name, start);
}

} // namespace

// Each slot checks one rule of session scheduling against a real database. Where a command can
// fail, the slot also checks that the stored rows are left exactly as they were.
class TestSessions : public QObject {
    Q_OBJECT
private slots:
    void sessionNamesAndOrder()
    {
        // There are twenty names in programme order, and a name's order index is its position in
        // that list. An empty name or one outside the list gives -1.
        QCOMPARE(sceneNames().size(), 20);
        QCOMPARE(sceneNames().first(), QStringLiteral("第一场"));
        QCOMPARE(sceneNames().last(), QStringLiteral("第二十场"));
        QCOMPARE(sceneOrderIndex(QStringLiteral("第一场")), 0);
        QCOMPARE(sceneOrderIndex(QStringLiteral("第十一场")), 10);
        QCOMPARE(sceneOrderIndex(QStringLiteral("第二十场")), 19);
        QCOMPARE(sceneOrderIndex(QString()), -1);
        QCOMPARE(sceneOrderIndex(QStringLiteral("第二十一场")), -1);
    }

    // Expected minutes per heat for each event name. Hurdles differ by distance: 100米栏 gives 3 but
    // 200米栏 gives 4. Relays accept either × or * in the name. Names that match no rule, such as 跳远
    // or an empty string, give 3.
    void heatMinutes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minutes");
        QTest::newRow("60") << "60米" << 3;
        QTest::newRow("100") << "100米" << 3;
        QTest::newRow("110") << "110米" << 3;
        QTest::newRow("200") << "200米" << 3;
        QTest::newRow("400") << "400米" << 4;
        QTest::newRow("200 hurdles") << "200米栏" << 4;
        QTest::newRow("400 hurdles") << "400米栏" << 5;
        QTest::newRow("4x100 relay") << "4×100米接力" << 5;
        QTest::newRow("4*100 relay") << "4*100米接力" << 5;
        QTest::newRow("800") << "800米" << 7;
        QTest::newRow("1000") << "1000米" << 7;
        QTest::newRow("4x200 relay") << "4×200米接力" << 7;
        QTest::newRow("1500") << "1500米" << 8;
        QTest::newRow("4x400 relay") << "4*400米接力" << 8;
        QTest::newRow("3000") << "3000米" << 15;
        QTest::newRow("3000 walk") << "3000米竞走" << 15;
        QTest::newRow("5000") << "5000米" << 20;
        QTest::newRow("100 hurdles") << "100米栏" << 3;
        QTest::newRow("long jump") << "跳远" << 3;
        QTest::newRow("empty") << "" << 3;
    }
    void heatMinutes()
    {
        QFETCH(QString, name);
        QFETCH(int, minutes);
        QCOMPARE(heatMinutesFor(name), minutes);
    }

    // Heats compare as numbers: "9" and "10" make 10 groups.
    void groupsAreTheHighestHeatNumber()
    {
        auto db = meetDb();
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"),
                 {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("10"), QString()});
        // entrants counts every entry, the blank heat included, so 4. groups is the highest heat
        // taken as a number: "9" and "10" give 10, where a text comparison would give 9. An
        // unknown event gives 0 groups.
        const EventCounts counts = eventCounts(*db, 10);
        QCOMPARE(counts.entrants, 4);
        QCOMPARE(counts.groups, 10);
        QCOMPARE(eventCounts(*db, 99).groups, 0);
    }

    void eventsLaidEndToEndFromTheSessionStart()
    {
        auto db = meetDb();
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(4));
        addEvent(*db, 11, kMeet, QStringLiteral("径赛"), QStringLiteral("400米"), heats(3));
        const int scene = newSession(*db, at(9, 0));

        // 100米 takes 3 minutes per heat for 4 heats, so 12 minutes, 09:00 to 09:12. 400米 takes 4
        // minutes for 3 heats, so 12 minutes, starting where the first ended and running 09:12 to
        // 09:24.
        PlannedTimes t = appendAfterLast(*db, scene, 10);
        QCOMPARE(t.start, at(9, 0));
        QCOMPARE(t.end, at(9, 12));
        t = appendAfterLast(*db, scene, 11);
        QCOMPARE(t.start, at(9, 12));
        QCOMPARE(t.end, at(9, 24));

        QCOMPARE(placed(*db, scene, 10).begin, at(9, 0));
        QCOMPARE(placed(*db, scene, 10).end, at(9, 12));
        QCOMPARE(placed(*db, scene, 11).begin, at(9, 12));
        QCOMPARE(placed(*db, scene, 11).end, at(9, 24));
        // The event's own date and time follow its planned start.
        QCOMPARE(runDate(*db, 10), at(9, 0));
        QCOMPARE(runDate(*db, 11), at(9, 12));
    }

    void seventyFiveMinutesCrossTheHour()
    {
        auto db = meetDb();
        // 400米栏 takes 5 minutes per heat for 15 heats, so 75 minutes. From 09:50 that ends at
        // 11:05, which the test checks as a single sum across the hour boundary.
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("400米栏"), heats(15));
        const int scene = newSession(*db, at(9, 50));
        const PlannedTimes t = appendAfterLast(*db, scene, 10);
        QCOMPARE(t.start, at(9, 50));
        QCOMPARE(t.end, at(11, 5));
        QCOMPARE(placed(*db, scene, 10).end, at(11, 5));
    }

    void fieldEventsEndWhenTheyStart()
    {
        auto db = meetDb();
        // 跳远 is a 田赛 event, so it ends at the moment it starts. The 100米 after it therefore also
        // starts at 14:30 and runs 2 heats × 3 minutes, ending 14:36.
        addEvent(*db, 10, kMeet, QStringLiteral("田赛"), QStringLiteral("跳远"), heats(3));
        addEvent(*db, 11, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(2));
        const int scene = newSession(*db, at(14, 30));
        PlannedTimes t = appendAfterLast(*db, scene, 10);
        QCOMPARE(t.start, at(14, 30));
        QCOMPARE(t.end, at(14, 30));
        t = appendAfterLast(*db, scene, 11);
        QCOMPARE(t.start, at(14, 30));
        QCOMPARE(t.end, at(14, 36));
    }

    void minutesGivenOverrideThePreset()
    {
        auto db = meetDb();
        addEvent(*db, 10, kMeet, QStringLiteral("游泳"), QStringLiteral("50米自由泳"), heats(4));
        const int scene = newSession(*db, at(9, 0));
        // The explicit 6 minutes per heat is used in place of the preset: 4 heats × 6 gives 24
        // minutes, 09:00 to 09:24.
        QCOMPARE(appendAfterLast(*db, scene, 10, 6).end, at(9, 24));
    }

    // The minutes preset follows the name: the operator's value stays for
    // the next event of the same name.
    void minutesPresetOnlyWhenTheNameChanges()
    {
        auto db = meetDb();
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(2),
                 QStringLiteral("初中"), QStringLiteral("男子"));
        addEvent(*db, 11, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(2),
                 QStringLiteral("初中"), QStringLiteral("女子"));
        addEvent(*db, 12, kMeet, QStringLiteral("径赛"), QStringLiteral("800米"), heats(1));
        // A scheduler opened on a new, empty session. chooseCurrent picks the event to place and
        // sets the minutes preset from its name.
        SessionScheduler s(*db, newSession(*db, at(9, 0)));
        s.chooseCurrent(10);
        QCOMPARE(s.minutesPerHeat(), 3);
        // The label is age group, sex and item joined with no separator.
        QCOMPARE(s.current()->label, QStringLiteral("初中男子100米"));
        s.setMinutesPerHeat(4);
        // Event 11 has the same item name, 100米, differing only in sex, so the operator's 4
        // minutes stay. Event 12, 800米, changes the name, so the preset comes back as 7.
        s.chooseCurrent(11);
        QCOMPARE(s.minutesPerHeat(), 4);
        s.chooseCurrent(12);
        QCOMPARE(s.minutesPerHeat(), 7);
        // Zero minutes is raised to 1, so a heat never takes less than a minute.
        s.setMinutesPerHeat(0);
        QCOMPARE(s.minutesPerHeat(), 1);
    }

    void previousEventDecidesTheStart()
    {
        auto db = meetDb();
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(4));
        addEvent(*db, 11, kMeet, QStringLiteral("径赛"), QStringLiteral("800米"), heats(2));
        addEvent(*db, 12, kMeet, QStringLiteral("径赛"), QStringLiteral("200米"), heats(1));
        const int scene = newSession(*db, at(9, 0));
        appendAfterLast(*db, scene, 10); // 09:00-09:12
        appendAfterLast(*db, scene, 11); // 09:12-09:26

        // Opening follows the event that ends last.
        SessionScheduler s(*db, scene);
        // With no choice made, previous is the last event in the session, 11. It began at 09:12
        // with 2 entrants, and the proposed start is its end: 2 heats × 7 minutes gives 09:26.
        QCOMPARE(int(s.sessionEvents().size()), 2);
        QCOMPARE(s.sessionEvents().back().itemId, 11);
        QCOMPARE(s.previous().itemId, std::optional<int>(11));
        QCOMPARE(s.previous().begin, at(9, 12));
        QCOMPARE(s.previous().counts.entrants, 2);
        QCOMPARE(s.startTime(), QTime(9, 26));

        // Choosing event 10 as previous moves the start to its end, 09:12. Choosing none falls
        // back to the session start, and previous().end reads as 09:00.
        s.choosePrevious(10);
        QCOMPARE(s.startTime(), QTime(9, 12));
        QCOMPARE(s.previous().counts.groups, 4);
        s.choosePrevious(std::nullopt);
        QCOMPARE(s.previous().end, at(9, 0));
        QCOMPARE(s.startTime(), QTime(9, 0));

        // The operator's own start; seconds are dropped.
        s.chooseCurrent(12);
        // 200米 has one heat of 3 minutes, so a 10:05 start plans 10:05 to 10:08.
        s.setStartTime(QTime(10, 5, 30));
        QCOMPARE(s.planned().start, at(10, 5));
        QCOMPARE(s.planned().end, at(10, 8));
        // After append, the new event becomes previous, the start moves to its end at 10:08, and
        // the current choice is cleared, so the next event must be chosen before another append.
        const PlannedTimes t = s.append();
        QCOMPARE(t.start, at(10, 5));
        QCOMPARE(s.previous().itemId, std::optional<int>(12));
        QCOMPARE(s.previous().end, at(10, 8));
        QCOMPARE(s.startTime(), QTime(10, 8));
        QVERIFY(!s.current());
        QCOMPARE(s.sessionEvents().back().itemId, 12);
    }

    // A session running past midnight lays the next event on the next day.
    void startFollowsThePreviousEndAcrossMidnight()
    {
        auto db = meetDb();
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("5000米"), heats(3));
        addEvent(*db, 11, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(1));
        // 5000米 takes 20 minutes per heat for 3 heats, so 60 minutes. From 23:30 on day 1 it ends
        // at 00:30 on day 2, and the next event starts there on day 2 rather than at 00:30 on day
        // 1.
        const int scene = newSession(*db, at(23, 30));
        QCOMPARE(appendAfterLast(*db, scene, 10).end, at(0, 30, 2));
        const PlannedTimes t = appendAfterLast(*db, scene, 11);
        QCOMPARE(t.start, at(0, 30, 2));
        QCOMPARE(t.end, at(0, 33, 2));
    }

    void scheduledEventsAreNotOfferedAgain()
    {
        auto db = meetDb();
        // Meet 2 has its own event, 20, and its own session, which is used below to hold meet 1's
        // event 10.
        MeetBuilder(*db).meet({.id = 2, .name = QStringLiteral("秋季运动会")});
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(1));
        addEvent(*db, 11, kMeet, QStringLiteral("径赛"), QStringLiteral("200米"), heats(1));
        addEvent(*db, 20, 2, QStringLiteral("径赛"), QStringLiteral("100米"), heats(1));
        // A session of the other meet holds one of this meet's events.
        const int other = newSession(*db, at(9, 0), QStringLiteral("第一场"), 2);
        const int scene = newSession(*db, at(9, 0));
        appendAfterLast(*db, other, 10);
        // Once placed in any session, even one of another meet, event 10 no longer counts as
        // unscheduled for meet 1. Meet 2's list only shows its own event 20.
        QCOMPARE(unscheduled(*db, kMeet), QList<int>{11});
        QCOMPARE(unscheduled(*db, 2), QList<int>{20});

        // Placing it a second time is refused and changes nothing.
        QVERIFY_THROWS_EXCEPTION(Error, appendAfterLast(*db, scene, 10));
        // The refused append leaves the single SceneItems row, and event 10 keeps the 09:00 it got
        // from its first placement.
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems")), 1);
        QCOMPARE(runDate(*db, 10), at(9, 0));

        // The return value is the number of events removed. Afterwards event 10 is offered again,
        // ahead of 11.
        QCOMPARE(removeSessionEvents(*db, other, {10}), 1);
        QCOMPARE(unscheduled(*db, kMeet), (QList<int>{10, 11}));
    }

    void refusals()
    {
        auto db = meetDb();
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(1));
        // Opening a scheduler on a session that does not exist throws at construction. Appending
        // an unknown event throws, and so does append with no current event chosen.
        QVERIFY_THROWS_EXCEPTION(Error, SessionScheduler(*db, 77));
        const int scene = newSession(*db, at(9, 0));
        QVERIFY_THROWS_EXCEPTION(Error, appendAfterLast(*db, scene, 99));
        SessionScheduler s(*db, scene);
        QVERIFY_THROWS_EXCEPTION(Error, s.append()); // no current event
        // A session without a start (an upgraded database) cannot be laid out.
        db->exec(QStringLiteral("UPDATE Scene SET RunTime=NULL WHERE SceneID=?"), {scene});
        QVERIFY_THROWS_EXCEPTION(Error, appendAfterLast(*db, scene, 10));
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems")), 0);
    }

    void appendIsAllOrNothing()
    {
        auto db = meetDb();
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(4));
        const int scene = newSession(*db, at(9, 0));
        // The SceneItems insert may succeed, but the later GameItems update is refused. The whole
        // append must roll back: no SceneItems row, and RunDate still at 08:00.
        refuseWrites(*db, QStringLiteral("GameItems"), QStringLiteral("UPDATE"));
        QVERIFY_THROWS_EXCEPTION(Error, appendAfterLast(*db, scene, 10));
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems")), 0);
        QCOMPARE(runDate(*db, 10), at(8, 0));
    }

    // Two workstations with the scheduling dialog open on one session: the
    // one appending second lays its event after the first one's.
    void secondWorkstationAppendsAfterTheFirst()
    {
        auto db = meetDb();
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(4));
        addEvent(*db, 11, kMeet, QStringLiteral("径赛"), QStringLiteral("400米"), heats(3));
        const int scene = newSession(*db, at(9, 0));
        // A second connection to the same database. Both schedulers are opened and given their
        // current events before either appends.
        Db otherDb(currentSpec());
        SessionScheduler first(*db, scene);
        SessionScheduler second(otherDb, scene);
        first.chooseCurrent(10);
        second.chooseCurrent(11);
        QCOMPARE(first.append().start, at(9, 0));
        // Although second was opened while the session was empty, its append lays event 11 after
        // first's 09:00 to 09:12. So the last end is read when append runs: 400米 3 heats × 4
        // minutes gives 09:12 to 09:24.
        const PlannedTimes t = second.append();
        QCOMPARE(t.start, at(9, 12));
        QCOMPARE(t.end, at(9, 24));
        QCOMPARE(placed(*db, scene, 11).begin, at(9, 12));
        QCOMPARE(runDate(*db, 11), at(9, 12));
    }

    // One workstation is placing an event and has not committed yet when
    // another places the same event in another session: it ends up in one
    // session once, and the second is told why.
    void sameEventFromTwoWorkstationsIsPlacedOnce()
    {
        auto db = meetDb();
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(1));
        const int scene = newSession(*db, at(9, 0));
        const int other = newSession(*db, at(14, 0), QStringLiteral("第二场"));
        const ConnectionTarget spec = currentSpec();
        // The open transaction holds an uncommitted SceneItems row for event 10 in the first
        // session while another connection tries to place the same event in the second session.
        Transaction placing(*db);
        db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID, ItemID, BeginTime, OverTime) "
                                "VALUES(?,?,?,?)"),
                 {scene, 10, at(9, 0), at(9, 3)});
        std::atomic<bool> done = false;
        QString refusal;
        // The thread uses its own connection. It keeps the message of any Error it catches, then
        // sets done so the main loop stops waiting.
        QThread* second = QThread::create([&] {
            Db otherDb(spec);
            try {
                appendAfterLast(otherDb, other, 10);
            } catch (const Error& e) {
                refusal = e.message();
            }
            done = true;
        });
        second->start();
        // Commit only once the second waits on the first (or has finished);
        // a third connection watches, outside any transaction.
        Db watcher(spec);
        // Only on PostgreSQL can the watcher see another backend waiting on a lock. On other
        // databases this is always false, and the loop below ends when done is set or the 500 ms
        // pass.
        const auto waiting = [&] {
            return isPostgres()
                && count(watcher, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                                 "datname=current_database() AND wait_event_type='Lock'"))
                       > 0;
        };
        // Allows 10 seconds on PostgreSQL and 500 ms elsewhere before committing anyway.
        QDeadlineTimer patience(isPostgres() ? 10000 : 500);
        while (!done && !patience.hasExpired() && !waiting())
            QThread::msleep(20);
        // Committing releases the first placement. The waiting append then finds event 10 already
        // placed and is refused, so exactly one row remains, still at 09:00 in the first session.
        placing.commit();
        // Waits up to 60 seconds for the thread to finish. A thread made by QThread::create is
        // then deleted here.
        QVERIFY(second->wait(60000));
        delete second;
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems WHERE ItemID=10")), 1);
        QCOMPARE(placed(*db, scene, 10).begin, at(9, 0));
        QCOMPARE(refusal, QStringLiteral("该比赛项目已经安排在场次中，请先从原场次中删除。"));
    }

    void tabsListTheSessionsEventsOfOneCategory()
    {
        auto db = meetDb();
        // The meet name, item and age group contain single quotes, so the list queries and labels
        // are shown to return such values unchanged.
        MeetBuilder(*db).meet({.id = 2, .name = QStringLiteral("O'Brien's 邀请赛")});
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("400米"), heats(1));
        addEvent(*db, 11, kMeet, QStringLiteral("田赛"), QStringLiteral("跳高"), heats(1));
        addEvent(*db, 20, 2, QStringLiteral("径赛"), QStringLiteral("100米'决赛"), heats(2),
                 QStringLiteral("初'一"), QStringLiteral("女子"));
        const int scene = newSession(*db, at(9, 0));
        appendAfterLast(*db, scene, 10);
        appendAfterLast(*db, scene, 11);
        appendAfterLast(*db, scene, 20);

        QCOMPARE(
            sessionCategories(),
            (QStringList{QStringLiteral("径赛"), QStringLiteral("田赛"), QStringLiteral("游泳")}));
        // The 径赛 tab lists events 10 and 20, including meet 2's event placed in this session.
        // Event 20 begins at 09:04: 400米 runs 09:00 to 09:04, and 跳高, a field event, starts and
        // ends at 09:04.
        const Rows track = db->query(sessionEventsSql(), {scene, QStringLiteral("径赛")});
        QCOMPARE(int(track.size()), 2);
        QCOMPARE(track[0].toInt(QStringLiteral("ItemID")), 10);
        QCOMPARE(track[1].text(QStringLiteral("GameName")), QStringLiteral("O'Brien's 邀请赛"));
        QCOMPARE(track[1].text(QStringLiteral("PlayItem")), QStringLiteral("100米'决赛"));
        QCOMPARE(track[1].text(QStringLiteral("AgeGroup")), QStringLiteral("初'一"));
        QCOMPARE(track[1].dateTime(QStringLiteral("BeginTime")), at(9, 4));
        QCOMPARE(int(db->query(sessionEventsSql(), {scene, QStringLiteral("田赛")}).size()), 1);
        QCOMPARE(int(db->query(sessionEventsSql(), {scene, QStringLiteral("游泳")}).size()), 0);

        SessionScheduler s(*db, scene);
        QCOMPARE(s.sessionEvents().back().label, QStringLiteral("初'一女子100米'决赛"));
        // Returns the distinct values of one column for a meet's events; a column outside those it
        // accepts, such as GameName, throws.
        QCOMPARE(meetEventChoices(*db, 2, QStringLiteral("AgeGroup")),
                 QStringList{QStringLiteral("初'一")});
        QVERIFY_THROWS_EXCEPTION(Error, meetEventChoices(*db, 2, QStringLiteral("GameName")));
    }

    void meetsOfferedAreTheOpenOnesNewestFirst()
    {
        auto db = meetDb();
        // The meet with status 1 is left out, and meet 3 is listed before meet 1.
        MeetBuilder(*db).meet({.id = 2, .name = QStringLiteral("已结束"), .status = 1});
        MeetBuilder(*db).meet({.id = 3, .name = QStringLiteral("新的")});
        QList<int> ids;
        for (const Row& r : db->query(schedulableMeetsSql()))
            ids << r.toInt(QStringLiteral("GameID"));
        QCOMPARE(ids, (QList<int>{3, kMeet}));
    }

    void removingTickedEvents()
    {
        auto db = meetDb();
        for (int id = 10; id < 13; ++id)
            addEvent(*db, id, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(1));
        const int scene = newSession(*db, at(9, 0));
        const int other = newSession(*db, at(14, 0), QStringLiteral("第二场"));
        for (int id = 10; id < 12; ++id)
            appendAfterLast(*db, scene, id);
        appendAfterLast(*db, other, 12);

        // An empty list removes nothing and returns 0.
        QCOMPARE(removeSessionEvents(*db, scene, {}), 0);
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems")), 3);
        // An event of another session is not touched.
        QCOMPARE(removeSessionEvents(*db, scene, {10, 12}), 1);
        QCOMPARE(
            count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems WHERE SceneID=?"), {scene}),
            1);
        QCOMPARE(
            count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems WHERE SceneID=?"), {other}),
            1);
        // Its own time stays where scheduling put it.
        QCOMPARE(runDate(*db, 10), at(9, 0));
    }

    void savingSessions()
    {
        auto db = meetDb();
        // After resynchronising, peekNext shows the key the next 'L' id will take, and a new
        // session is expected to receive exactly that key.
        Ids::resynchronise(*db);
        const int next = Ids::peekNext(*db, QLatin1Char('L'));
        const int scene = saveSession(*db, kMeet, std::nullopt, QStringLiteral("第三场"),
                                      QDateTime(QDate(2024, 5, 2), QTime(8, 45, 59)));
        QCOMPARE(scene, next);
        SessionRecord r = loadSession(*db, scene);
        QCOMPARE(r.name, QStringLiteral("第三场"));
        QCOMPARE(r.gameId, kMeet);
        // The order index follows the name, so 第三场 gives 2. The start's 59 seconds are dropped,
        // storing 08:45.
        QCOMPARE(r.orderIndex, 2);
        QCOMPARE(r.runTime, QDateTime(QDate(2024, 5, 2), QTime(8, 45)));

        // Saving with an existing id updates that session in place. The same id is returned, the
        // name and order index change, and still only one Scene row exists.
        QCOMPARE(saveSession(*db, kMeet, scene, QStringLiteral("第一场"), at(13, 0)), scene);
        r = loadSession(*db, scene);
        QCOMPARE(r.name, QStringLiteral("第一场"));
        QCOMPARE(r.orderIndex, 0);
        QCOMPARE(r.runTime, at(13, 0));
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM Scene")), 1);

        // The list follows the programme order.
        newSession(*db, at(8, 0), QStringLiteral("第二场"));
        QStringList names;
        // The list is in programme order, not start order: 第二场 starts at 08:00 yet comes after 第一场
        // at 13:00.
        for (const Row& row : db->query(meetSessionsSql(), {kMeet}))
            names << row.text(QStringLiteral("SceneName"));
        QCOMPARE(names, (QStringList{QStringLiteral("第一场"), QStringLiteral("第二场")}));
    }

    void sessionRefusals_data()
    {
        QTest::addColumn<int>("gameId");
        // sceneId 0 stands for saving a new session. "other name" is 第一场 with a trailing quote, so
        // it is not among the twenty names. -1 is not a meet, and 55 is not a session.
        QTest::addColumn<int>("sceneId"); // 0: a new session
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDateTime>("start");
        QTest::newRow("empty name") << kMeet << 0 << "" << at(9, 0);
        QTest::newRow("other name") << kMeet << 0 << "第一场'" << at(9, 0);
        QTest::newRow("no start") << kMeet << 0 << "第一场" << QDateTime();
        QTest::newRow("no meet") << -1 << 0 << "第一场" << at(9, 0);
        QTest::newRow("gone session") << kMeet << 55 << "第一场" << at(9, 0);
    }
    void sessionRefusals()
    {
        QFETCH(int, gameId);
        QFETCH(int, sceneId);
        QFETCH(QString, name);
        QFETCH(QDateTime, start);
        auto db = meetDb();
        Ids::resynchronise(*db);
        const int next = Ids::peekNext(*db, QLatin1Char('L'));
        QVERIFY_THROWS_EXCEPTION(Error,
                                 saveSession(*db, gameId,
                                             sceneId ? std::optional<int>(sceneId) : std::nullopt,
                                             name, start));
        // A refused save writes no Scene row and leaves the 'L' key counter where it was.
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM Scene")), 0);
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('L')), next);
    }

    // A failed insert gives its key back: the counter is left as it was.
    void savingIsAllOrNothing()
    {
        auto db = meetDb();
        Ids::resynchronise(*db);
        const int next = Ids::peekNext(*db, QLatin1Char('L'));
        // The Scene insert is refused after a key has been taken, so the counter is expected back
        // at its earlier value.
        refuseWrites(*db, QStringLiteral("Scene"), QStringLiteral("INSERT"));
        QVERIFY_THROWS_EXCEPTION(Error, newSession(*db, at(9, 0)));
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('L')), next);
    }

    void deletingASession()
    {
        auto db = meetDb();
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(1));
        addEvent(*db, 11, kMeet, QStringLiteral("径赛"), QStringLiteral("200米"), heats(1));
        const int scene = newSession(*db, at(9, 0));
        const int other = newSession(*db, at(14, 0), QStringLiteral("第二场"));
        appendAfterLast(*db, scene, 10);
        appendAfterLast(*db, other, 11);

        ScriptedPrompter prompter;
        // The first confirmation is answered no: deleteSession returns false after showing exactly
        // one prompt, and both placements remain.
        prompter.confirmAnswers = {false};
        QVERIFY(!deleteSession(*db, prompter, scene));
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown[0].text, QStringLiteral("确定要删除这一场所有信息吗？"));
        QCOMPARE(prompter.shown[0].caption, QString());
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems")), 2);

        // This call deletes the session and its SceneItems rows. The other session's placement
        // stays, and event 10's RunDate keeps its planned 09:00.
        QVERIFY(deleteSession(*db, prompter, scene));
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM Scene WHERE SceneID=?"), {scene}),
                 0);
        QCOMPARE(
            count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems WHERE SceneID=?"), {scene}),
            0);
        QCOMPARE(
            count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems WHERE SceneID=?"), {other}),
            1);
        QCOMPARE(runDate(*db, 10), at(9, 0));
        // The session is gone now, so deleting it again throws.
        QVERIFY_THROWS_EXCEPTION(Error, deleteSession(*db, prompter, scene));
    }

    void deletingIsAllOrNothing()
    {
        auto db = meetDb();
        addEvent(*db, 10, kMeet, QStringLiteral("径赛"), QStringLiteral("100米"), heats(1));
        const int scene = newSession(*db, at(9, 0));
        appendAfterLast(*db, scene, 10);
        // Deleting the Scene row is refused, so the SceneItems removal done in the same command is
        // rolled back and the session's one placement is still there.
        refuseWrites(*db, QStringLiteral("Scene"), QStringLiteral("DELETE"));
        ScriptedPrompter prompter;
        QVERIFY_THROWS_EXCEPTION(Error, deleteSession(*db, prompter, scene));
        QCOMPARE(
            count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems WHERE SceneID=?"), {scene}),
            1);
    }
};

VELMORA_DB_TEST_MAIN(TestSessions)
#include "tst_sessions.moc"
