// The draw command on the database: entries read in the method's order,
// each event's heats and lanes written in its own transaction with its lane
// count and drawn flag, a refused event named while the others are drawn;
// the adjustment grid's view and swaps; the command line.
#include "core/Error.h"
#include "core/scheduling/DrawAdjust.h"
#include "core/scheduling/DrawEvents.h"
#include "core/scheduling/RunOrderLayout.h"
#include "support/CliRun.h"
#include "support/MeetBuilder.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QtTest>

#include <map>

using namespace velmora;

namespace {

constexpr int E = 0; // an empty lane in a layout

// Each Meet owns a fresh database holding meet 1 and units 1 to 3. The helpers write events and
// entries and read back what a draw stored, so a test needs no SQL of its own.
struct Meet {
    std::unique_ptr<Db> db = test::freshDb();
    // build keeps a reference to *db. It must stay declared after db, because members are
    // initialised in declaration order.
    test::MeetBuilder build{*db};

    Meet()
    {
        build.meet({.id = 1});
        // The short names are what the adjustment view prints under a name, as in "张三\n一中" for
        // unit 1.
        for (const auto& [id, name] : {std::pair{1, "一中"}, {2, "二中"}, {3, "三中"}})
            build.unit({.id = id, .name = QStringLiteral("第%1中学").arg(id), .shortName = QString::fromUtf8(name)});
    }
    // A lane count of 0 gives an event the draw refuses. With largerIsBetter false, smaller marks
    // rank first.
    void event(int id, int lanes, bool largerIsBetter = false,
               const QString& item = QStringLiteral("100米"))
    {
        build.event({.id = id,
                     .meet = 1,
                     .kind = QStringLiteral("径赛"),
                     .item = item,
                     .largerIsBetter = largerIsBetter,
                     .lanes = lanes});
    }
    // callRecord: a null QVariant stores NULL.
    void entry(int id, int event, int unit, const QVariant& callRecord, const QString& name = {})
    {
        // Entries start with empty RunGroup and RunWay, meaning unseated. The default name
        // "运动员<id>" is what the command-line listing shows.
        build.entry({.id = id,
                     .meet = 1,
                     .event = event,
                     .unit = unit,
                     .name = name.isEmpty() ? QStringLiteral("运动员%1").arg(id) : name,
                     .callRecord = callRecord.toString(),
                     .runGroup = QStringLiteral(""),
                     .runWay = QStringLiteral("")});
    }
    void seat(int entry, const QString& heat, const QString& lane)
    {
        // Writes a seat directly, without drawing, so a test can build a layout with conflicts in
        // it.
        db->exec(QStringLiteral("UPDATE GameUnit SET RunGroup=?, RunWay=? WHERE GameUnitID=?"),
                 {heat, lane, entry});
    }
    // Entry id to (heat, lane) text as stored.
    std::map<int, std::pair<QString, QString>> seats(int event)
    {
        std::map<int, std::pair<QString, QString>> s;
        // Heat and lane stay as the stored text. Both the drawn and the undrawn case compare
        // strings, with empty text meaning unseated.
        for (const Row& r : db->query(QStringLiteral("SELECT GameUnitID, RunGroup, RunWay FROM GameUnit "
                                                     "WHERE ItemID=?"),
                                      {event}))
            s[r.toInt(QStringLiteral("GameUnitID"))] = {r.text(QStringLiteral("RunGroup")),
                                                       r.text(QStringLiteral("RunWay"))};
        return s;
    }
    Row eventRow(int event)
    {
        // RunWay is the lane count the draw writes back. HasOrder is the drawn flag.
        return db->first(QStringLiteral("SELECT RunWay, HasOrder FROM GameItems WHERE GameItemsID=?"),
                         {event});
    }
};

// Every other setting keeps its default. Tests that need a seed, fill or unusable lane set it on
// the returned value.
DrawSettings method(DrawMethod m)
{
    DrawSettings s;
    s.method = m;
    return s;
}

} // namespace

// These declarations let QTest::addColumn and QFETCH carry the draw method and the grid through
// the data rows.
Q_DECLARE_METATYPE(DrawMethod)
Q_DECLARE_METATYPE(PlaceGrid)

