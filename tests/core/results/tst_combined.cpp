// Combined events: component rows generated per entry, component marks
// entered, component ranking, points under the 27 scoring standards, totals
// into the combined mark.
#include "core/Error.h"
#include "core/results/CombinedPoints.h"
#include "core/results/CombinedTotals.h"
#include "core/results/ComponentDelete.h"
#include "core/results/ComponentGeneration.h"
#include "core/results/ComponentRanking.h"
#include "core/results/ComponentResultEntry.h"
#include "core/results/ComponentResults.h"
#include "core/results/ComponentScoring.h"
#include "core/results/EventRanking.h"
#include "core/results/ResultsFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QtTest>

#include <functional>

using namespace velmora;
using test::EntrySpec;
using test::EventSpec;

namespace {

// One component definition, in the column order define() inserts: item name, record unit, mask,
// the default mark a generated row starts with, kind, the scoring key passed to combinedPoints,
// and the order index that generation sorts by.
struct Definition {
    QString item;
    QString unit;
    QString mask;
    QString empty;
    QString kind;
    int key;
    int order;
};

// The keys 1, 9, 10 and 5 match the sprint, long jump, shot and 1500 m rows of publishedPoints. So
// the same marks must give the same points there and through scoreComponents.
const Definition kSprint{"男子100米", "秒.毫秒", "!90.00;1;_", "99.99", "径赛", 1, 1};
const Definition kLongJump{"男子跳远", "米", "!90.00;1;_", "00.00", "田赛", 9, 2};
const Definition kShot{"男子铅球", "米", "!90.00;1;_", "00.00", "田赛", 10, 3};
const Definition k1500{"男子1500米", "分:秒.毫秒", "!90:00.00;1;_", "99:99.99", "径赛", 5, 4};

// A combined event with its component definitions and a unit.
struct Combined {
    // Builds one unit and one combined event recorded in "(分数)", then defines each component. With
    // the default three definitions, two entries yield six component rows once generated.
    explicit Combined(Db& db, const QList<Definition>& definitions = {kSprint, kLongJump, kShot})
        : db(db), f(db)
    {
        unit = f.unit(QStringLiteral("一中"));
        event = f.event({.item = QStringLiteral("男子三项全能"), .recordUnit = QStringLiteral("(分数)"),
                         .combined = true});
        // OrderIndex comes from each definition's own order field, not from its place in this
        // list.
        for (const Definition& d : definitions)
            define(d);
    }

    void define(const Definition& d)
    {
        // Writes straight into the definitions table for this event, with an id from
        // Ids::allocate. No command validates the row.
        db.exec(QStringLiteral("INSERT INTO GameAlmightinessItems(GameAlmightinessItemsID, GameItemsID, "
                               "PlayItem, RecordUnit, MaskString, DefaultValue, Kind, PlayItemKey, "
                               "OrderIndex) VALUES(?,?,?,?,?,?,?,?,?)"),
                {Ids::allocate(db, QLatin1Char('G')), event, d.item, d.unit, d.mask, d.empty, d.kind,
                 d.key, d.order});
    }

