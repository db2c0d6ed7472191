// velmora-cli results set, import and list, events set and entries members:
// what they store, what they list, and the refusals that change nothing.
#include "core/results/ResultsFixture.h"
#include "support/CliRun.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Splits command output into lines and drops empty pieces, so the trailing newline adds no element
// to compare.
QStringList lines(const QString& out)
{
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A 100 m of unit 一中 with runners numbered 101 and 102, a 4×100 m relay
// of the unit, and an athlete 301 of unit 二中.
struct Meet {
    // Members are built in declaration order with db first, so f and build both work on the same
    // database; the units and sprint must exist before entry() runs, because it reads them.
    explicit Meet(Db& db) : db(db), f(db), build(db)
    {
        unit = f.unit(QStringLiteral("一中"));
        rival = f.unit(QStringLiteral("二中"));
        // The sprint uses the mask "!90.00;1;_" and smaller marks are better; the tests below
        // expect "1012" to list as 10.12 and 9.85 to list as " 9.85", padded to the mask's width.
        sprint = f.event({.kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                          .recordUnit = QStringLiteral("秒.毫秒"), .largerIsBetter = false,
                          .mask = QStringLiteral("!90.00;1;_"), .defaultValue = QStringLiteral("99.99")});
        // Each runner gets heat "1" and the lane given here, which become the first two listed
        // columns, e.g. "1\t2\t102" for lane 2.
        first = entry(sprint, athlete(unit, QStringLiteral("101")), QStringLiteral("1"));
        second = entry(sprint, athlete(unit, QStringLiteral("102")), QStringLiteral("2"));
        relay = f.event({.kind = QStringLiteral("径赛"), .item = QStringLiteral("4×100米"),
                         .recordUnit = QStringLiteral("分:秒.毫秒"), .largerIsBetter = false, .team = true,
                         .mask = QStringLiteral("!90:00.00;1;_")});
        // The team entry has player -1 and takes the unit's name, so a listed relay line shows
        // "一中" both as name and as unit.
        team = build.entry({.meet = f.meet, .event = relay, .unit = unit, .player = -1,
                            .name = QStringLiteral("一中")});
        // The rival's athlete gets no entry; it is used only as a member from another unit.
        stranger = athlete(rival, QStringLiteral("301"));
    }
    // Creates an athlete of the meet named "选手" followed by the number, e.g. 选手101 for "101", and
    // returns its id.
    int athlete(int ofUnit, const QString& number)
    {
        return build.athlete({.meet = f.meet, .number = number, .unit = ofUnit, .name = QStringLiteral("选手") + number});
    }
    // Enters a player under the unit field, whatever unit the player belongs to, and copies the
    // player's stored Name into the entry; the heat is always "1".
    int entry(int event, int player, const QString& lane)
    {
        return build.entry({.meet = f.meet, .event = event, .unit = unit, .player = player,
                            .name = db.scalar(QStringLiteral("SELECT Name FROM Player WHERE PlayerID=?"), {player})
                                        .toString(),
                            .runGroup = QStringLiteral("1"), .runWay = lane});
    }
    // What the results commands may change, for every entry.
    QString results()
    {
        QStringList all;
        // Each row is read in id order and each column flattened into one "|"-joined string, so
        // two snapshots are equal only if no result field changed and no entry was added or
        // removed.
        for (const Row& r : db.query(QStringLiteral("SELECT GameUnitID, Record, Abandon, Fault, MidOut, IsTest "
                                                    "FROM GameUnit ORDER BY GameUnitID")))
            for (int i = 0; i < r.count(); ++i)
                all << r.value(i).toString();
        return all.join(u'|');
    }

    Db& db;
    // Provides f.meet, the meet id that every builder call uses.
    test::ResultsFixture f;
    test::MeetBuilder build;
    // Ids of the units, events and entries made in the constructor.
    int unit = 0, rival = 0, sprint = 0, first = 0, second = 0, relay = 0, team = 0, stranger = 0;
};

// The first line printed by results set, list and import: nine tab-separated columns, which every
// expected line below follows.
const QString kHeader = QStringLiteral("heat\tlane\tnumber\tname\tunit\tmark\tflags\tplace\tpoints");

// Always writes marks.csv in dir, so a second call replaces the first file; returns the path to
// pass to --file.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath(QStringLiteral("marks.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

} // namespace