class TestDrawEvents : public QObject {
    Q_OBJECT
private slots:
    // Ranks come from the entry marks (smaller better here), whatever the
    // order of entry; the layouts are those of the worked table.
    void seededMethodsFromEntryMarks_data()
    {
        QTest::addColumn<DrawMethod>("drawMethod");
        QTest::addColumn<PlaceGrid>("layout");
        // Columns: with 3 heats, rank k goes to heat (k-1)%3+1 and lane (k-1)/3+1. So rank 4 takes
        // heat 1, lane 2.
        QTest::newRow("按成绩纵排") << DrawMethod::ByMarkColumns
                               << PlaceGrid{{1, 4, 7, 10, 13, 16}, {2, 5, 8, 11, 14, E},
                                            {3, 6, 9, 12, 15, E}};
        // Rows: heat 1 takes ranks 1 to 6 in lane order, heat 2 takes ranks 7 to 12, and the last
        // 4 ranks go to heat 3.
        QTest::newRow("按成绩横排") << DrawMethod::ByMarkRows
                               << PlaceGrid{{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12},
                                            {13, 14, 15, 16, E, E}};
        // Ranks are dealt over the heats from the last heat back to heat 1. Each heat fills lanes
        // in the order 3, 4, 2, 5, 1, 6, so heat 3 gets ranks 1, 4, 7, 10, 13, 16 in those lanes.
        QTest::newRow("种子最有利") << DrawMethod::SeedsFavoured
                               << PlaceGrid{{15, 9, 3, 6, 12, E}, {14, 8, 2, 5, 11, E},
                                            {13, 7, 1, 4, 10, 16}};
    }
    void seededMethodsFromEntryMarks()
    {
        QFETCH(DrawMethod, drawMethod);
        QFETCH(PlaceGrid, layout);
        Meet m;
        m.event(10, 6);
        std::map<int, int> rankOf;
        for (int rank = 1; rank <= 16; ++rank) {
            // (rank*5)%17 is never 0 for rank 1 to 16, so the ids are the distinct values 101 to
            // 116. Rank 1 gets 105, rank 2 gets 110 and rank 4 gets 103, so entry order is not
            // rank order.
            const int id = 100 + rank * 5 % 17; // entered out of rank order
            rankOf[id] = rank;
            // Ranks 1..9 typed with the tens position blank: " 9.xx" sorts as "09.xx".
            m.entry(id, 10, 1 + rank % 3,
                    rank < 10 ? QStringLiteral(" %1.50").arg(rank) : QStringLiteral("%1.50").arg(rank));
        }
        // std::nullopt means no lane override, so the event's own 6 lanes are used. 16 entrants
        // over 6 lanes need 3 heats.
        const DrawReport report = drawEvents(*m.db, {{10, std::nullopt}}, method(drawMethod));
        QCOMPARE(report.events.size(), size_t(1));
        QCOMPARE(report.events[0].entrants, 16);
        QCOMPARE(report.events[0].heats, 3);

        // The grid starts as all E. The stored heat and lane text, from 1, become indexes from 0,
        // and each cell is filled with the entrant's rank for comparison with the expected layout.
        PlaceGrid drawn(3, std::vector<int>(6, E));
        for (const auto& [id, seat] : m.seats(10))
            drawn[size_t(seat.first.toInt() - 1)][size_t(seat.second.toInt() - 1)] = rankOf[id];
        QCOMPARE(drawn, layout);
        // The lane count is written back even when it came from the event itself rather than an
        // override.
        QCOMPARE(m.eventRow(10).toInt(QStringLiteral("RunWay")), 6);
        QVERIFY(m.eventRow(10).toBool(QStringLiteral("HasOrder")));
    }