    // Finds the generated row of one entry and component by GameUnitID and PlayItem. There is only
    // a row to find after generateComponents has run for the event.
    int component(int entry, const QString& item)
    {
        return db.scalar(QStringLiteral("SELECT GameUnitAlmightinessID FROM GameUnitAlmightiness "
                                        "WHERE GameUnitID=? AND PlayItem=?"),
                         {entry, item})
            .toInt();
    }
    // Through the component results command, as the tab saves a typed row.
    void setComponent(int entry, const QString& item, const QString& record, const QString& flag = {})
    {
        // Only these three flag values are understood. Any other text would save the mark with
        // neither flag set.
        Q_ASSERT(flag.isEmpty() || flag == QLatin1String("Abandon") || flag == QLatin1String("Fault"));
        // The draft carries only the row id and the mark, so every other draft field keeps its
        // default.
        ComponentResultDraft d{.componentId = component(entry, item), .mark = record};
        if (flag == QLatin1String("Abandon"))
            d.abandon = true;
        if (flag == QLatin1String("Fault"))
            d.fault = true;
        // Saves a batch of one through the real command, so a refusal throws Error out of the test
        // just as a bad typed row would.
        saveComponentResults(db, event, {d});
    }
    // A mark written behind the command's back (an old import, a hand edit
    // in the database), which no command would store.
    void handEditComponent(int entry, const QString& item, const QString& record)
    {
        // Plain SQL skips the form checks that saveComponentResults applies. This lets scoring and
        // ranking be fed marks no save would accept, such as "1O.50" or "  .  ".
        db.exec(QStringLiteral("UPDATE GameUnitAlmightiness SET Record=? WHERE GameUnitID=? AND PlayItem=?"),
                {record, entry, item});
    }
    // Mark, flags, place, points, heat: what a save may and may not touch.
    QString cells(int entry, const QString& item)
    {
        // The six columns are joined in fixed order into one string such as " 9.85|0|0|4|300|2". A
        // single compare then shows what a save changed.
        const Row r = componentRow(entry, item);
        QStringList all;
        for (const char* column : {"Record", "Abandon", "Fault", "StortNO", "GetPay", "RunGroup"})
            all << r.value(QString::fromLatin1(column)).toString();
        return all.join(u'|');
    }
    // Same lookup as component(), but it returns every column, for assertions on what generation
    // copied.
    Row componentRow(int entry, const QString& item)
    {
        return db.first(QStringLiteral("SELECT * FROM GameUnitAlmightiness WHERE GameUnitID=? AND PlayItem=?"),
                        {entry, item});
    }
    // Counts rows of every event in the table, not only this one. With a second Combined in the
    // same database, the count includes its rows.
    int componentCount()
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnitAlmightiness")).toInt();
    }

    // Borrowed reference, so the database must outlive this helper. It is declared before f,
    // matching the initializer order.
    Db& db;
    test::ResultsFixture f;
    // unit and event are 0 only until the constructor has created them.
    int unit = 0;
    int event = 0;
};

