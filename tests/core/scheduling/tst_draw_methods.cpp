// The four draw methods as pure functions: the worked layouts, the lane
// visiting order, the random draw's options and key rule, and that every
// method seats every entrant exactly once for any lane and entrant count.
#include "core/Error.h"
#include "core/scheduling/LaneOrder.h"
#include "core/scheduling/RunOrder.h"
#include "core/scheduling/RunOrderLayout.h"

#include <QSet>
#include <QtTest>

#include <map>
#include <set>

using namespace velmora;

namespace {

using Heat = std::vector<int>;

// "—" in the worked tables: an empty lane.
constexpr int E = 0;

std::vector<int> heatSizes(const std::vector<DrawPlace>& places)
{
    std::map<int, int> sizes;
    for (const DrawPlace& p : places)
        ++sizes[p.heat];
    std::vector<int> list;
    for (const auto& [heat, size] : sizes)
        list.push_back(size);
    return list;
}

std::set<int> lanesOfHeat(const std::vector<DrawPlace>& places, int heat)
{
    std::set<int> lanes;
    for (const DrawPlace& p : places)
        if (p.heat == heat)
            lanes.insert(p.lane);
    return lanes;
}

// Entrants 1..count, units in pairs of adjacent entries, listed units last
// first so the draw itself must bring each unit together.
std::vector<DrawEntrant> unitPairs(int units)
{
    std::vector<DrawEntrant> entrants;
    for (int k = 0; k < 2 * units; ++k)
        entrants.push_back({k + 1, units - k % units});
    return entrants;
}

// Every entrant has exactly one place within 1..lanes, heats from 1, no two
// share a place; on failure the returned text says what is wrong.
QString seatingFault(const std::vector<DrawEntrant>& entrants, const std::vector<DrawPlace>& places,
                     int lanes)
{
    if (places.size() != entrants.size())
        return QStringLiteral("%1 places for %2 entrants").arg(places.size()).arg(entrants.size());
    QSet<int> ids;
    QSet<QPair<int, int>> taken;
    for (size_t k = 0; k < places.size(); ++k) {
        const DrawPlace& p = places[k];
        if (p.entryId != entrants[k].entryId)
            return QStringLiteral("place %1 is for entry %2").arg(k).arg(p.entryId);
        if (p.heat < 1 || p.lane < 1 || p.lane > lanes)
            return QStringLiteral("entry %1 at heat %2 lane %3").arg(p.entryId).arg(p.heat).arg(p.lane);
        if (taken.contains({p.heat, p.lane}))
            return QStringLiteral("heat %1 lane %2 twice").arg(p.heat).arg(p.lane);
        taken.insert({p.heat, p.lane});
        ids.insert(p.entryId);
    }
    if (ids.size() != qsizetype(entrants.size()))
        return QStringLiteral("an entry placed twice");
    return {};
}

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(PlaceGrid)
Q_DECLARE_METATYPE(DrawMethod)

class TestDrawMethods : public QObject {
    Q_OBJECT
private slots:
    void laneVisitingOrder_data()
    {
        QTest::addColumn<int>("lanes");
        QTest::addColumn<std::vector<int>>("order");
        QTest::newRow("1") << 1 << std::vector<int>{1};
        QTest::newRow("2") << 2 << std::vector<int>{1, 2};
        QTest::newRow("5") << 5 << std::vector<int>{3, 4, 2, 5, 1};
        QTest::newRow("6") << 6 << std::vector<int>{3, 4, 2, 5, 1, 6};
        QTest::newRow("7") << 7 << std::vector<int>{4, 5, 3, 6, 2, 7, 1};
        QTest::newRow("8") << 8 << std::vector<int>{4, 5, 3, 6, 2, 7, 1, 8};
    }
    void laneVisitingOrder()
    {
        QFETCH(int, lanes);
        QFETCH(std::vector<int>, order);
        QCOMPARE(seededLaneOrder(lanes), order);
    }