class TestResultsEntryCli : public QObject {
    Q_OBJECT
private slots:
    void setThenList()
    {
        auto db = test::freshDb();
        Meet m(*db);
        const QString event = QString::number(m.sprint);

        // Setting by number prints the header and only that entry's line: heat 1, lane 2, the
        // padded mark " 9.85", empty flags and place, and 0 points.
        test::CliRun r = test::cli({"results", "set", "--event", event, "--number", "102", "--mark", "9.85"});
        QCOMPARE(r.code, 0);
        QCOMPARE(lines(r.out), (QStringList{kHeader, "1\t2\t102\t选手102\t一中\t 9.85\t\t\t0"}));
        // --entry picks the entry by id instead of by number; the digits "1012" are laid into the
        // mask, read back as 10.12, and flagged 测试.
        r = test::cli({"results", "set", "--event", event, "--entry", QString::number(m.first), "--mark", "1012",
                       "--trial"});
        QCOMPARE(r.code, 0);
        // list prints every entry of the event, and both stored marks now show.
        r = test::cli({"results", "list", "--event", event});
        QCOMPARE(lines(r.out), (QStringList{kHeader, "1\t2\t102\t选手102\t一中\t 9.85\t\t\t0",
                                            "1\t1\t101\t选手101\t一中\t10.12\t测试\t\t0"}));

        // A status replaces the one before; an empty mark takes the mark away.
        QCOMPARE(test::cli({"results", "set", "--event", event, "--number", "101", "--foul"}).code, 0);
        // Clearing 102's mark empties its mark column; 101 keeps 10.12 and only its flag changes
        // from 测试 to 犯规.
        QCOMPARE(test::cli({"results", "set", "--event", event, "--number", "102", "--mark", ""}).code, 0);
        r = test::cli({"results", "list", "--event", event});
        QCOMPARE(lines(r.out), (QStringList{kHeader, "1\t2\t102\t选手102\t一中\t\t\t\t0",
                                            "1\t1\t101\t选手101\t一中\t10.12\t犯规\t\t0"}));
        // A team by its unit's number, under the minutes mask.
        const QString unitNumber =
            db->scalar(QStringLiteral("SELECT SchoolNO FROM School WHERE SchoolID=?"), {m.unit}).toString();
        // The relay is found by the unit number from School.SchoolNO, and "48.3" under "!90:00.00"
        // lists as " 0:48.30".
        r = test::cli({"results", "set", "--event", QString::number(m.relay), "--number", unitNumber, "--mark",
                       "48.3"});
        QCOMPARE(r.code, 0);
        // Only the last line is checked, with name and unit both 一中 ahead of the mark.
        QVERIFY(lines(r.out).last().contains(QStringLiteral("\t一中\t一中\t 0:48.30\t")));
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("args"); // after "results set --event <the sprint>"
        QTest::addColumn<QString>("message");
        // Each message is matched as a substring of stderr, so a row may give only the start of a
        // text, as the team row does.
        QTest::newRow("unknown number") << QStringList{"--number", "999", "--mark", "9.85"}
                                        << "本项目没有编号为“999”的参赛者。";
        QTest::newRow("unknown entry") << QStringList{"--entry", "999999", "--mark", "9.85"}
                                       << "报名记录 999999 不存在。";
        QTest::newRow("entry of another event") << QStringList{"--entry", "TEAM", "--mark", "9.85"}
                                                << "“一中”（报名记录";
        // A minutes mark does not fit the seconds mask, and "98" below has too few digits for it;
        // both messages name the athlete and repeat the input.
        QTest::newRow("mark not fitting") << QStringList{"--number", "101", "--mark", "1:05.3"}
                                          << "“选手101”的成绩“1:05.3”不符合本项目的成绩格式（秒.毫秒）";
        QTest::newRow("mark incomplete") << QStringList{"--number", "101", "--mark", "98"}
                                         << "“选手101”的成绩“98”不符合本项目的成绩格式（秒.毫秒）";
        // The body enters a second athlete numbered 101 and turns "SHARED" into "101", so the
        // number matches two entries of the sprint.
        QTest::newRow("shared number") << QStringList{"--number", "SHARED", "--mark", "9.85"}
                                       << "编号“101”在本项目中对应多个参赛者";
    }