    // Lane = rank with one heat of six: the order entries are read in.
    void entryMarkOrder_data()
    {
        QTest::addColumn<bool>("largerIsBetter");
        QTest::addColumn<QList<int>>("order");
        // Empty and missing marks first ascending, last descending; equal
        // marks (5 and 6) in order of entry either way.
        QTest::newRow("smaller is better") << false << QList<int>{2, 3, 4, 5, 6, 1};
        QTest::newRow("larger is better") << true << QList<int>{1, 5, 6, 4, 2, 3};
    }
    void entryMarkOrder()
    {
        QFETCH(bool, largerIsBetter);
        QFETCH(QList<int>, order);
        Meet m;
        m.event(10, 6, largerIsBetter);
        m.entry(1, 10, 1, QStringLiteral("12.00"));
        m.entry(2, 10, 1, QVariant());
        m.entry(3, 10, 2, QString(""));
        m.entry(4, 10, 2, QStringLiteral(" 9.50"));
        m.entry(5, 10, 3, QStringLiteral("10.00"));
        m.entry(6, 10, 3, QStringLiteral("10.00"));
        // Six entrants over six lanes make one heat, so each lane number is the entrant's rank and
        // reveals the order entries were read in.
        drawEvents(*m.db, {{10, std::nullopt}}, method(DrawMethod::ByMarkRows));
        const auto seats = m.seats(10);
        for (int lane = 1; lane <= 6; ++lane) {
            const int id = order[lane - 1];
            QCOMPARE(seats.at(id), std::make_pair(QStringLiteral("1"), QString::number(lane)));
        }
    }

    // The random draw takes its entrants by unit, then by entry, whatever
    // order the rows were written in.
    void randomDrawEntrantsByUnitThenEntry()
    {
        Meet m;
        m.event(10, 8);
        // The rows are written in descending id. The expected read order is unit 1 (3, 6), unit 2
        // (1, 4), unit 3 (2, 5), each unit by ascending entry id.
        for (const auto& [id, unit] : {std::pair{6, 1}, {5, 3}, {4, 2}, {3, 1}, {2, 3}, {1, 2}})
            m.entry(id, 10, unit, QVariant());
        QList<int> order;
        for (const DrawEntrant& e : drawEntrants(*m.db, 10, DrawMethod::Random, false))
            order << e.entryId;
        QCOMPARE(order, (QList<int>{3, 6, 1, 4, 2, 5}));
    }

    void listedLaneCountIsUsedAndWritten()
    {
        Meet m;
        m.event(10, 8);
        // Nine marks from 11.00 to 19.00. The override of 4 lanes beats the stored 8 and gives
        // ceil(9/4) = 3 heats.
        for (int id = 1; id <= 9; ++id)
            m.entry(id, 10, 1 + id % 3, QStringLiteral("1%1.00").arg(id));
        const DrawReport report = drawEvents(*m.db, {{10, 4}}, method(DrawMethod::ByMarkRows));
        QCOMPARE(report.events[0].heats, 3);
        QCOMPARE(m.eventRow(10).toInt(QStringLiteral("RunWay")), 4);
        for (const auto& [id, seat] : m.seats(10))
            QVERIFY(seat.second.toInt() >= 1 && seat.second.toInt() <= 4);
    }

    // With no entrants there are 0 heats, yet the event is still flagged as drawn.
    void eventWithoutEntriesIsMarkedDrawn()
    {
        Meet m;
        m.event(10, 6);
        const DrawReport report = drawEvents(*m.db, {{10, std::nullopt}}, method(DrawMethod::SeedsFavoured));
        QCOMPARE(report.events[0].entrants, 0);
        QCOMPARE(report.events[0].heats, 0);
        QVERIFY(m.eventRow(10).toBool(QStringLiteral("HasOrder")));
    }