    // The worked table of the three seeded methods, 6 lanes and 16 entrants
    // (heat 1 first, lanes 1..6, ranks by entry mark).
    void seededLayouts_data()
    {
        QTest::addColumn<DrawMethod>("method");
        QTest::addColumn<int>("lanes");
        QTest::addColumn<int>("entrants");
        QTest::addColumn<PlaceGrid>("layout");
        QTest::newRow("按成绩纵排") << DrawMethod::ByMarkColumns << 6 << 16
                               << PlaceGrid{{1, 4, 7, 10, 13, 16}, {2, 5, 8, 11, 14, E},
                                            {3, 6, 9, 12, 15, E}};
        QTest::newRow("按成绩横排") << DrawMethod::ByMarkRows << 6 << 16
                               << PlaceGrid{{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12},
                                            {13, 14, 15, 16, E, E}};
        QTest::newRow("种子最有利") << DrawMethod::SeedsFavoured << 6 << 16
                               << PlaceGrid{{15, 9, 3, 6, 12, E}, {14, 8, 2, 5, 11, E},
                                            {13, 7, 1, 4, 10, 16}};
        // Five heats with one entrant over: 32 moves from lane 8 of heat 2
        // beside 33 in heat 1.
        QTest::newRow("种子最有利 8 lanes 33") << DrawMethod::SeedsFavoured << 8 << 33
                                          << PlaceGrid{{E, E, E, 33, 32, E, E, E},
                                                       {31, 29, 27, 25, 26, 28, 30, E},
                                                       {21, 15, 9, 3, 6, 12, 18, 24},
                                                       {20, 14, 8, 2, 5, 11, 17, 23},
                                                       {19, 13, 7, 1, 4, 10, 16, 22}};
        // Three heats, one over: 11 cannot take lane 4 of heat 1 (6 sits
        // there) and goes to the nearest free lane.
        QTest::newRow("种子最有利 5 lanes 11") << DrawMethod::SeedsFavoured << 5 << 11
                                          << PlaceGrid{{E, 9, 3, 6, 11}, {E, 8, 2, 5, E},
                                                       {E, 7, 1, 4, 10}};
    }
    void seededLayouts()
    {
        QFETCH(DrawMethod, method);
        QFETCH(int, lanes);
        QFETCH(int, entrants);
        QFETCH(PlaceGrid, layout);
        QCOMPARE(placeGrid(drawPlaces(method, rankedEntrants(entrants), lanes, {}), lanes), layout);
    }

    // One entrant over full heats, four or more heats: heat 1 holds the
    // centre lane and the one right of it, heat 2's highest lane is empty.
    void seededLoneRemainder_data()
    {
        QTest::addColumn<int>("lanes");
        QTest::addColumn<int>("heats");
        for (int lanes : {3, 4, 5, 6, 8, 9, 10})
            for (int heats : {4, 5, 7})
                QTest::addRow("%d lanes, %d heats", lanes, heats) << lanes << heats;
    }
    void seededLoneRemainder()
    {
        QFETCH(int, lanes);
        QFETCH(int, heats);
        const int count = (heats - 1) * lanes + 1;
        const std::vector<DrawPlace> places = RunOrder_4(rankedEntrants(count), lanes);
        const int centre = centreLane(lanes);
        QCOMPARE(lanesOfHeat(places, 1), (std::set<int>{centre, centre + 1}));
        QVERIFY(!lanesOfHeat(places, 2).contains(lanes));
        QCOMPARE(int(lanesOfHeat(places, 2).size()), lanes - 1);
        QCOMPARE(seatingFault(rankedEntrants(count), places, lanes), QString());
    }