    void refusalsChangeNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        auto db = test::freshDb();
        Meet m(*db);
        // In every row args[1] is the value of the first option, --number or --entry.
        if (args[1] == QLatin1String("SHARED")) {
            // The second 101 belongs to the rival unit and runs in lane 3 of the same sprint.
            m.entry(m.sprint, m.athlete(m.rival, QStringLiteral("101")), QStringLiteral("3"));
            args[1] = QStringLiteral("101");
        }
        // The relay entry's id is known only now, so "TEAM" in a row is replaced with it here;
        // that entry belongs to the relay, not the sprint.
        args.replaceInStrings(QStringLiteral("TEAM"), QString::number(m.team));
        // The snapshot is taken after any extra entry, so the comparison covers only the refused
        // command.
        const QString before = m.results();
        const test::CliRun r =
            test::cli(QStringList{"results", "set", "--event", QString::number(m.sprint)} + args);
        // Exit code 1 is a refusal on the data, unlike the 2 for wrong usage in wrongUsage.
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(m.results(), before);
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        // The first three rows are wrong usage: two ways to pick the entry, two statuses at once,
        // and neither a mark nor a status.
        QTest::newRow("entry and number") << QStringList{"--entry", "1", "--number", "101", "--mark", "9.85"};
        QTest::newRow("two statuses") << QStringList{"--number", "101", "--foul", "--trial"};
        QTest::newRow("nothing to set") << QStringList{"--number", "101"};
        // This row brings its own --event, so the body adds none and the option is not given
        // twice.
        QTest::newRow("unknown event") << QStringList{"--event", "999999", "--number", "101", "--mark", "9.85"};
    }

    void wrongUsage()
    {
        QFETCH(QStringList, args);
        auto db = test::freshDb();
        Meet m(*db);
        // Adds the sprint's --event unless the row already has one.
        const QStringList eventArgs = args.contains(QStringLiteral("--event"))
                                          ? QStringList{}
                                          : QStringList{"--event", QString::number(m.sprint)};
        const test::CliRun r = test::cli(QStringList{"results", "set"} + eventArgs + args);
        // An unknown event is refused (1), the rest is wrong usage (2).
        QCOMPARE(r.code, args.contains(QStringLiteral("999999")) ? 1 : 2);
        // Every case writes a message to stderr.
        QVERIFY(!r.err.isEmpty());
    }

    void importAFile()
    {
        auto db = test::freshDb();
        Meet m(*db);
        QTemporaryDir dir;
        const QString event = QString::number(m.sprint);

        const QString before = m.results();
        QString path = writeFile(dir, "number,mark,flag\n101,10.12,\n999,9.90,\n");
        test::CliRun r = test::cli({"results", "import", "--event", event, "--file", path});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("第3行：本项目没有编号为“999”的参赛者。")), qPrintable(r.err));
        QCOMPARE(m.results(), before);

        // The second file starts with a UTF-8 byte order mark before the header; 101 gets a mark
        // and 102 only a flag.
        path = writeFile(dir, "\xEF\xBB\xBFnumber,mark,flag\n101,10.12,\n102,,\xE5\xBC\x83\xE6\x9D\x83\n");
        r = test::cli({"results", "import", "--event", event, "--file", path});
        // On success, import prints the header and every entry of the event.
        QCOMPARE(r.code, 0);
        QCOMPARE(lines(r.out), (QStringList{kHeader, "1\t1\t101\t选手101\t一中\t10.12\t\t\t0",
                                            "1\t2\t102\t选手102\t一中\t\t弃权\t\t0"}));
    }

    void setAnEvent()
    {
        auto db = test::freshDb();
        Meet m(*db);
        const QString event = QString::number(m.sprint);
        // Reads the six GameItems columns that the options write; the date is rendered as
        // "yyyy-MM-dd HH:mm" so that date and time compare as one value.
        auto columns = [&] {
            const Row r = db->first(QStringLiteral("SELECT IsPayItem, OrderIndex, RunDate, Config, RunWay, IsPlayOver "
                                                   "FROM GameItems WHERE GameItemsID=?"),
                                    {m.sprint});
            return QStringList{r.value(0).toString(), r.value(1).toString(),
                               r.dateTime(QStringLiteral("RunDate")).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                               r.value(3).toString(), r.value(4).toString(), r.value(5).toString()};
        };
        // The expected mapping: --scoring no sets IsPayItem to 0, --order sets OrderIndex, --date
        // and --time set RunDate, --places sets Config, --lanes sets RunWay, and --finished yes
        // sets IsPlayOver to 1.
        test::CliRun r = test::cli({"events", "set", "--event", event, "--scoring", "no", "--order", "3",
                                    "--date", "2026-05-05", "--time", "14:30", "--places", "6", "--lanes", "4",
                                    "--finished", "yes"});
        QCOMPARE(r.code, 0);
        QCOMPARE(columns(), (QStringList{"0", "3", "2026-05-05 14:30", "6", "4", "1"}));
        // --scoring on its own sets IsPayItem back to 1.
        QCOMPARE(test::cli({"events", "set", "--event", event, "--scoring", "yes"}).code, 0);
        QCOMPARE(columns().first(), QStringLiteral("1"));

        const QStringList before = columns();
        // 27 places is refused with code 1, and the valid --order 5 in the same call is not
        // applied either: every column still equals the snapshot.
        r = test::cli({"events", "set", "--event", event, "--places", "27", "--order", "5"});
        QCOMPARE(r.code, 1);
        QCOMPARE(columns(), before);
        // An unknown event is a refusal (1); --date without --time and a scoring word other than
        // yes or no are wrong usage (2).
        QCOMPARE(test::cli({"events", "set", "--event", "999999", "--order", "5"}).code, 1);
        QCOMPARE(test::cli({"events", "set", "--event", event, "--date", "2026-05-05"}).code, 2);
        QCOMPARE(test::cli({"events", "set", "--event", event, "--scoring", "maybe"}).code, 2);
    }

    void teamMembers()
    {
        auto db = test::freshDb();
        Meet m(*db);
        // Two more athletes of the team's own unit.
        const int a = m.athlete(m.unit, QStringLiteral("111"));
        const int b = m.athlete(m.unit, QStringLiteral("112"));
        // Reads the member names in the order of their GameUnitPlayer ids.
        auto members = [&] {
            QStringList names;
            for (const Row& r : db->query(QStringLiteral("SELECT PlayerName FROM GameUnitPlayer WHERE GameUnitID=? "
                                                         "ORDER BY GameUnitPlayerID"),
                                          {m.team}))
                names << r.text(QStringLiteral("PlayerName"));
            return names;
        };
        const QString team = QString::number(m.team);
        // b is given before a, and the members come back as 选手112 then 选手111, so the order given
        // is the order stored.
        test::CliRun r = test::cli({"entries", "members", "--entry", team, "--athletes",
                                    QStringLiteral("%1,%2").arg(b).arg(a)});
        QCOMPARE(r.code, 0);
        // One output line per member.
        QCOMPARE(lines(r.out).size(), 2);
        QCOMPARE(members(), (QStringList{"选手112", "选手111"}));

        // Another unit's athlete, an athlete twice, an individual entry: refused, nothing changes.
        for (const QStringList& args :
             {QStringList{"--entry", team, "--athletes", QStringLiteral("%1,%2").arg(a).arg(m.stranger)},
              QStringList{"--entry", team, "--athletes", QStringLiteral("%1,%1").arg(a)},
              QStringList{"--entry", QString::number(m.first), "--athletes", QString::number(a)}}) {
            // Each refused call exits 1 with a message and leaves both members in place, in the
            // same order.
            r = test::cli(QStringList{"entries", "members"} + args);
            QCOMPARE(r.code, 1);
            QVERIFY(!r.err.isEmpty());
            QCOMPARE(members(), (QStringList{"选手112", "选手111"}));
        }
    }
};

VELMORA_DB_TEST_MAIN(TestResultsEntryCli)
#include "tst_results_entry_cli.moc"