// Runs the command and returns the message of an Error it throws, or an empty string when it
// returns normally. Exceptions of other types are not caught and fail the test.
QString refusal(const std::function<void()>& command)
{
    try {
        command();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

} // namespace

class TestCombined : public QObject {
    Q_OBJECT
private slots:
    // key selects a scoring standard and value is the mark as combinedPoints takes it: seconds for
    // runs (270.0 for 4:30), and 700.0 for a 7.00 m long jump but 15.00 for a 15.00 m shot. Marks
    // at or past a standard's B score 0. Keys -1 and 27 fall outside the standards and score 0
    // instead of throwing.
    void publishedPoints_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("points");
        QTest::newRow("100 m 10.50 s") << 1 << 10.50 << 975;
        QTest::newRow("long jump 7.00 m") << 9 << 700.0 << 814;
        QTest::newRow("shot 15.00 m") << 10 << 15.00 << 790;
        QTest::newRow("1500 m 4:30") << 5 << 270.0 << 745;
        QTest::newRow("high jump 1.85 m") << 8 << 185.0 << 670;
        QTest::newRow("100 m at B") << 1 << 18.0 << 0;
        QTest::newRow("100 m beyond B") << 1 << 18.5 << 0;
        QTest::newRow("high jump at B") << 8 << 75.0 << 0;
        QTest::newRow("high jump below B") << 8 << 70.0 << 0;
        QTest::newRow("key below the standards") << -1 << 10.5 << 0;
        QTest::newRow("key beyond the standards") << 27 << 10.5 << 0;
    }
    void publishedPoints()
    {
        QFETCH(int, key);
        QFETCH(double, value);
        QFETCH(int, points);
        QCOMPARE(combinedPoints(key, value), points);
    }

    void generationAddsOnlyMissingRows()
    {
        auto db = test::freshDb();
        Combined c(*db);
        const int a = c.f.entry(c.event, c.unit, {.runGroup = "1", .runWay = "3"});
        const int b = c.f.entry(c.event, c.unit, {.runGroup = "1", .runWay = "4"});

        // Two entries times three definitions give six new rows, and the returned list holds their
        // ids.
        const QList<int> keys = generateComponents(*db, c.event);

        QCOMPARE(keys.size(), 6);
        QCOMPARE(c.componentCount(), 6);
        // By component order, then entry.
        QCOMPARE(keys[0], c.component(a, kSprint.item));
        QCOMPARE(keys[1], c.component(b, kSprint.item));
        QCOMPARE(keys[5], c.component(b, kShot.item));
        // Each generated row copies heat and lane from the entry, and unit, mask, kind, key and
        // order from the definition. It starts with the definition's default mark, points at the
        // event through ItemID and has no place yet.
        const Row sprint = c.componentRow(b, kSprint.item);
        QCOMPARE(sprint.text("Record"), QStringLiteral("99.99"));
        QCOMPARE(sprint.text("RunGroup"), QStringLiteral("1"));
        QCOMPARE(sprint.text("RunWay"), QStringLiteral("4"));
        QCOMPARE(sprint.text("RecordUnit"), kSprint.unit);
        QCOMPARE(sprint.text("MaskString"), kSprint.mask);
        QCOMPARE(sprint.text("Kind"), kSprint.kind);
        QCOMPARE(sprint.toInt("PlayItemKey"), 1);
        QCOMPARE(sprint.toInt("OrderIndex"), 1);
        QCOMPARE(sprint.toInt("ItemID"), c.event);
        QCOMPARE(sprint.text("StortNO"), QString());
        QCOMPARE(c.componentRow(a, kLongJump.item).text("Record"), QStringLiteral("00.00"));

        // Before regenerating, the test sets up a typed mark, a row removed by hand and a late
        // entry. Generation must keep the typed mark and fill in only what is missing.
        c.setComponent(a, kSprint.item, QStringLiteral("11.00"));
        db->exec(QStringLiteral("DELETE FROM GameUnitAlmightiness WHERE GameUnitID=? AND PlayItem=?"),
                 {b, kShot.item});
        const int late = c.f.entry(c.event, c.unit);
        const QList<int> again = generateComponents(*db, c.event);
        QCOMPARE(again.size(), 4); // b's shot and the three of the late entry
        // Six rows, less the deleted one, plus four new ones gives 9.
        QCOMPARE(c.componentCount(), 9);
        QCOMPARE(c.componentRow(a, kSprint.item).text("Record"), QStringLiteral("11.00"));
        QVERIFY(again.contains(c.component(b, kShot.item)));
        QVERIFY(again.contains(c.component(late, kSprint.item)));
        // A third run finds nothing missing and returns an empty list.
        QVERIFY(generateComponents(*db, c.event).isEmpty());
    }

    // Marks typed as officials write them, each in its component's own form;
    // places, points and the heat stay.
    void componentMarksAreStoredInTheirOwnForm()
    {
        auto db = test::freshDb();
        // The 1500 m is added so a minutes form is checked alongside seconds and metres.
        Combined c(*db, {kSprint, kLongJump, kShot, k1500});
        const int a = c.f.entry(c.event, c.unit, {.runGroup = "2"});
        generateComponents(*db, c.event);
        // Place 4 and points 300 are set on every row before saving, so the cells strings prove
        // the save left them alone. Heat "2" comes from the entry.
        db->exec(QStringLiteral("UPDATE GameUnitAlmightiness SET StortNO='4', GetPay=300"));
        const auto id = [&](const Definition& d) { return c.component(a, d.item); };

        // One batch mixes a plain mark, a long jump typed without its point, a time with a fault,
        // and an abandon carrying no mark.
        saveComponentResults(*db, c.event,
                             {{.componentId = id(kSprint), .mark = QStringLiteral("9.85")},
                              {.componentId = id(kLongJump), .mark = QStringLiteral("712")},
                              {.componentId = id(k1500), .mark = QStringLiteral("4:30.5"), .fault = true},
                              {.componentId = id(kShot), .abandon = true}});

        // Marks come back in each component's stored form: "9.85" padded to " 9.85", "712" as "
        // 7.12", and "4:30.5" as " 4:30.50" with Fault set. The abandoned shot keeps its default
        // "00.00" with Abandon set.
        QCOMPARE(c.cells(a, kSprint.item), QStringLiteral(" 9.85|0|0|4|300|2"));
        QCOMPARE(c.cells(a, kLongJump.item), QStringLiteral(" 7.12|0|0|4|300|2"));
        QCOMPARE(c.cells(a, k1500.item), QStringLiteral(" 4:30.50|0|1|4|300|2"));
        QCOMPARE(c.cells(a, kShot.item), QStringLiteral("00.00|1|0|4|300|2"));

        // An empty mark takes the mark away.
        saveComponentResults(*db, c.event, {{.componentId = id(kSprint), .mark = QString()}});
        QCOMPARE(c.cells(a, kSprint.item), QStringLiteral("|0|0|4|300|2"));

        // The command line finds a result by its entry and component.
        QCOMPARE(componentResultOf(*db, a, QStringLiteral(" 男子铅球 ")), id(kShot));
        // The padded item name still finds the shot row. An item the entry has no row for throws
        // an Error naming the entry and that item.
        QCOMPARE(refusal([&] { componentResultOf(*db, a, QStringLiteral("男子铁饼")); }),
                 QStringLiteral("“运动员%1”没有分项“男子铁饼”的成绩，请先产生分项。").arg(a));
    }

    // Each row pairs one of the five bad drafts with a fragment its refusal text must contain.
    void refusedComponentBatchWritesNothing_data()
    {
        QTest::addColumn<int>("which"); // in the order of the drafts below
        QTest::addColumn<QString>("message");
        QTest::newRow("mark not fitting") << 0 << QStringLiteral("的“男子100米”成绩“1:05.3”不符合该分项的成绩格式（秒.毫秒）：");
        QTest::newRow("abandon with a foul") << 1 << QStringLiteral("的“男子100米”：弃权的参赛者不能再选犯规、中退或测试。");
        QTest::newRow("foul on an abandoned row") << 2 << QStringLiteral("的“男子铅球”：弃权的参赛者不能再选犯规、中退或测试。");
        QTest::newRow("result of another event") << 3 << QStringLiteral("的“男子100米”成绩（分项成绩记录");
        QTest::newRow("result gone") << 4 << QStringLiteral("分项成绩记录 999999 不存在。");
    }
    void refusedComponentBatchWritesNothing()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        auto db = test::freshDb();
        Combined c(*db);
        // A second combined event with only a sprint supplies the result of another event for case
        // 3.
        Combined other(*db, {kSprint});
        const int a = c.f.entry(c.event, c.unit);
        const int b = other.f.entry(other.event, other.unit);
        generateComponents(*db, c.event);
        generateComponents(*db, other.event);
        // A flag checked against what is stored: the shot was abandoned.
        c.setComponent(a, kShot.item, QStringLiteral("00.00"), QStringLiteral("Abandon"));
        const int sprint = c.component(a, kSprint.item);
        // The five bad drafts are: a minutes form for a seconds component, abandon and fault on
        // one draft, a fault on a row stored as abandoned, a row of the other event, and an id
        // with no row.
        const ComponentResultDraft bad[] = {{.componentId = sprint, .mark = QStringLiteral("1:05.3")},
                                            {.componentId = sprint, .abandon = true, .fault = true},
                                            {.componentId = c.component(a, kShot.item), .fault = true},
                                            {.componentId = other.component(b, kSprint.item), .mark = QStringLiteral("11.00")},
                                            {.componentId = 999999, .mark = QStringLiteral("11.00")}};
        const QString before = c.cells(a, kLongJump.item) + c.cells(a, kSprint.item) + c.cells(a, kShot.item);
        const QString theirs = other.cells(b, kSprint.item);
        // Each batch puts a valid long jump first. A refusal anywhere in the batch must leave that
        // row unsaved as well.
        const QString text = refusal([&] {
            saveComponentResults(*db, c.event,
                                 {{.componentId = c.component(a, kLongJump.item), .mark = QStringLiteral("7.00")},
                                  bad[which]});
        });
        QVERIFY2(text.contains(message), qPrintable(text));
        // All three components of a and the other event's sprint must read exactly as before the
        // refused batch.
        QCOMPARE(c.cells(a, kLongJump.item) + c.cells(a, kSprint.item) + c.cells(a, kShot.item), before);
        QCOMPARE(other.cells(b, kSprint.item), theirs);
    }

    void scoringUsesTheStandards()
    {
        auto db = test::freshDb();
        Combined c(*db);
        const int a = c.f.entry(c.event, c.unit);
        const int b = c.f.entry(c.event, c.unit);
        generateComponents(*db, c.event);
        // a's three marks match publishedPoints rows, so they must score 975, 814 and 790.
        c.setComponent(a, kSprint.item, QStringLiteral("10.50"));
        c.setComponent(a, kLongJump.item, QStringLiteral("07.00"));
        c.setComponent(a, kShot.item, QStringLiteral("15.00"));
        // b covers the three ways to score nothing: an abandon, a fault and a hand-edited blank
        // mark.
        c.setComponent(b, kSprint.item, QStringLiteral("10.50"), QStringLiteral("Abandon"));
        c.setComponent(b, kLongJump.item, QStringLiteral("07.00"), QStringLiteral("Fault"));
        c.handEditComponent(b, kShot.item, QStringLiteral("  .  "));

        // The count is of rows scored, so all six are included, zero-point rows among them.
        QCOMPARE(scoreComponents(*db, c.event), 6);

        const auto points = [&](int entry, const QString& item) {
            return c.componentRow(entry, item).toDouble("GetPay");
        };
        QCOMPARE(points(a, kSprint.item), 975.0);
        QCOMPARE(points(a, kLongJump.item), 814.0);
        QCOMPARE(points(a, kShot.item), 790.0);
        QCOMPARE(points(b, kSprint.item), 0.0);
        QCOMPARE(points(b, kLongJump.item), 0.0);
        QCOMPARE(points(b, kShot.item), 0.0);

        // Totals are written for both entries: a gets 975 + 814 + 790 = 2579, shown as "2579.00",
        // and b's zero shows as "0000.00".
        QCOMPARE(totalCombined(*db, c.event), 2);
        QCOMPARE(c.f.mark(a), QStringLiteral("2579.00"));
        QCOMPARE(c.f.mark(b), QStringLiteral("0000.00"));
    }

    // Generated rows still hold the default marks "99.99" and "00.00". Scoring them gives 0 points
    // on every component.
    void untypedTemplatesScoreNothing()
    {
        auto db = test::freshDb();
        Combined c(*db);
        const int a = c.f.entry(c.event, c.unit);
        generateComponents(*db, c.event);
        scoreComponents(*db, c.event);
        for (const Definition& d : {kSprint, kLongJump, kShot})
            QCOMPARE(c.componentRow(a, d.item).toDouble("GetPay"), 0.0);
    }

    void scoringOneComponentLeavesTheOthers()
    {
        auto db = test::freshDb();
        Combined c(*db);
        const int a = c.f.entry(c.event, c.unit);
        generateComponents(*db, c.event);
        c.setComponent(a, kSprint.item, QStringLiteral("10.50"));
        c.setComponent(a, kShot.item, QStringLiteral("15.00"));
        // With an item named, only that component's rows are scored and counted. The sprint,
        // though marked, keeps its generated 0 points.
        QCOMPARE(scoreComponents(*db, c.event, kShot.item), 1);
        QCOMPARE(c.componentRow(a, kShot.item).toDouble("GetPay"), 790.0);
        QCOMPARE(c.componentRow(a, kSprint.item).toDouble("GetPay"), 0.0);
    }

    void unreadableMarkScoresNothing()
    {
        auto db = test::freshDb();
        Combined c(*db);
        const int a = c.f.entry(c.event, c.unit);
        const int b = c.f.entry(c.event, c.unit);
        generateComponents(*db, c.event);
        // GetPay is set to 1 on every row first, so any row scoring writes would show as a value
        // other than 1.
        db->exec(QStringLiteral("UPDATE GameUnitAlmightiness SET GetPay=1"));
        c.setComponent(a, kSprint.item, QStringLiteral("10.50"));
        // The letter O in "1O.50" makes this mark unreadable.
        c.handEditComponent(b, kSprint.item, QStringLiteral("1O.50"));

        // Scoring throws with the bad mark in its message and scores no row at all. Not even a's
        // readable sprint is scored.
        const QString message = refusal([&] { scoreComponents(*db, c.event); });
        QVERIFY2(message.contains(QStringLiteral("1O.50")), qPrintable(message));
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnitAlmightiness WHERE GetPay<>1")).toInt(),
                 0);
    }

    void totalsRankAsScores()
    {
        auto db = test::freshDb();
        Combined c(*db, {kSprint});
        const int slow = c.f.entry(c.event, c.unit);
        const int fast = c.f.entry(c.event, c.unit);
        const int none = c.f.entry(c.event, c.unit);
        generateComponents(*db, c.event);
        // none loses its only component row, so it has nothing to total.
        db->exec(QStringLiteral("DELETE FROM GameUnitAlmightiness WHERE GameUnitID=?"), {none});
        c.setComponent(slow, kSprint.item, QStringLiteral("12.00"));
        c.setComponent(fast, kSprint.item, QStringLiteral("10.50"));
        scoreComponents(*db, c.event);

        // Totals are written first, then the combined event is ranked larger-first on them. fast
        // has 975 from 10.50. none still gets "0000.00" and takes place 3 behind slow rather than
        // an empty place.
        totalCombined(*db, c.event);
        rankEvent(*db, c.event);

        QCOMPARE(c.f.mark(fast), QStringLiteral("0975.00"));
        QCOMPARE(c.f.mark(none), QStringLiteral("0000.00"));
        QCOMPARE(c.f.place(fast), QStringLiteral("1"));
        QCOMPARE(c.f.place(slow), QStringLiteral("2"));
        QCOMPARE(c.f.place(none), QStringLiteral("3"));
        // totalText pads to at least four integer digits and two decimals but does not cut wider
        // totals. 12345.5 keeps all five digits.
        QCOMPARE(totalText(12345.5), QStringLiteral("12345.50"));
    }

    // Times rank ascending and distances descending. Tied marks share a place and the next place
    // skips: after 10.50 and 10.90, both 11.20 times take 3. An empty mark takes no place.
    void componentRanking_data()
    {
        QTest::addColumn<int>("which"); // 0 sprint, 1 long jump
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("places");
        QTest::newRow("times ascending") << 0 << QStringList{"11.20", "10.90", "11.20", "10.50"}
                                         << QStringList{"3", "2", "3", "1"};
        QTest::newRow("distances descending") << 1 << QStringList{"06.10", "06.80", "06.10", ""}
                                              << QStringList{"2", "1", "2", ""};
    }
    void componentRanking()
    {
        QFETCH(int, which);
        QFETCH(QStringList, marks);
        QFETCH(QStringList, places);
        auto db = test::freshDb();
        Combined c(*db);
        const Definition& d = which == 0 ? kSprint : kLongJump;
        QList<int> entries;
        // One entry more than there are marks; the extra one is abandoned below.
        for (int i = 0; i < marks.size() + 1; ++i)
            entries << c.f.entry(c.event, c.unit);
        generateComponents(*db, c.event);
        for (int i = 0; i < marks.size(); ++i)
            c.setComponent(entries[i], d.item, marks[i]);
        // The abandoned row holds "01.00", a mark that would rank if the flag were ignored.
        c.setComponent(entries.last(), d.item, QStringLiteral("01.00"), QStringLiteral("Abandon"));
        // Place 7 is set on every row first, so cleared places and untouched components both show
        // afterwards.
        db->exec(QStringLiteral("UPDATE GameUnitAlmightiness SET StortNO='7'"));

        // The abandoned row's place is cleared, while rows of the other components keep 7.
        QVERIFY(rankComponent(*db, c.event, d.item));

        for (int i = 0; i < marks.size(); ++i)
            QCOMPARE(c.componentRow(entries[i], d.item).text("StortNO"), places[i]);
        QCOMPARE(c.componentRow(entries.last(), d.item).text("StortNO"), QString());
        QCOMPARE(c.componentRow(entries[0], kShot.item).text("StortNO"), QStringLiteral("7"));
    }

    // An empty item throws before anything is ranked. An item with no rows only returns false.
    void componentRankingNeedsAComponent()
    {
        auto db = test::freshDb();
        Combined c(*db);
        c.f.entry(c.event, c.unit);
        generateComponents(*db, c.event);
        QCOMPARE(refusal([&] { rankComponent(*db, c.event, QString()); }),
                 QStringLiteral("请先选择要排名的全能分项！"));
        QVERIFY(!rankComponent(*db, c.event, QStringLiteral("男子铁饼")));
    }

    // All four combined commands throw on an ordinary event, each with its own message. The
    // entry's mark stays "06.00", so no total overwrote it.
    void ordinaryEventsAreRefused()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event();
        const int entry = f.entry(event, unit, {.record = QStringLiteral("06.00")});

        QCOMPARE(refusal([&] { totalCombined(*db, event); }),
                 QStringLiteral("当前项目不是全能项目，不能合计分数！"));
        QCOMPARE(refusal([&] { generateComponents(*db, event); }),
                 QStringLiteral("当前项目不是全能项目，不能产生分项！"));
        QCOMPARE(refusal([&] { scoreComponents(*db, event); }),
                 QStringLiteral("当前项目不是全能项目，不能全能评分！"));
        QCOMPARE(refusal([&] { rankComponent(*db, event, QStringLiteral("男子100米")); }),
                 QStringLiteral("当前项目不是全能项目，不能分项排名！"));
        QCOMPARE(f.mark(entry), QStringLiteral("06.00"));
    }

    // Without an item every row is listed, joined with the unit's short name and the entry's
    // number. With an item, only that component's two rows come back.
    void paneListsTheChosenComponent()
    {
        auto db = test::freshDb();
        Combined c(*db);
        c.f.entry(c.event, c.unit);
        c.f.entry(c.event, c.unit);
        generateComponents(*db, c.event);
        const Rows all = componentResults(*db, c.event);
        QCOMPARE(int(all.size()), 6);
        QCOMPARE(all.front().text("ShortName"), QStringLiteral("一中"));
        QVERIFY(!all.front().text("PlayerNO").isEmpty());
        const Rows shot = componentResults(*db, c.event, kShot.item);
        QCOMPARE(int(shot.size()), 2);
        for (const Row& row : shot)
            QCOMPARE(row.text("PlayItem"), kShot.item);
    }

    void deletingAComponentAsksFirst()
    {
        auto db = test::freshDb();
        Combined c(*db);
        const int a = c.f.entry(c.event, c.unit);
        generateComponents(*db, c.event);
        const int row = c.component(a, kSprint.item);

        test::ScriptedPrompter prompter;
        // The first prompt is declined, so nothing is deleted and false is returned. The second is
        // confirmed and one row goes. The prompt text names the row's component.
        prompter.confirmAnswers = {false, true};
        QVERIFY(!deleteComponentResult(*db, prompter, row));
        QCOMPARE(c.componentCount(), 3);
        QVERIFY(deleteComponentResult(*db, prompter, row));
        QCOMPARE(c.componentCount(), 2);
        QCOMPARE(prompter.shown[0].text, QStringLiteral("确认删除分项:男子100米吗?"));
    }
};

VELMORA_DB_TEST_MAIN(TestCombined)
#include "tst_combined.moc"
