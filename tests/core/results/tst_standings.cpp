// "统计" and the unit ranking list: totals, records and places per unit for
// the chosen age groups and sex, and the tie-break order; the medal table.
#include "core/Error.h"
#include "core/results/MedalTable.h"
#include "core/results/ResultsFixture.h"
#include "core/results/Standings.h"
#include "core/results/StandingsRanking.h"
#include "support/RefuseWrites.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;
using test::EntrySpec;
using test::EventSpec;

namespace {

// Tests computeStandings, standingsAsComputed, standingsRanking, medalTable and standingsAgeGroups
// against the fixed meet that Meet builds. figures() reads back a unit's stored GameSchool row
// (RunTotal, Breaks, NO1 … NO8), so the tests check what computeStandings wrote rather than what
// it returned. Meet also gives unit A 50 points in a second meet, which shows that other meets
// never count. computeStandings has to run before figures() or standingsRanking reads stored
// values, and a refused call leaves the earlier figures in place.
struct Figures {
    double total;
    int breaks;
    QList<int> places; // NO1 … NO8
};

// Maps NO1 … NO8 to places[0] … places[7] from the row of this meet and unit.
Figures figures(Db& db, int meet, int unit)
{
    const Row row = db.first(QStringLiteral("SELECT * FROM GameSchool WHERE GameID=? AND SchoolID=?"),
                             {meet, unit});
    Figures f{row.toDouble("RunTotal"), row.toInt("Breaks"), {}};
    for (int k = 1; k <= 8; ++k)
        f.places << row.toInt(QStringLiteral("NO%1").arg(k));
    return f;
}

// Units A, B and C in four events: 甲组 男子, 甲组 女子, 乙组 男子, and a
// 甲组 男子 event that does not score.
struct Meet {
    explicit Meet(Db& db) : f(db)
    {
        a = f.unit(QStringLiteral("甲校"));
        b = f.unit(QStringLiteral("乙校"));
        c = f.unit(QStringLiteral("丙校"));
        // f.event() with no spec gives the 甲组 男子 scoring event that the other calls vary from.
        const int boys = f.event();
        const int girls = f.event({.sex = QStringLiteral("女子")});
        const int older = f.event({.ageGroup = QStringLiteral("乙组")});
        const int fun = f.event({.payItem = false});
        // Totals over all groups: A is 9+6+7=22, B is 9+7+0+0=16, and C is 1+9+4=14. C's 4 from
        // the non-scoring event is in its total, though that place is not counted.
        f.entry(boys, a, {.place = "1", .points = 9, .newRecord = true});
        f.entry(boys, b, {.place = "1", .points = 9});
        f.entry(boys, a, {.place = "3", .points = 6});
        f.entry(boys, c, {.place = "8", .points = 1});
        f.entry(girls, b, {.place = "2", .points = 7, .newRecord = true});
        // Places 9 and 10 fall outside NO1 … NO8, so they add to neither the places nor the total.
        f.entry(girls, b, {.place = "9", .points = 0});
        f.entry(girls, b, {.place = "10", .points = 0});
        f.entry(older, c, {.place = "1", .points = 9});
        f.entry(older, a, {.place = "2", .points = 7});
        f.entry(fun, c, {.place = "1", .points = 4});
        // Another meet's points never count.
        test::ResultsFixture other(db);
        // If meets were mixed, A's 50 points here would raise its total to 72.
        other.entry(other.event(), a, {.place = "1", .points = 50});
    }
    test::ResultsFixture f;
    int a = 0, b = 0, c = 0;
};

} // namespace

