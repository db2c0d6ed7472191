// velmora-cli rank, award, combined, records and standings: the same core
// commands, their listings, refusals and usage errors.
#include "core/results/ResultsFixture.h"
#include "support/CliRun.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QtTest>

using namespace velmora;
using test::EntrySpec;
using test::EventSpec;

namespace {

QStringList lines(const QString& out)
{
    // Empty lines are dropped, so the final newline adds no element and size() counts the header
    // plus the data lines.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A long jump with a standing record of 07.00 and three entries of unit 一中.
struct Jump {
    // The marks 07.10, 06.00 and 05.00 fix the ranking, so best, second and third name the
    // expected places 1 to 3. Only 07.10 is above the 07.00 record.
    explicit Jump(Db& db) : f(db)
    {
        unit = f.unit(QStringLiteral("一中"));
        event = f.event({.dictionaryId = f.dictionaryEvent(QStringLiteral("07.00")),
                         .mask = QStringLiteral("!90.00;1;_")});
        // This is the points table the awards read. Without one, award is refused, as the refusal
        // test with a bare fixture shows.
        f.pointsTable(event, {{0, 10}, {1, 7}, {2, 5}, {3, 4}});
        best = f.entry(event, unit, {.record = QStringLiteral("07.10")});
        second = f.entry(event, unit, {.record = QStringLiteral("06.00")});
        third = f.entry(event, unit, {.record = QStringLiteral("05.00")});
    }
    test::ResultsFixture f;
    // These are keys returned by the fixture. They are used as --event values and to find rows in
    // the listings.
    int unit, event, best, second, third;
};

} // namespace

class TestResultCommands : public QObject {
    Q_OBJECT
private slots:
    void rankThenAward()
    {
        auto db = test::freshDb();
        Jump j(*db);
        const QString event = QString::number(j.event);

        test::CliRun r = test::cli({"rank", "--event", event});
        QCOMPARE(r.code, 0);
        QStringList out = lines(r.out);
        QCOMPARE(out.first(), QStringLiteral("GameUnitID\tUnitName\tRecord\tStortNO"));
        // The listing holds the header plus one line per entry: 4 lines for 3 entries.
        QCOMPARE(out.size(), 4);
        // The entry with 07.10 is listed first, with StortNO 1.
        QVERIFY(out[1].startsWith(QString::number(j.best) + QLatin1Char('\t')));
        QVERIFY(out[1].endsWith(QStringLiteral("\t07.10\t1")));

        r = test::cli({"award", "--event", event, "--one-fewer"});
        QCOMPARE(r.code, 0);
        out = lines(r.out);
        QCOMPARE(out.first(), QStringLiteral("GameUnitID\tUnitName\tRecord\tStortNO\tGetPay\tNewRecord"));
        // The best entry gets 17 points and NewRecord 1, its 07.10 being above the 07.00 record.
        // The second entry gets 5 and no record.
        QVERIFY(out[1].endsWith(QStringLiteral("\t07.10\t1\t17\t1")));
        QVERIFY(out[2].endsWith(QStringLiteral("\t06.00\t2\t5\t0")));
        // Four places admitted for three entries: place 3 earns nothing.
        QVERIFY(out[3].endsWith(QStringLiteral("\t05.00\t3\t0\t0")));

        // Awarding again needs --yes; without it nothing changes.
        r = test::cli({"award", "--event", event});
        // An event already awarded is refused with exit 1 and a question on stderr. The third
        // entry's points staying at 0 shows nothing was written.
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("该项目先前已经完成派分，现在重新派分，可以吗？")));
        QCOMPARE(j.f.points(j.third), 0.0);
        r = test::cli({"award", "--event", event, "--yes"});
        QCOMPARE(r.code, 0);
        // The plain re-award, without --one-fewer, gives place 3 four points.
        QCOMPARE(j.f.points(j.third), 4.0);
    }

    // The whole meet: a line per event, and awarding again needs --yes.
    void rankAndAwardAWholeMeet()
    {
        auto db = test::freshDb();
        Jump j(*db);
        const QString meet = QString::number(j.f.meet);
        const QString event = QString::number(j.event);

        test::CliRun r = test::cli({"rank", "--meet", meet});
        QCOMPARE(r.code, 0);
        // With --meet the output has one line per event of the meet, giving its key and what was
        // done.
        QCOMPARE(lines(r.out), (QStringList{"GameItemsID\t结果", event + QStringLiteral("\t已排名次")}));
        r = test::cli({"award", "--meet", meet});
        QCOMPARE(lines(r.out), (QStringList{"GameItemsID\t结果", event + QStringLiteral("\t已派分")}));
        QCOMPARE(j.f.points(j.best), 17.0);
        // Lowering the best mark to 04.00 makes this entry third of three once the event is ranked
        // again.
        j.f.setMark(j.best, QStringLiteral("04.00"));
        // The exit code is not checked here; this call only refreshes the ranking the next awards
        // read.
        test::cli({"rank", "--meet", meet});
        r = test::cli({"award", "--meet", meet});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("该项目先前已经完成派分，现在重新派分，可以吗？")));
        // The points stay at 17, because the refused award changed nothing.
        QCOMPARE(j.f.points(j.best), 17.0);
        r = test::cli({"award", "--meet", meet, "--yes"});
        QCOMPARE(lines(r.out).last(), event + QStringLiteral("\t已派分"));
        // With --yes the award runs again, and the entry, now third, gets 4 points, as place 3 did
        // in rankThenAward.
        QCOMPARE(j.f.points(j.best), 4.0);
    }

    void recordsAndStandings()
    {
        auto db = test::freshDb();
        Jump j(*db);
        const int rival = j.f.unit(QStringLiteral("二中"));
        // Moving the second entry to a rival unit gives the standings two units to order.
        db->exec(QStringLiteral("UPDATE GameUnit SET SchoolID=? WHERE GameUnitID=?"), {rival, j.second});
        const QString event = QString::number(j.event);
        QCOMPARE(test::cli({"rank", "--event", event}).code, 0);
        // This is a plain award; the standings below show it gives 17, 5 and 4 to the three
        // places.
        QCOMPARE(test::cli({"award", "--event", event}).code, 0);

        test::CliRun r = test::cli({"records", "update", "--meet", QString::number(j.f.meet)});
        QCOMPARE(r.code, 0);
        // The single stdout line is the event's OldItemID, read back from GameItems. The success
        // message goes to stderr instead.
        QCOMPARE(lines(r.out), QStringList{db->scalar(QStringLiteral("SELECT OldItemID FROM GameItems "
                                                                     "WHERE GameItemsID=?"),
                                                      {j.event})
                                               .toString()});
        QVERIFY(r.err.contains(QStringLiteral("更新该项目的最好成绩成功")));

        r = test::cli({"standings", "--meet", QString::number(j.f.meet), "--age-group", "甲组", "--sex", "male"});
        QCOMPARE(r.code, 0);
        // 一中 holds best (17) and third (4), so its RunTotal is 17 + 4 = 21, with one record break,
        // one first and one third place. 二中 holds only second: 5 points and NO2 1.
        QCOMPARE(lines(r.out),
                 (QStringList{"rank\tName\tRunTotal\tBreaks\tNO1\tNO2\tNO3\tNO4\tNO5\tNO6\tNO7\tNO8",
                              "1\t一中学校\t21\t1\t1\t0\t1\t0\t0\t0\t0\t0",
                              "2\t二中学校\t5\t0\t0\t1\t0\t0\t0\t0\t0\t0"}));

        r = test::cli({"standings", "--meet", QString::number(j.f.meet), "--sex", "female"});
        QCOMPARE(r.code, 0);
        // Only the header line appears: the female standings list no unit.
        QCOMPARE(lines(r.out).size(), 1);
    }

    void combinedEvent()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        // The combined event is scored in (分数), the unit its total is kept in.
        const int event = f.event({.item = QStringLiteral("男子两项全能"),
                                   .recordUnit = QStringLiteral("(分数)"), .combined = true});
        int order = 0;
        // Two components are inserted straight into the table, with OrderIndex 1 then 2 through
        // ++order. Their keys come from Ids::allocate with 'G'.
        for (const auto& [item, unitName, key] :
             {std::tuple{"男子100米", "秒.毫秒", 1}, std::tuple{"男子铅球", "米", 10}})
            db->exec(QStringLiteral("INSERT INTO GameAlmightinessItems(GameAlmightinessItemsID, GameItemsID, "
                                    "PlayItem, RecordUnit, MaskString, DefaultValue, Kind, PlayItemKey, "
                                    "OrderIndex) VALUES(?,?,?,?,'!90.00;1;_','00.00','径赛',?,?)"),
                     {Ids::allocate(*db, QLatin1Char('G')), event, QString::fromUtf8(item),
                      QString::fromUtf8(unitName), key, ++order});
        const int entry = f.entry(event, unit);
        const QString id = QString::number(event);

        test::CliRun r = test::cli({"combined", "generate", "--event", id});
        QCOMPARE(r.code, 0);
        // The output is the header plus one line.
        QCOMPARE(lines(r.out).size(), 2);
        // Component marks as officials type them, each in its component's form.
        for (const auto& [component, mark] : {std::pair{"男子100米", "10.5"}, std::pair{"男子铅球", "1500"}}) {
            r = test::cli({"results", "set", "--event", id, "--entry", QString::number(entry), "--component",
                           QString::fromUtf8(component), "--mark", QString::fromLatin1(mark)});
            QCOMPARE(r.code, 0);
        }
        // r holds the output of the loop's last set, the 男子铅球 one, so the listing shows that
        // component's row. 1500 typed for the !90.00 mask is stored as 15.00, just as 10.5 becomes
        // 10.50 below.
        QCOMPARE(lines(r.out), (QStringList{"GameUnitAlmightinessID\tUnitName\tPlayItem\tRecord\tAbandon\tFault",
                                            QStringLiteral("%1\t运动员%2\t男子铅球\t15.00\t0\t0")
                                                .arg(db->scalar(QStringLiteral("SELECT GameUnitAlmightinessID FROM "
                                                                               "GameUnitAlmightiness WHERE PlayItem='男子铅球'"))
                                                         .toInt())
                                                .arg(entry)}));
        // A status the components do not know, and a component the event lacks.
        QCOMPARE(test::cli({"results", "set", "--event", id, "--entry", QString::number(entry), "--component",
                            "男子铅球", "--trial"})
                     .code,
                 2);
        // An unknown component is a refusal with code 1, whereas the --trial status above is a
        // usage error with code 2.
        r = test::cli({"results", "set", "--event", id, "--entry", QString::number(entry), "--component", "男子跳远",
                       "--mark", "7.00"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("没有分项“男子跳远”的成绩")), qPrintable(r.err));

        r = test::cli({"combined", "rank", "--event", id, "--component", "男子100米"});
        QCOMPARE(r.code, 0);
        QCOMPARE(lines(r.out).value(0),
                 QStringLiteral("GameUnitAlmightinessID\tUnitName\tPlayItem\tRecord\tStortNO"));
        // The single entry ranks first in 男子100米, with 10.50.
        QVERIFY(lines(r.out).value(1).endsWith(QStringLiteral("\t男子100米\t10.50\t1")));

        r = test::cli({"combined", "score", "--event", id});
        QCOMPARE(r.code, 0);
        // score turns each component mark into points: 10.50 gives 975 and 15.00 gives 790.
        QVERIFY(lines(r.out).value(1).endsWith(QStringLiteral("\t男子100米\t10.50\t975")));
        QVERIFY(lines(r.out).value(2).endsWith(QStringLiteral("\t男子铅球\t15.00\t790")));

        r = test::cli({"combined", "total", "--event", id});
        QCOMPARE(r.code, 0);
        // The total is the sum of the component scores, 975 + 790 = 1765.00, listed after the
        // entry key and the unit name.
        QCOMPARE(lines(r.out).value(1), QStringLiteral("%1\t%2\t1765.00").arg(entry).arg(
                                            f.text(QStringLiteral("SELECT UnitName FROM GameUnit WHERE GameUnitID=?"),
                                                   {entry})));
    }

    void refusalsAndUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // EVENT is a placeholder swapped for the generated event key in the test. The fixture's
        // default event is not combined, so total is refused.
        QTest::newRow("total on an ordinary event") << QStringList{"combined", "total", "--event", "EVENT"} << 1
                                                    << QStringLiteral("当前项目不是全能项目，不能合计分数！");
        QTest::newRow("unknown event") << QStringList{"rank", "--event", "99999"} << 1
                                       << QStringLiteral("比赛项目 99999 不存在。");
        // The fixture sets no points table, so award is refused.
        QTest::newRow("no points table") << QStringList{"award", "--event", "EVENT"} << 1
                                         << QStringLiteral("该项目还没有设置好派分");
        // Rows with code 2 are usage errors and rows with code 1 are refusals. The message only
        // has to appear somewhere in stderr.
        QTest::newRow("missing event") << QStringList{"rank"} << 2 << QStringLiteral("--event");
        QTest::newRow("event and meet") << QStringList{"award", "--event", "EVENT", "--meet", "1"} << 2
                                        << QStringLiteral("用法");
        QTest::newRow("unknown meet") << QStringList{"rank", "--meet", "999"} << 1 << QStringLiteral("999");
        // "boys" is used where the standings test passes male or female.
        QTest::newRow("bad sex") << QStringList{"standings", "--meet", "1", "--sex", "boys"} << 2
                                 << QStringLiteral("--sex");
        QTest::newRow("combined without verb") << QStringList{"combined", "--event", "EVENT"} << 2
                                               << QStringLiteral("用法");
        QTest::newRow("combined bad verb") << QStringList{"combined", "sum", "--event", "EVENT"} << 2
                                           << QStringLiteral("用法");
        QTest::newRow("rank without component") << QStringList{"combined", "rank", "--event", "EVENT"} << 2
                                                << QStringLiteral("--component");
        QTest::newRow("component on generate")
            << QStringList{"combined", "generate", "--event", "EVENT", "--component", "x"} << 2
            << QStringLiteral("--component");
        QTest::newRow("records of an unknown meet") << QStringList{"records", "update", "--meet", "999"} << 1
                                                    << QStringLiteral("编号为 999 的运动会不存在。");
        // One million lanes is far above the 20 allowed.
        QTest::newRow("more lanes than a track has")
            << QStringList{"draw", "--event", "EVENT", "--method", "random", "--lanes", "1000000"} << 1
            << QStringLiteral("赛道数目不能超过20");
        QTest::newRow("records without verb") << QStringList{"records", "--meet", "1"} << 2
                                              << QStringLiteral("用法");
    }
    void refusalsAndUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int event = f.event();
        const int entry = f.entry(event, f.unit(QStringLiteral("一中")), {.record = QStringLiteral("06.00")});
        // Keys are generated at run time, so the literal EVENT in each data row is replaced by the
        // real key before the command runs.
        args.replaceInStrings(QStringLiteral("EVENT"), QString::number(event));

        const test::CliRun r = test::cli(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Every case, whether refused or misused, must leave the entry's mark at 06.00.
        QCOMPARE(f.mark(entry), QStringLiteral("06.00"));
    }
};

VELMORA_DB_TEST_MAIN(TestResultCommands)
#include "tst_result_commands.moc"
