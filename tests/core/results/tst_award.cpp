// " 系统派分 ": place points from the points table, full points for tied
// entries, "减一录取", the record bonus and the event's record holder
// recomputed from scratch; ranking and awarding a whole meet at once.
#include "core/Error.h"
#include "core/results/EventRanking.h"
#include "core/results/PointsAward.h"
#include "core/results/ResultsFixture.h"
#include "support/RefuseWrites.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;
using test::EntrySpec;
using test::EventSpec;

namespace {

// Place 0 is the record bonus of 10; places 1 to 6 pay 7, 5, 4, 3, 2 and 1.
const std::vector<std::pair<int, double>> kTable{{0, 10}, {1, 7}, {2, 5}, {3, 4}, {4, 3},
                                                 {5, 2}, {6, 1}};

// The event's record-holder state: the NewRecord flag and the holding entry, with -1 expected when
// there is none.
struct Holder {
    bool flag;
    int entry;
};

Holder holder(Db& db, int event)
{
    // Both are read from the event's own GameItems row.
    const Row row = db.first(
        QStringLiteral("SELECT NewRecord, GameUnitID FROM GameItems WHERE GameItemsID=?"), {event});
    return {row.toBool(QStringLiteral("NewRecord")), row.toInt(QStringLiteral("GameUnitID"))};
}

} // namespace