    void randomHeatFilling_data()
    {
        QTest::addColumn<int>("fill");
        QTest::addColumn<std::vector<int>>("sizes");
        QTest::addColumn<std::vector<int>>("heat1Lanes");
        QTest::newRow("首组") << int(HeatFill::FirstHeats) << std::vector<int>{6, 6, 4}
                            << std::vector<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("末组满员") << int(HeatFill::LastHeatFull) << std::vector<int>{4, 6, 6}
                              << std::vector<int>{3, 4, 5, 6};
    }
    void randomHeatFilling()
    {
        QFETCH(int, fill);
        QFETCH(std::vector<int>, sizes);
        QFETCH(std::vector<int>, heat1Lanes);
        for (quint32 seed : {1u, 7u, 2024u}) {
            const std::vector<DrawPlace> places =
                RunOrder_1(unitPairs(8), 6, {HeatFill(fill), 0, seed});
            QCOMPARE(heatSizes(places), sizes);
            const std::set<int> lanes = lanesOfHeat(places, 1);
            QCOMPARE(std::vector<int>(lanes.begin(), lanes.end()), heat1Lanes);
        }
        // The first heats are full when filling from heat 1, so heat 3 keeps
        // the low lanes; from the last heat, heat 1 keeps the high ones.
        const std::vector<DrawPlace> first = RunOrder_1(unitPairs(8), 6, {HeatFill::FirstHeats, 0, 5});
        QCOMPARE(lanesOfHeat(first, 3), (std::set<int>{1, 2, 3, 4}));
    }

    void randomUnusableLane_data()
    {
        QTest::addColumn<int>("lanes");
        QTest::addColumn<int>("unusable");
        QTest::addColumn<std::vector<int>>("used");
        QTest::newRow("lane 3 of 6") << 6 << 3 << std::vector<int>{1, 2, 4, 5, 6};
        QTest::newRow("lane 6 of 6") << 6 << 6 << std::vector<int>{1, 2, 3, 4, 5};
        QTest::newRow("lane 1 of 6") << 6 << 1 << std::vector<int>{2, 3, 4, 5, 6};
        QTest::newRow("lane 8 of 6: no effect") << 6 << 8 << std::vector<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("only lane of 1: ignored") << 1 << 1 << std::vector<int>{1};
    }
    void randomUnusableLane()
    {
        QFETCH(int, lanes);
        QFETCH(int, unusable);
        QFETCH(std::vector<int>, used);
        const int usable = int(used.size());
        const std::vector<DrawEntrant> entrants = rankedEntrants(3 * usable);
        for (HeatFill fill : {HeatFill::FirstHeats, HeatFill::LastHeatFull}) {
            const std::vector<DrawPlace> places = RunOrder_1(entrants, lanes, {fill, unusable, 99});
            QCOMPARE(seatingFault(entrants, places, lanes), QString());
            QCOMPARE(heatSizes(places), (std::vector<int>{usable, usable, usable}));
            for (int heat = 1; heat <= 3; ++heat) {
                const std::set<int> lanesUsed = lanesOfHeat(places, heat);
                QCOMPARE(std::vector<int>(lanesUsed.begin(), lanesUsed.end()), used);
            }
        }
        // A setting without effect draws exactly as none does.
        if (usable == lanes)
            QCOMPARE(RunOrder_1(entrants, lanes, {HeatFill::FirstHeats, unusable, 99}),
                     RunOrder_1(entrants, lanes, {HeatFill::FirstHeats, 0, 99}));
    }

    void randomKeys()
    {
        const std::vector<int> keys = randomDrawKeys(400, 31);
        bool wideOddKey = false;
        for (size_t p = 0; p < keys.size(); ++p) {
            QVERIFY(keys[p] >= 0);
            QVERIFY(keys[p] < (p % 2 == 0 ? 100 : 10000));
            wideOddKey = wideOddKey || keys[p] >= 100;
        }
        QVERIFY(wideOddKey);
        QCOMPARE(randomDrawKeys(400, 31), keys);
        QVERIFY(randomDrawKeys(400, 32) != keys);
    }

