// " 排名次 ": places from scratch by the ranking rule, flagged and unmarked
// entries left without a place, the event marked finished.
#include "core/Error.h"
#include "core/marks/Ranking.h"
#include "core/results/EventRanking.h"
#include "core/results/ResultsFixture.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;
using test::EntrySpec;
using test::EventSpec;

class TestRanking : public QObject {
    Q_OBJECT
private slots:
    // Places are competition ranks: tied marks share a place and the next place skips past the
    // tie, as in 1, 3, 1, 4. Blank-led and zero-led forms of one time tie. An empty mark or the
    // blank template takes no place, and "12.3" does not tie "12.30".
    void placesFollowTheRankingRule_data()
    {
        QTest::addColumn<bool>("largerIsBetter");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("places");
        QTest::newRow("distance with a tie") << true << QStringList{"07.00", "06.50", "07.00", "05.00"}
                                             << QStringList{"1", "3", "1", "4"};
        QTest::newRow("time with a tie") << false << QStringList{"12.40", "12.10", "12.40", "13.00"}
                                         << QStringList{"2", "1", "2", "4"};
        QTest::newRow("blank-led and zero-led times tie")
            << false << QStringList{" 9.87", "10.12", "09.87"} << QStringList{"1", "3", "1"};
        QTest::newRow("empty marks take no place")
            << false << QStringList{"", "12.00", "  .  ", "11.90"} << QStringList{"", "2", "", "1"};
        QTest::newRow("minutes") << false << QStringList{" 1:00.00", " 0:59.99", "02:01.00"}
                                 << QStringList{"2", "1", "3"};
        QTest::newRow("three share first") << true << QStringList{"01.50", "01.50", "01.50", "01.40"}
                                           << QStringList{"1", "1", "1", "4"};
        QTest::newRow("tenths and hundredths differ") << false << QStringList{"12.3", "12.30"}
                                                      << QStringList{"1", "2"};
    }
    void placesFollowTheRankingRule()
    {
        QFETCH(bool, largerIsBetter);
        QFETCH(QStringList, marks);
        QFETCH(QStringList, places);
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.largerIsBetter = largerIsBetter});
        QList<int> entries;
        for (const QString& mark : marks)
            entries << f.entry(event, unit, {.record = mark});

        // ranked is true when the event had entries to rank.
        QVERIFY(rankEvent(*db, event).ranked);

        // The same marks run through the rule in core/marks, so the stored places must match
        // rankPlaces and placeText entry by entry.
        const auto rule = rankPlaces(marks, directionFromOrderType(largerIsBetter));
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(f.place(entries[i]), places[i]);
            QCOMPARE(f.place(entries[i]), placeText(rule[i]));
        }
    }

    // Marks without the event's form (brought in by imports or direct edits)
    // take no place, however they compare as text; a combined event also
    // takes its totals' form.
    void marksWithoutTheEventsFormTakeNoPlace_data()
    {
        QTest::addColumn<bool>("combined");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("places");
        // For the distance mask, "07.00" and " 6.50" fit, while the overlong number, "1e308" and
        // "7.00" lose their place. For combined totals, "9e99.00" and the six-digit total are
        // misfits. With an empty mask every mark fits, and "99" ranks ahead of "07.00".
        QTest::newRow("distance") << false << "!90.00;1;_"
                                  << QStringList{"07.00", "99999999999999999999", "1e308", " 6.50", "", "7.00"}
                                  << QStringList{"1", "", "", "2", "", ""};
        QTest::newRow("combined totals") << true << "!990.00;1;_"
                                         << QStringList{"0812.00", "5123.50", "0712.00", "9e99.00", "123456.00"}
                                         << QStringList{"2", "1", "3", "", ""};
        QTest::newRow("no mask checks nothing") << false << "" << QStringList{"07.00", "99"}
                                                << QStringList{"2", "1"};
    }
    void marksWithoutTheEventsFormTakeNoPlace()
    {
        QFETCH(bool, combined);
        QFETCH(QString, mask);
        QFETCH(QStringList, marks);
        QFETCH(QStringList, places);
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.combined = combined, .mask = mask});
        QList<int> entries;
        // Every entry starts with place "1", so a misfit whose place was not cleared would show.
        for (const QString& mark : marks)
            entries << f.entry(event, unit, {.record = mark, .place = "1"});

        const RankResult result = rankEvent(*db, event);

        QStringList got;
        for (const int entry : entries)
            got << f.place(entry);
        QCOMPARE(got, places);
        // Misfits are entries with no place less those with no mark: 4 − 1 = 3 for distances, 2 −
        // 0 = 2 for totals, and 0 with no mask. The notice is empty only when nothing misfits, and
        // otherwise names the count.
        const int misfits = int(places.count(QString())) - int(marks.count(QString()));
        QCOMPARE(result.misfits.size(), misfits);
        QCOMPARE(result.notice().isEmpty(), misfits == 0);
        if (misfits > 0)
            QVERIFY(result.notice().contains(QString::number(misfits)));
    }

    void flaggedEntriesKeepAnEmptyPlace()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event();
        QMap<QString, int> flagged;
        // Each flag goes on an entry with the best mark, 08.00, and place "1". Every flag must
        // still clear the place.
        for (const QString flag : {"Abandon", "Fault", "MidOut", "IsTest"}) {
            flagged[flag] = f.entry(event, unit, {.record = QStringLiteral("08.00"), .place = "1"});
            f.setFlag(flagged[flag], flag);
        }
        // second's old place 9 is renumbered from scratch to 2.
        const int second = f.entry(event, unit, {.record = QStringLiteral("06.00"), .place = "9"});
        const int first = f.entry(event, unit, {.record = QStringLiteral("07.00")});

        rankEvent(*db, event);

        // QMap iterates flags in key order, and the key names the flag that failed.
        for (auto it = flagged.cbegin(); it != flagged.cend(); ++it)
            QVERIFY2(f.place(it.value()).isEmpty(), qPrintable(it.key()));
        QCOMPARE(f.place(first), QStringLiteral("1"));
        QCOMPARE(f.place(second), QStringLiteral("2"));
    }

    void rankingAgainRenumbersFromScratch()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.largerIsBetter = false, .mask = QStringLiteral("!90.00;1;_")});
        const int a = f.entry(event, unit, {.record = QStringLiteral("12.00")});
        const int b = f.entry(event, unit, {.record = QStringLiteral("12.00")});
        const int c = f.entry(event, unit, {.record = QStringLiteral("12.50")});
        rankEvent(*db, event);
        // The two 12.00 times share 1, and 12.50 takes 3.
        QCOMPARE((QStringList{f.place(a), f.place(b), f.place(c)}), (QStringList{"1", "1", "3"}));

        // After b improves to 11.80 and c's mark is cleared, a drops to 2 and c has no place.
        f.setMark(b, QStringLiteral("11.80"));
        f.setMark(c, QString());
        rankEvent(*db, event);
        QCOMPARE((QStringList{f.place(a), f.place(b), f.place(c)}), (QStringList{"2", "1", ""}));

        // No mark changed and no other place moves: only the flag takes a out.
        f.setFlag(a, QStringLiteral("Fault"));
        rankEvent(*db, event);
        QCOMPARE((QStringList{f.place(a), f.place(b), f.place(c)}), (QStringList{"", "1", ""}));
    }

    // A meet's events improve each their own way, ranked together or again.
    void wholeMeetRanksEachEventItsOwnWay()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int jump = f.event({.largerIsBetter = true});
        const int run = f.event({.largerIsBetter = false, .mask = QStringLiteral("!90.00;1;_")});
        const int far = f.entry(jump, unit, {.record = QStringLiteral("06.10")});
        const int near = f.entry(jump, unit, {.record = QStringLiteral("05.90")});
        const int slow = f.entry(run, unit, {.record = QStringLiteral("13.10")});
        const int fast = f.entry(run, unit, {.record = QStringLiteral("12.90")});
        const auto places = [&] { return QStringList{f.place(far), f.place(near), f.place(slow), f.place(fast)}; };

        // rankMeet ranks every event of the meet, each in its own direction: the longer jump and
        // the shorter time both take 1.
        rankMeet(*db, f.meet);
        QCOMPARE(places(), (QStringList{"1", "2", "2", "1"}));

        f.setMark(slow, QStringLiteral("12.80"));
        rankMeet(*db, f.meet);
        QCOMPARE(places(), (QStringList{"1", "2", "1", "2"}));
        // Ranking one event again leaves the other event's new places alone.
        rankEvent(*db, jump);
        QCOMPARE(places(), (QStringList{"1", "2", "1", "2"}));
    }

    void finishesTheEventAndLeavesPointsAndOtherEvents()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event();
        const int other = f.event();
        // The 7 points set before ranking must survive it. The other event's entry holds place 4,
        // which ranking this event must not touch.
        const int entry = f.entry(event, unit, {.record = QStringLiteral("05.00"), .points = 7});
        const int elsewhere = f.entry(other, unit, {.record = QStringLiteral("05.00"), .place = "4"});

        QVERIFY(rankEvent(*db, event).ranked);

        QCOMPARE(f.place(entry), QStringLiteral("1"));
        QCOMPARE(f.points(entry), 7.0);
        QCOMPARE(f.place(elsewhere), QStringLiteral("4"));
        const auto finished = [&](int id) {
            return db->scalar(QStringLiteral("SELECT IsPlayOver FROM GameItems WHERE GameItemsID=?"), {id})
                .toBool();
        };
        // Only the ranked event is marked finished through IsPlayOver.
        QVERIFY(finished(event));
        QVERIFY(!finished(other));
    }

    void eventWithoutEntriesIsLeftAlone()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int event = f.event();
        // With no entries, rankEvent reports nothing ranked and leaves IsPlayOver at 0. An id with
        // no event throws.
        QVERIFY(!rankEvent(*db, event).ranked);
        QCOMPARE(db->scalar(QStringLiteral("SELECT IsPlayOver FROM GameItems WHERE GameItemsID=?"), {event})
                     .toInt(),
                 0);
        QVERIFY_THROWS_EXCEPTION(Error, rankEvent(*db, event + 100));
    }
};

VELMORA_DB_TEST_MAIN(TestRanking)
#include "tst_ranking.moc"