class TestAward : public QObject {
    Q_OBJECT
private slots:
    // The marks 07.00, 06.50, 06.50 and 06.00 rank 1, 2, 2 and 4. Both tied entries get place 2's
    // full 5, the fourth gets place 4's 3, and place 3's 4 is paid to no one. No bonus is expected
    // against the standing 09.00, and a first award asks nothing.
    void tiedEntriesAreEachPaidInFull()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.dictionaryId = f.dictionaryEvent(QStringLiteral("09.00"))});
        f.pointsTable(event, kTable);
        const int first = f.entry(event, unit, {.record = QStringLiteral("07.00")});
        const int tiedA = f.entry(event, unit, {.record = QStringLiteral("06.50")});
        const int tiedB = f.entry(event, unit, {.record = QStringLiteral("06.50")});
        const int fourth = f.entry(event, unit, {.record = QStringLiteral("06.00")});
        rankEvent(*db, event);

        test::ScriptedPrompter prompter;
        const AwardResult result = awardPoints(*db, prompter, event, false);

        QCOMPARE(result.outcome, AwardOutcome::Awarded);
        QCOMPARE(result.paidEntries, 4);
        QCOMPARE(f.points(first), 7.0);
        QCOMPARE(f.points(tiedA), 5.0);
        QCOMPARE(f.points(tiedB), 5.0);
        // Nobody holds place 3, so its points go to no one.
        QCOMPARE(f.points(fourth), 3.0);
        QVERIFY(prompter.shown.isEmpty());
    }

    // With six places, one fewer cuts the paid places to three for four entries but leaves all six
    // paid for six entries. Seven entries are still paid down to place 6 only.
    void oneFewerPlaceWhenEntriesAreScarce_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("oneFewer");
        QTest::addColumn<QList<double>>("points");
        QTest::newRow("4 entries, one fewer") << 4 << true << QList<double>{7, 5, 4, 0};
        QTest::newRow("4 entries, normal") << 4 << false << QList<double>{7, 5, 4, 3};
        QTest::newRow("6 entries, one fewer") << 6 << true << QList<double>{7, 5, 4, 3, 2, 1};
        QTest::newRow("7 entries, one fewer") << 7 << true << QList<double>{7, 5, 4, 3, 2, 1, 0};
    }
    void oneFewerPlaceWhenEntriesAreScarce()
    {
        QFETCH(int, entries);
        QFETCH(bool, oneFewer);
        QFETCH(QList<double>, points);
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event =
            f.event({.places = 6, .dictionaryId = f.dictionaryEvent(QStringLiteral("09.50"))});
        f.pointsTable(event, kTable);
        QList<int> ids;
        for (int i = 0; i < entries; ++i)
            ids << f.entry(event, unit, {.record = QStringLiteral("0%1.00").arg(9 - i)});
        rankEvent(*db, event);

        test::ScriptedPrompter prompter;
        awardPoints(*db, prompter, event, oneFewer);

        for (int i = 0; i < entries; ++i)
            QCOMPARE(f.points(ids[i]), points[i]);
    }

    void recordBreakersGetTheBonusAndTheBestHoldsTheRecord_data()
    {
        QTest::addColumn<bool>("largerIsBetter");
        QTest::addColumn<QString>("standing");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QList<bool>>("broke");
        QTest::addColumn<int>("holder"); // index into marks, -1 for none
        // A mark equal to the standing record does not break it (07.00, 10.50), and a blank-led "
        // 9.80" beats 09.90. An empty record is beaten by every mark when larger is better and by
        // none when smaller is, and 99.99 is not beaten by 08.00. The holder, when there is one,
        // is the first and best mark.
        QTest::newRow("distance") << true << QStringLiteral("07.00") << QStringList{"07.50", "07.20", "07.00", "06.00"}
                                  << QList<bool>{true, true, false, false} << 0;
        QTest::newRow("time") << false << QStringLiteral("10.50") << QStringList{"10.40", "10.50", "10.60"}
                              << QList<bool>{true, false, false} << 0;
        QTest::newRow("blank-led time") << false << QStringLiteral("09.90") << QStringList{" 9.80", "10.00"}
                                        << QList<bool>{true, false} << 0;
        QTest::newRow("empty record, larger is better")
            << true << QString() << QStringList{"05.00", "04.00", "03.00"} << QList<bool>{true, true, true} << 0;
        QTest::newRow("empty record, smaller is better")
            << false << QString() << QStringList{"12.00", "12.50"} << QList<bool>{false, false} << -1;
        QTest::newRow("placeholder record") << true << QStringLiteral("99.99") << QStringList{"08.00"}
                                            << QList<bool>{false} << -1;
    }
    void recordBreakersGetTheBonusAndTheBestHoldsTheRecord()
    {
        QFETCH(bool, largerIsBetter);
        QFETCH(QString, standing);
        QFETCH(QStringList, marks);
        QFETCH(QList<bool>, broke);
        QFETCH(int, holder);
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.largerIsBetter = largerIsBetter,
                                   .dictionaryId = f.dictionaryEvent(standing)});
        f.pointsTable(event, kTable);
        QList<int> ids;
        for (const QString& mark : marks)
            ids << f.entry(event, unit, {.record = mark});
        rankEvent(*db, event);

        test::ScriptedPrompter prompter;
        const AwardResult result = awardPoints(*db, prompter, event, false);

        // Marks are listed best first, so index i holds place i + 1. A breaker adds place 0's 10,
        // so the distance mark 07.50 gets 7 + 10 = 17.
        const double placePoints[] = {7, 5, 4, 3};
        for (int i = 0; i < ids.size(); ++i) {
            QCOMPARE(f.brokeRecord(ids[i]), broke[i]);
            QCOMPARE(f.points(ids[i]), placePoints[i] + (broke[i] ? 10 : 0));
        }
        // The result reports the breaker count and the same holder id that was written to the
        // event.
        QCOMPARE(result.recordBreakers, int(broke.count(true)));
        const Holder h = ::holder(*db, event);
        QCOMPARE(h.flag, holder >= 0);
        QCOMPARE(h.entry, holder >= 0 ? ids[holder] : -1);
        QCOMPARE(result.holderId, h.entry);
    }

    void correctedMarkClearsAStaleHolder()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.dictionaryId = f.dictionaryEvent(QStringLiteral("07.00")),
                                   .mask = QStringLiteral("!90.00;1;_")});
        f.pointsTable(event, kTable);
        // 09.50 beats the standing 07.00 and first holds the record.
        const int typo = f.entry(event, unit, {.record = QStringLiteral("09.50")});
        const int other = f.entry(event, unit, {.record = QStringLiteral("07.10")});
        rankEvent(*db, event);
        test::ScriptedPrompter prompter;
        awardPoints(*db, prompter, event, false);
        QCOMPARE(holder(*db, event).entry, typo);

        // Corrected to 05.90, the typo loses its flag and the holder passes to the 07.10 entry.
        f.setMark(typo, QStringLiteral("05.90"));
        rankEvent(*db, event);
        awardPoints(*db, prompter, event, false);
        QCOMPARE(holder(*db, event).entry, other);
        QVERIFY(!f.brokeRecord(typo));

        // Once the 06.90 mark leaves no one above 07.00, the flag clears, the holder becomes -1,
        // and other keeps only place 1's 7 points.
        f.setMark(other, QStringLiteral("06.90"));
        rankEvent(*db, event);
        awardPoints(*db, prompter, event, false);
        const Holder h = holder(*db, event);
        QVERIFY(!h.flag);
        QCOMPARE(h.entry, -1);
        QCOMPARE(f.points(other), 7.0);
    }

    // The later row of a place given twice counts; awarding again after the
    // places moved takes the points and the flag from an entry that lost its
    // place and gives the new holder of the place its points.
    void awardingAgainFollowsTheTableAndThePlacesAsTheyStand()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.dictionaryId = f.dictionaryEvent(QStringLiteral("07.50"))});
        f.pointsTable(event, kTable);
        // This adds a second place-1 row paying 9 after kTable's 7.
        f.pointsTable(event, {{1, 9}});
        const int fast = f.entry(event, unit, {.record = QStringLiteral("08.00")});
        const int slow = f.entry(event, unit, {.record = QStringLiteral("07.00")});
        rankEvent(*db, event);
        test::ScriptedPrompter prompter;
        awardPoints(*db, prompter, event, false);
        QCOMPARE(f.points(fast), 19.0); // place 1 by the later row, and the record bonus
        QCOMPARE(f.points(slow), 5.0);

        // Faulting fast and ranking again leave slow alone at place 1 with 9 points. fast loses
        // its points and record flag, and since 07.00 does not beat 07.50 no one holds the record.
        f.setFlag(fast, QStringLiteral("Fault"));
        rankEvent(*db, event);
        const AwardResult again = awardPoints(*db, prompter, event, false);
        QCOMPARE(again.paidEntries, 1);
        QCOMPARE(again.recordBreakers, 0);
        QCOMPARE(f.points(fast), 0.0);
        QVERIFY(!f.brokeRecord(fast));
        QCOMPARE(f.points(slow), 9.0);
        QCOMPARE(holder(*db, event).entry, -1);
    }

    void flaggedAndAthletelessEntriesEarnNothing()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event();
        const int team = f.event({.team = true});
        f.pointsTable(event, kTable);
        f.pointsTable(team, kTable);
        QList<int> flagged;
        for (const QString flag : {"Abandon", "Fault", "MidOut", "IsTest"}) {
            // Each entry is given place 1 through its spec and no ranking is run. Whichever of the
            // four flags it then carries, it is paid nothing.
            flagged << f.entry(event, unit, {.record = QStringLiteral("08.00"), .place = "1"});
            f.setFlag(flagged.last(), flag);
        }
        // Passing 9999 as player means no athlete is made for this entry; it earns nothing even
        // though it holds place 2.
        const int noAthlete = f.entry(event, unit, {.record = "07.00", .place = "2"}, 9999);
        // Player -1 makes the entry the unit's own in the team event, and that entry is paid.
        const int teamEntry = f.entry(team, unit, {.record = "07.00", .place = "2"}, -1);

        test::ScriptedPrompter prompter;
        awardPoints(*db, prompter, event, false);
        awardPoints(*db, prompter, team, false);

        for (const int id : flagged)
            QCOMPARE(f.points(id), 0.0);
        QCOMPARE(f.points(noAthlete), 0.0);
        QCOMPARE(f.points(teamEntry), 15.0); // an empty record is beaten: bonus and place 2
    }

    void awardingAgainAsksFirst()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.dictionaryId = f.dictionaryEvent(QStringLiteral("09.00"))});
        f.pointsTable(event, kTable);
        // Stored points of 99 mark the event as awarded already, so awarding asks first.
        const int entry = f.entry(event, unit, {.record = "07.00", .place = "2", .points = 99});

        test::ScriptedPrompter prompter;
        prompter.confirmAnswers = {false};
        // Refusing cancels with the 99 left in place, after exactly one prompt with that text and
        // no caption.
        QCOMPARE(awardPoints(*db, prompter, event, false).outcome, AwardOutcome::Cancelled);
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown[0].text, QStringLiteral("该项目先前已经完成派分，现在重新派分，可以吗？"));
        QCOMPARE(prompter.shown[0].caption, QString());
        QCOMPARE(f.points(entry), 99.0);

        // Called again, the award goes through and replaces the 99 with place 2's 5 points.
        QCOMPARE(awardPoints(*db, prompter, event, false).outcome, AwardOutcome::Awarded);
        QCOMPARE(f.points(entry), 5.0);
    }

    void eventWithoutPlacePointsIsRefused()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event();
        // A table holding only the place-0 bonus counts as having no place points. Awarding throws
        // before any prompt or write, so the entry keeps its 3 points.
        f.pointsTable(event, {{0, 10}});
        const int entry = f.entry(event, unit, {.record = "07.00", .place = "1", .points = 3});
        test::ScriptedPrompter prompter;
        try {
            awardPoints(*db, prompter, event, false);
            QFAIL("expected a refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("该项目还没有设置好派分，请到【比赛项目设置】里设置，谢谢！"));
            QCOMPARE(e.caption(), QStringLiteral("提示"));
        }
        QCOMPARE(f.points(entry), 3.0);
        QVERIFY(prompter.shown.isEmpty());

        // An event with no entries reports NoEntries rather than throwing. An unknown event id
        // throws with that id in the message.
        const int empty = f.event();
        QCOMPARE(awardPoints(*db, prompter, empty, false).outcome, AwardOutcome::NoEntries);

        try {
            awardPoints(*db, prompter, empty + 100, false);
            QFAIL("expected a refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("比赛项目 %1 不存在。").arg(empty + 100));
        }
    }

    // A scoring event, one without a points table, one without entries and
    // a scoring event with its own standing record and a mark out of form:
    // each gets its outcome, its own record and misfits, and a failure in an
    // event to be written leaves the earlier ones as they were.
    void wholeMeetInOneTransaction()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        // Events are made in this order, and the meet results below follow it: scoring, unscored
        // (no table), empty, and broken, which has its own standing 05.00 and an entry whose 99999
        // is reported as a misfit.
        const int scoring = f.event({.dictionaryId = f.dictionaryEvent(QStringLiteral("09.00"))});
        f.pointsTable(scoring, kTable);
        const int first = f.entry(scoring, unit, {.record = "07.00"});
        const int second = f.entry(scoring, unit, {.record = "06.00"});
        const int unscored = f.event();
        const int other = f.entry(unscored, unit, {.record = "05.00"});
        const int empty = f.event();
        const int broken = f.event({.dictionaryId = f.dictionaryEvent(QStringLiteral("05.00")),
                                    .mask = QStringLiteral("!90.00;1;_")});
        f.pointsTable(broken, kTable);
        const int breaker = f.entry(broken, unit, {.record = "06.00"});
        const int misfit = f.entry(broken, unit, {.record = "99999"});

        // Refusing UPDATEs on unscored's entries makes rankMeet throw. first, in the earlier
        // scoring event, is then left without a place, so the meet's writes all roll back.
        test::refuseWrites(*db, QStringLiteral("GameUnit"), QStringLiteral("UPDATE"),
                           QStringLiteral("NEW.ItemID=%1").arg(unscored));
        QVERIFY_THROWS_EXCEPTION(Error, rankMeet(*db, f.meet));
        QCOMPARE(f.place(first), QString());
        test::allowWrites(*db, QStringLiteral("GameUnit"), QStringLiteral("UPDATE"));

        // Ranked with writes allowed, all four events are listed and the empty one is not ranked.
        // The misfit gets no place, while 06.00 takes place 1 in broken.
        const std::vector<MeetRanking> ranked = rankMeet(*db, f.meet);
        QCOMPARE(int(ranked.size()), 4);
        QVERIFY(ranked[0].result.ranked && ranked[1].result.ranked && !ranked[2].result.ranked);
        QCOMPARE(ranked[0].result.misfits, QList<int>{});
        QCOMPARE(ranked[3].result.misfits, QList<int>{misfit});
        QCOMPARE(f.place(second), QStringLiteral("2"));
        QCOMPARE(f.place(other), QStringLiteral("1"));
        QCOMPARE(f.place(breaker), QStringLiteral("1"));
        QCOMPARE(f.place(misfit), QString());

        test::ScriptedPrompter prompter;
        // unscored is flagged noPointsTable and its entry earns nothing. breaker gets 7 + 10 = 17
        // and holds broken's record, while 07.00 does not beat scoring's 09.00, so that event has
        // no holder.
        const std::vector<MeetAward> awards = awardMeet(*db, prompter, f.meet, false);
        QCOMPARE(awards[0].eventId, scoring);
        QCOMPARE(awards[0].result.outcome, AwardOutcome::Awarded);
        QVERIFY(awards[1].noPointsTable);
        QCOMPARE(awards[2].eventId, empty);
        QCOMPARE(awards[2].result.outcome, AwardOutcome::NoEntries);
        QCOMPARE(f.points(first), 7.0);
        QCOMPARE(f.points(second), 5.0);
        QCOMPARE(f.points(other), 0.0);
        QCOMPARE(awards[3].result.recordBreakers, 1);
        QCOMPARE(f.points(breaker), 17.0);
        QCOMPARE(holder(*db, broken).entry, breaker);
        QVERIFY(!holder(*db, scoring).flag);
    }

    // Ranking and awarding again with no mark changed writes no row: no
    // place, finished flag, points, record flag or record holder.
    void unchangedEventIsNotWrittenAgain_data()
    {
        QTest::addColumn<bool>("wholeMeet");
        QTest::newRow("one event") << false;
        QTest::newRow("whole meet") << true;
    }
    void unchangedEventIsNotWrittenAgain()
    {
        QFETCH(bool, wholeMeet);
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.dictionaryId = f.dictionaryEvent(QStringLiteral("07.50"))});
        f.pointsTable(event, kTable);
        const int breaker = f.entry(event, unit, {.record = "08.00"});
        f.entry(event, unit, {.record = "07.00"});
        f.entry(event, unit, {.record = "07.00"});
        // Three entries are paid and the Fault entry is not. 08.00 beats 07.50 for 7 + 10 = 17,
        // and the two 07.00 entries share place 2.
        f.setFlag(f.entry(event, unit, {.record = "09.00"}), QStringLiteral("Fault"));
        test::ScriptedPrompter prompter;
        const auto rankAndAward = [&] {
            if (!wholeMeet) {
                rankEvent(*db, event);
                return awardPoints(*db, prompter, event, false);
            }
            rankMeet(*db, f.meet);
            // The meet holds only this event, so front() is its award.
            return awardMeet(*db, prompter, f.meet, false).front().result;
        };
        rankAndAward();

        // After the first pass, any UPDATE on entries or events throws. The second pass therefore
        // succeeds only if it writes nothing, and it must still report the same counts and holder.
        test::refuseWrites(*db, QStringLiteral("GameUnit"), QStringLiteral("UPDATE"));
        test::refuseWrites(*db, QStringLiteral("GameItems"), QStringLiteral("UPDATE"));
        const AwardResult again = rankAndAward();

        QCOMPARE(again.outcome, AwardOutcome::Awarded);
        QCOMPARE(again.paidEntries, 3);
        QCOMPARE(again.recordBreakers, 1);
        QCOMPARE(again.holderId, breaker);
        QCOMPARE(f.points(breaker), 17.0);
    }
};

VELMORA_DB_TEST_MAIN(TestAward)
#include "tst_award.moc"