    // Each event is drawn on its own: a refused one in the middle leaves
    // the others drawn, is itself left as it was, and is named with its
    // reason in one message.
    void refusedEventDoesNotStopTheOthers_data()
    {
        QTest::addColumn<int>("badEvent");
        QTest::addColumn<QString>("message");
        // Event 20 exists but has 0 lanes. The message names it and gives its reason after the
        // list prefix.
        QTest::newRow("lane count 0")
            << 20
            << QStringLiteral("以下项目未能编排：甲组男子200米：“甲组男子200米”的赛道数目为0，"
                              "赛道数目必须大于0，请修改后再排秩序。");
        // No event 99 exists. Event 20 is then never requested, so it too stays undrawn below.
        QTest::newRow("unknown event")
            << 99 << QStringLiteral("以下项目未能编排：编号为99的比赛项目：编号为99的比赛项目不存在，未排秩序。");
    }
    void refusedEventDoesNotStopTheOthers()
    {
        QFETCH(int, badEvent);
        QFETCH(QString, message);
        Meet m;
        m.event(10, 6);
        m.event(20, 0, false, QStringLiteral("200米"));
        m.event(30, 6, false, QStringLiteral("400米"));
        // Ids are event*10+id, for example 101 to 108, 201 to 208 and 301 to 308, so each event's
        // rows can be told apart.
        for (int id = 1; id <= 8; ++id)
            for (const int event : {10, 20, 30})
                m.entry(event * 10 + id, event, 1, QStringLiteral("11.00"));
        try {
            // The bad event sits between two good ones. Event 30 being drawn shows that the
            // failure did not stop the events after it.
            drawEvents(*m.db, {{10, std::nullopt}, {badEvent, std::nullopt}, {30, std::nullopt}},
                       method(DrawMethod::Random));
            QFAIL("the refused event was not reported");
        } catch (const Error& e) {
            QCOMPARE(e.message(), message);
        }
        for (const int drawn : {10, 30}) {
            QVERIFY(m.eventRow(drawn).toBool(QStringLiteral("HasOrder")));
            QVERIFY(!m.seats(drawn).at(drawn * 10 + 1).first.isEmpty());
        }
        QVERIFY(!m.eventRow(20).toBool(QStringLiteral("HasOrder")));
        // Event 20's first entry still has empty heat and lane text.
        QCOMPARE(m.seats(20).at(201), std::make_pair(QString(), QString()));
    }