class TestStandings : public QObject {
    Q_OBJECT
private slots:
    void figuresPerUnit_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QList<double>>("totals"); // A, B, C
        QTest::addColumn<QList<int>>("breaks");
        QTest::addColumn<QList<int>>("firsts");
        // The all-groups choice overrides any group ticked with it, so the second data row expects
        // the same figures as the first.
        const QString all = QString::fromUtf16(kAllAgeGroups);
        QTest::newRow("everything") << QStringList{all} << int(StandingsSex::Total)
                                    << QList<double>{22, 16, 14} << QList<int>{1, 1, 0}
                                    << QList<int>{1, 1, 1};
        QTest::newRow("all groups ticked with one") << QStringList{all, "乙组"} << int(StandingsSex::Total)
                                                    << QList<double>{22, 16, 14} << QList<int>{1, 1, 0}
                                                    << QList<int>{1, 1, 1};
        // Men leaves out only B's 7 from 女子, so B drops to 9 while A and C keep 22 and 14.
        QTest::newRow("men") << QStringList{all} << int(StandingsSex::Male) << QList<double>{22, 9, 14}
                             << QList<int>{1, 0, 0} << QList<int>{1, 1, 1};
        QTest::newRow("women") << QStringList{all} << int(StandingsSex::Female) << QList<double>{0, 7, 0}
                               << QList<int>{0, 1, 0} << QList<int>{0, 0, 0};
        // No event here is mixed, so every figure is 0.
        QTest::newRow("mixed") << QStringList{all} << int(StandingsSex::Mixed) << QList<double>{0, 0, 0}
                               << QList<int>{0, 0, 0} << QList<int>{0, 0, 0};
        QTest::newRow("older group") << QStringList{"乙组"} << int(StandingsSex::Total)
                                     << QList<double>{7, 0, 9} << QList<int>{0, 0, 0}
                                     << QList<int>{0, 0, 1};
        // 甲组 男子 alone gives A 9+6=15, B 9, and C 1+4=5.
        QTest::newRow("younger group, men") << QStringList{"甲组"} << int(StandingsSex::Male)
                                            << QList<double>{15, 9, 5} << QList<int>{1, 0, 0}
                                            << QList<int>{1, 1, 0};
    }
    void figuresPerUnit()
    {
        QFETCH(QStringList, groups);
        QFETCH(int, sex);
        QFETCH(QList<double>, totals);
        QFETCH(QList<int>, breaks);
        QFETCH(QList<int>, firsts);
        auto db = test::freshDb();
        Meet m(*db);
        // Figures of an earlier computation are replaced, whatever it counted.
        computeStandings(*db, m.f.meet, {QString::fromUtf16(kAllAgeGroups)}, StandingsSex::Total);
        // Read without writing, the ranking is the one computing will store.
        const std::vector<StandingLine> ahead = standingsAsComputed(*db, m.f.meet, groups, StandingsSex(sex));

        computeStandings(*db, m.f.meet, groups, StandingsSex(sex));
        QVERIFY(ahead == standingsRanking(*db, m.f.meet));

        const int units[] = {m.a, m.b, m.c};
        for (int i = 0; i < 3; ++i) {
            const Figures got = figures(*db, m.f.meet, units[i]);
            QCOMPARE(got.total, totals[i]);
            QCOMPARE(got.breaks, breaks[i]);
            QCOMPARE(got.places[0], firsts[i]);
        }
    }

    void placesCountPerEntryInScoringEvents()
    {
        auto db = test::freshDb();
        Meet m(*db);
        computeStandings(*db, m.f.meet, {QString::fromUtf16(kAllAgeGroups)}, StandingsSex::Total);
        // A has a 1st and a 3rd in boys and a 2nd in older. B has a 1st in boys and a 2nd in
        // girls, and its 9th and 10th are not stored.
        QCOMPARE(figures(*db, m.f.meet, m.a).places, (QList<int>{1, 1, 1, 0, 0, 0, 0, 0}));
        QCOMPARE(figures(*db, m.f.meet, m.b).places, (QList<int>{1, 1, 0, 0, 0, 0, 0, 0}));
        // C's first place in the event that does not score is not counted.
        QCOMPARE(figures(*db, m.f.meet, m.c).places, (QList<int>{1, 0, 0, 0, 0, 0, 0, 1}));
    }

    // Computing again with no result changed writes no unit's row; a
    // changed result writes its unit's figures.
    void unchangedFiguresAreNotWrittenAgain()
    {
        auto db = test::freshDb();
        Meet m(*db);
        const QStringList all{QString::fromUtf16(kAllAgeGroups)};
        computeStandings(*db, m.f.meet, all, StandingsSex::Total);

        // With UPDATE on GameSchool refused, the second computation passes only if it writes no
        // row, and A's total stays 22.
        test::refuseWrites(*db, QStringLiteral("GameSchool"), QStringLiteral("UPDATE"));
        computeStandings(*db, m.f.meet, all, StandingsSex::Total);
        QCOMPARE(figures(*db, m.f.meet, m.a).total, 22.0);

        test::allowWrites(*db, QStringLiteral("GameSchool"), QStringLiteral("UPDATE"));
        // Only B's 1st place in boys has GetPay 9, so B's total goes from 16 to 17.
        db->exec(QStringLiteral("UPDATE GameUnit SET GetPay=GetPay+1 WHERE SchoolID=? AND GetPay=9"), {m.b});
        computeStandings(*db, m.f.meet, all, StandingsSex::Total);
        QCOMPARE(figures(*db, m.f.meet, m.b).total, 17.0);
    }

    void medalTable_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QStringList>("lines"); // "rank name gold silver bronze"
        const QString all = QString::fromUtf16(kAllAgeGroups);
        // The tie in 甲组 男子 gives A and B a gold each; C's win in the event
        // that does not score and A's win in another meet count nothing.
        QTest::newRow("everything") << QStringList{all} << int(StandingsSex::Total)
                                    << QStringList{"1 甲校学校 1 1 1", "2 乙校学校 1 1 0", "3 丙校学校 1 0 0"};
        // Without 女子, B keeps only its boys gold and C only its older gold. Both read 1 0 0, so
        // they share rank 2.
        QTest::newRow("men: equal units share a rank")
            << QStringList{all} << int(StandingsSex::Male)
            << QStringList{"1 甲校学校 1 1 1", "2 乙校学校 1 0 0", "2 丙校学校 1 0 0"};
        QTest::newRow("women") << QStringList{all} << int(StandingsSex::Female)
                               << QStringList{"1 乙校学校 0 1 0"};
        QTest::newRow("older group") << QStringList{"乙组"} << int(StandingsSex::Total)
                                     << QStringList{"1 丙校学校 1 0 0", "2 甲校学校 0 1 0"};
        // There are no mixed events, so the list is empty.
        QTest::newRow("mixed: nobody") << QStringList{all} << int(StandingsSex::Mixed) << QStringList{};
    }
    void medalTable()
    {
        QFETCH(QStringList, groups);
        QFETCH(int, sex);
        QFETCH(QStringList, lines);
        auto db = test::freshDb();
        Meet m(*db);
        QStringList got;
        // Each line is formatted as rank, name, gold, silver and bronze, and the names carry the
        // "学校" suffix.
        for (const MedalLine& l : velmora::medalTable(*db, m.f.meet, groups, StandingsSex(sex)))
            got << QStringLiteral("%1 %2 %3 %4 %5").arg(l.rank).arg(l.name).arg(l.gold).arg(l.silver).arg(l.bronze);
        QCOMPARE(got, lines);
    }

    void noAgeGroupIsRefused()
    {
        auto db = test::freshDb();
        Meet m(*db);
        computeStandings(*db, m.f.meet, {QString::fromUtf16(kAllAgeGroups)}, StandingsSex::Total);
        try {
            computeStandings(*db, m.f.meet, {}, StandingsSex::Male);
            QFAIL("expected a refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("您必须选择至少一个组别进行统计"));
        }
        // The earlier total of 22 survives, so the refusal comes before any write.
        QCOMPARE(figures(*db, m.f.meet, m.a).total, 22.0);
    }

    void ageGroupChoices()
    {
        auto db = test::freshDb();
        Meet m(*db);
        // The all-groups choice comes first, followed here by 乙组 and then 甲组.
        QCOMPARE(standingsAgeGroups(*db, m.f.meet),
                 (QStringList{QString::fromUtf16(kAllAgeGroups), "乙组", "甲组"}));
    }

    void rankingBreaksTiesInOrder()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        // name, total, breaks, NO1 … NO8
        struct Line {
            const char* name;
            double total;
            int breaks;
            QList<int> places;
        };
        // Ties break by total, then breaks, then NO1 … NO8. 31.5 beats the 30s, and among those 2
        // breaks beats 1. Next, NO1 of 3 beats 2, and NO2 of 2 beats 1. 八名多 and 八名少 stay tied
        // until NO8, where 2 beats 1.
        const QList<Line> lines{
            {"八名多", 30, 1, {2, 1, 1, 1, 1, 1, 1, 2}},
            {"破纪录多", 30, 2, {0, 0, 0, 0, 0, 0, 0, 0}},
            {"无分", 0, 5, {9, 0, 0, 0, 0, 0, 0, 0}},
            {"冠军多", 30, 1, {3, 0, 0, 0, 0, 0, 0, 0}},
            {"总分高", 31.5, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
            {"八名少", 30, 1, {2, 1, 1, 1, 1, 1, 1, 1}},
            {"亚军多", 30, 1, {2, 2, 0, 0, 0, 0, 0, 0}},
        };
        for (const Line& l : lines) {
            const int id = f.unit(QString::fromUtf8(l.name));
            // Values follow the placeholder order: total, breaks, NO1 … NO8, then meet and unit.
            Params values{l.total, l.breaks};
            for (const int n : l.places)
                values << n;
            db->exec(QStringLiteral("UPDATE GameSchool SET RunTotal=?, Breaks=?, NO1=?, NO2=?, NO3=?, "
                                    "NO4=?, NO5=?, NO6=?, NO7=?, NO8=? WHERE GameID=? AND SchoolID=?"),
                     values + Params{f.meet, id});
        }

        // 无分, with a total of 0, is missing from the expected list, so here a unit without points
        // takes no line.
        const std::vector<StandingLine> ranking = standingsRanking(*db, f.meet);

        QStringList order;
        for (const StandingLine& line : ranking) {
            // Ranks run 1, 2, 3 … with none shared, since no two of these lines are fully equal.
            QCOMPARE(line.rank, int(order.size()) + 1);
            order << line.name;
        }
        QCOMPARE(order, (QStringList{"总分高学校", "破纪录多学校", "冠军多学校", "亚军多学校",
                                     "八名多学校", "八名少学校"}));
        QCOMPARE(ranking.front().runTotal, 31.5);
        QCOMPARE(ranking.front().master, QStringLiteral("总分高领队"));
        QCOMPARE(ranking.front().contact, QStringLiteral("总分高教练"));
        // ranking[4] is 八名多, whose NO8 of 2 put it ahead of 八名少.
        QCOMPARE(ranking[4].places[7], 2);
    }
};

VELMORA_DB_TEST_MAIN(TestStandings)
#include "tst_standings.moc"