    void randomSameSeedSameDraw()
    {
        const std::vector<DrawEntrant> entrants = unitPairs(20);
        const RandomDrawOptions options{HeatFill::LastHeatFull, 2, 123456};
        QCOMPARE(RunOrder_1(entrants, 8, options), RunOrder_1(entrants, 8, options));
        QVERIFY(RunOrder_1(entrants, 8, options) != RunOrder_1(entrants, 8, {HeatFill::LastHeatFull, 2, 654321}));
    }

    // Two entrants a unit, two heats: when every odd-position key is above
    // the even positions' range, the key rule puts one entrant of each unit
    // in each heat, whatever order the entries came in.
    void randomKeepsUnitsApart()
    {
        const int lanes = 8;
        const std::vector<DrawEntrant> entrants = unitPairs(lanes);
        int seedsWhereRuleHolds = 0;
        for (quint32 seed = 1; seed <= 300; ++seed) {
            const std::vector<int> keys = randomDrawKeys(2 * lanes, seed);
            bool oddKeysWide = true;
            for (size_t p = 1; p < keys.size(); p += 2)
                oddKeysWide = oddKeysWide && keys[p] >= 100;
            if (!oddKeysWide)
                continue;
            ++seedsWhereRuleHolds;
            std::map<int, std::set<int>> heatsOfUnit;
            const std::vector<DrawPlace> places = RunOrder_1(entrants, lanes, {HeatFill::FirstHeats, 0, seed});
            for (size_t k = 0; k < places.size(); ++k)
                heatsOfUnit[entrants[k].unitId].insert(places[k].heat);
            for (const auto& [unit, heats] : heatsOfUnit)
                QVERIFY2(heats.size() == 2, qPrintable(QStringLiteral("seed %1 unit %2").arg(seed).arg(unit)));
        }
        QVERIFY(seedsWhereRuleHolds > 0);
    }

    void laneCountBelowOneIsRefused()
    {
        for (DrawMethod method : {DrawMethod::Random, DrawMethod::ByMarkColumns, DrawMethod::ByMarkRows,
                                  DrawMethod::SeedsFavoured})
            for (int lanes : {0, -1})
                QVERIFY_THROWS_EXCEPTION(Error, drawPlaces(method, rankedEntrants(5), lanes, {}));
    }

    // Every method, any lane count from 1 to 20 and any entrant count from
    // 0 to 200: every entrant exactly one heat and lane, within 1..lanes,
    // never heat 0 or lane 0, no place twice.
    void everyEntrantSeatedOnce()
    {
        for (int lanes = 1; lanes <= 20; ++lanes) {
            for (int count = 0; count <= 200; ++count) {
                std::vector<DrawEntrant> entrants = rankedEntrants(count);
                for (DrawEntrant& e : entrants)
                    e.unitId = e.entryId % 7;
                const auto check = [&](const std::vector<DrawPlace>& places, const char* what) {
                    const QString fault = seatingFault(entrants, places, lanes);
                    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1, %2 lanes, %3 entrants: %4")
                                                             .arg(QLatin1String(what)).arg(lanes)
                                                             .arg(count).arg(fault)));
                };
                check(RunOrder_2(entrants, lanes), "纵排");
                check(RunOrder_3(entrants, lanes), "横排");
                check(RunOrder_4(entrants, lanes), "种子");
                for (int unusable : {0, 1, (lanes + 1) / 2, lanes, lanes + 1})
                    for (HeatFill fill : {HeatFill::FirstHeats, HeatFill::LastHeatFull}) {
                        const std::vector<DrawPlace> places =
                            RunOrder_1(entrants, lanes, {fill, unusable, quint32(count * 31 + lanes)});
                        check(places, "随机");
                        if (lanes > 1 && unusable >= 1 && unusable <= lanes)
                            for (const DrawPlace& p : places)
                                QVERIFY(p.lane != unusable);
                    }
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestDrawMethods)
#include "tst_draw_methods.moc"