    // A single event drawn alone is refused as before: nothing written.
    void singleEventRefusalWritesNothing()
    {
        Meet m;
        m.event(20, 0);
        // Drawn alone, the refusal carries no list prefix and names the event by its default item,
        // 100米.
        m.entry(201, 20, 1, QStringLiteral("11.00"));
        try {
            drawEvents(*m.db, {{20, std::nullopt}}, method(DrawMethod::Random));
            QFAIL("the draw was not refused");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("“甲组男子100米”的赛道数目为0，赛道数目必须大于0，请修改后再排秩序。"));
        }
        QVERIFY(!m.eventRow(20).toBool(QStringLiteral("HasOrder")));
    }

    void randomDrawRepeatsWithItsSeed()
    {
        Meet m;
        m.event(10, 6);
        m.event(20, 6);
        for (int id = 1; id <= 20; ++id) {
            m.entry(id, 10, 1 + id % 3, QStringLiteral("11.00"));
            m.entry(100 + id, 20, 1 + id % 3, QStringLiteral("11.00"));
        }
        // Lane 3 is unusable and the last heat is filled. No seed is set, so the report supplies
        // the seed the draw used.
        DrawSettings settings = method(DrawMethod::Random);
        settings.unusableLane = 3;
        settings.fill = HeatFill::LastHeatFull;
        const DrawReport first = drawEvents(*m.db, {{10, std::nullopt}, {20, std::nullopt}}, settings);
        const auto seats10 = m.seats(10);
        const auto seats20 = m.seats(20);
        for (const auto& seats : {seats10, seats20})
            for (const auto& [id, seat] : seats)
                QVERIFY(seat.second != QLatin1String("3") && !seat.first.isEmpty());

        // Drawing again with the reported seed must rewrite both events exactly as before.
        settings.seed = first.seed;
        const DrawReport again = drawEvents(*m.db, {{10, std::nullopt}, {20, std::nullopt}}, settings);
        QCOMPARE(again.seed, first.seed);
        QCOMPARE(m.seats(10), seats10);
        QCOMPARE(m.seats(20), seats20);

        // Each event draws its own keys: the same units do not get the same draw.
        std::map<int, std::pair<QString, QString>> shifted;
        // Event 20's ids minus 100 line up with event 10's ids and the same units (1+id%3). Equal
        // seats would mean both events drew the same keys.
        for (const auto& [id, seat] : seats20)
            shifted[id - 100] = seat;
        QVERIFY(shifted != seats10);
    }

    void adjustmentViewMarksConflicts()
    {
        Meet m;
        m.event(10, 4);
        m.entry(1, 10, 1, QStringLiteral("11.00"), QStringLiteral("张三"));
        m.entry(2, 10, 1, QStringLiteral("11.00"), QStringLiteral("李四"));
        m.entry(3, 10, 2, QStringLiteral("11.00"), QStringLiteral("王五"));
        m.entry(4, 10, 2, QStringLiteral("11.00"), QStringLiteral("赵六"));
        m.entry(5, 10, 3, QStringLiteral("11.00"), QStringLiteral("钱七"));
        // Unit 9 has no unit row, so its cell shows an empty short name.
        m.entry(6, 10, 9, QStringLiteral("11.00"), QStringLiteral("孙八")); // unit without a row
        // Entry 7 counts in entryCount but has no cell, so there are 7 entries and 6 cells.
        m.entry(7, 10, 3, QStringLiteral("11.00"), QStringLiteral("周九"));  // not seated
        m.seat(1, QStringLiteral("1"), QStringLiteral("1"));
        m.seat(2, QStringLiteral("1"), QStringLiteral("3")); // unit 1 twice in heat 1
        m.seat(3, QStringLiteral("1"), QStringLiteral("2"));
        m.seat(4, QStringLiteral("2"), QStringLiteral("2")); // unit 2 twice in lane 2
        m.seat(5, QStringLiteral("2"), QStringLiteral("1"));
        m.seat(6, QStringLiteral("2"), QStringLiteral("3"));

        // Cells are keyed heat*100+lane, so heat 2, lane 3 is 203.
        const auto conflictsOf = [&] {
            std::map<int, std::pair<QString, SeatConflict>> byPlace;
            const AdjustmentView view = adjustmentView(*m.db, 10);
            for (const SeatedEntrant& s : view.seated)
                byPlace[s.seat.heat * 100 + s.seat.lane] = {s.text, s.conflict};
            return std::make_pair(view.entryCount, byPlace);
        };

        // Not drawn yet: nothing is marked.
        auto [count, cells] = conflictsOf();
        QCOMPARE(count, 7);
        QCOMPARE(cells.size(), size_t(6));
        QCOMPARE(cells[101], std::make_pair(QStringLiteral("张三\n一中"), SeatConflict::None));

        // Sets the drawn flag directly. Conflicts are marked only once it is set.
        m.db->exec(QStringLiteral("UPDATE GameItems SET HasOrder=1 WHERE GameItemsID=10"));
        std::tie(count, cells) = conflictsOf();
        // Conflicting names are wrapped in 【】. Unit 1 sits twice in heat 1 (lanes 1 and 3), which
        // is SameHeat. Unit 2 sits in lane 2 of heats 1 and 2, which is SameLane.
        QCOMPARE(cells[101], std::make_pair(QStringLiteral("【张三】\n一中"), SeatConflict::SameHeat));
        QCOMPARE(cells[103], std::make_pair(QStringLiteral("【李四】\n一中"), SeatConflict::SameHeat));
        QCOMPARE(cells[102], std::make_pair(QStringLiteral("【王五】\n二中"), SeatConflict::SameLane));
        QCOMPARE(cells[202], std::make_pair(QStringLiteral("【赵六】\n二中"), SeatConflict::SameLane));
        QCOMPARE(cells[201], std::make_pair(QStringLiteral("钱七\n三中"), SeatConflict::None));
        QCOMPARE(cells[203], std::make_pair(QStringLiteral("孙八\n"), SeatConflict::None));

        // Swapping 李四 with 孙八 ends the heat conflict; moving 赵六 to an
        // empty seat (one entrant moves) ends the lane conflict.
        swapSeats(*m.db, 10, {1, 3}, {2, 3});
        // Heat 3, lane 4 is empty, so only 赵六 moves, into a heat the draw never made.
        swapSeats(*m.db, 10, {2, 2}, {3, 4});
        const auto seats = m.seats(10);
        QCOMPARE(seats.at(2), std::make_pair(QStringLiteral("2"), QStringLiteral("3")));
        QCOMPARE(seats.at(6), std::make_pair(QStringLiteral("1"), QStringLiteral("3")));
        QCOMPARE(seats.at(4), std::make_pair(QStringLiteral("3"), QStringLiteral("4")));
        std::tie(count, cells) = conflictsOf();
        // There are still 6 seated entrants. Cell 202 is now empty, and no unit repeats a heat or
        // a lane.
        QCOMPARE(cells.size(), size_t(6));
        QVERIFY(!cells.contains(202));
        for (const auto& [place, cell] : cells)
            QVERIFY2(cell.second == SeatConflict::None, qPrintable(cell.first));
    }

    void commandLineDrawAndList()
    {
        Meet m;
        // Marks 11.00 to 31.00 give entry k rank k. Two lanes and 21 entrants give ceil(21/2) = 11
        // heats, as the output line reports.
        m.event(10, 2);
        for (int id = 1; id <= 21; ++id)
            m.entry(id, 10, 1 + id % 3, QStringLiteral("%1.00").arg(10 + id));

        const test::CliRun drawn = test::cli({QStringLiteral("draw"), QStringLiteral("--event"), QStringLiteral("10"),
                                  QStringLiteral("--method"), QStringLiteral("row")});
        QCOMPARE(drawn.code, 0);
        QCOMPARE(drawn.out, QStringLiteral("排秩序操作成功\n项目 10：赛道数目 2，21 人，11 组\n"));

        const test::CliRun listed = test::cli({QStringLiteral("entries"), QStringLiteral("list"), QStringLiteral("--event"),
                                   QStringLiteral("10")});
        QCOMPARE(listed.code, 0);
        const QStringList lines = listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), QStringLiteral("GameUnitID\tUnitName\tSchoolID\tRunGroup\tRunWay\t"
                                               "CallRecord\tRecord\tStortNO\tGetPay\tNewRecord"));
        // One header line plus 21 entry rows.
        QCOMPARE(lines.size(), 22);
        // Heats by number: heat 2 before heat 10.
        QCOMPARE(lines[3].split(QLatin1Char('\t')).mid(0, 6),
                 (QStringList{"3", "运动员3", "1", "2", "1", "13.00"}));
        // The last row is heat 11, lane 1, entry 21.
        QCOMPARE(lines[21].split(QLatin1Char('\t')).mid(3, 2), (QStringList{"11", "1"}));
    }

    void commandLineRandomSeedAndRefusals()
    {
        Meet m;
        m.event(10, 6);
        for (int id = 1; id <= 14; ++id)
            m.entry(id, 10, 1 + id % 3, QStringLiteral("11.00"));
        const QStringList random{QStringLiteral("draw"), QStringLiteral("--event"), QStringLiteral("10"),
                                 QStringLiteral("--method"), QStringLiteral("random"),
                                 QStringLiteral("--fill"), QStringLiteral("last"),
                                 QStringLiteral("--bad-lane"), QStringLiteral("2"),
                                 QStringLiteral("--seed"), QStringLiteral("4242")};
        const test::CliRun first = test::cli(random);
        QCOMPARE(first.code, 0);
        // The seed given on the command line is echoed at the end of the output. Rerunning with it
        // leaves every seat unchanged.
        QVERIFY(first.out.endsWith(QStringLiteral("随机种子：4242\n")));
        const auto seats = m.seats(10);
        QCOMPARE(test::cli(random).code, 0);
        QCOMPARE(m.seats(10), seats);

        const test::CliRun refused = test::cli({QStringLiteral("draw"), QStringLiteral("--event"), QStringLiteral("10"),
                                    QStringLiteral("--method"), QStringLiteral("seed"),
                                    QStringLiteral("--lanes"), QStringLiteral("0")});
        // A refused draw exits with 1 and its reason on stderr. Neither the seats nor the stored
        // lane count of 6 change, so the override is not written.
        QCOMPARE(refused.code, 1);
        QVERIFY(refused.err.contains(QStringLiteral("赛道数目必须大于0")));
        QCOMPARE(m.seats(10), seats);
        QCOMPARE(m.eventRow(10).toInt(QStringLiteral("RunWay")), 6);

        // Each of these argument lists exits with 2, which keeps them apart from the refusal's 1.
        for (const QStringList& wrong :
             {QStringList{"draw", "--event", "10", "--method", "column", "--fill", "first"},
              QStringList{"draw", "--event", "10", "--method", "lottery"},
              QStringList{"draw", "--event", "10", "--method", "random", "--seed", "-1"},
              QStringList{"draw", "--event", "10"}})
            QCOMPARE(test::cli(wrong).code, 2);
    }
};

VELMORA_DB_TEST_MAIN(TestDrawEvents)
#include "tst_draw_events.moc"
