// The meet-setup commands of velmora-cli: keys printed one per line, the
// events listing, refusals that leave the data as it was.
#include "core/setup/tst_meet_events_fixture.h"
#include "support/CliRun.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// A CLI result with its standard output already split into lines; code and err are passed through
// unchanged.
struct Run {
    int code;
    QStringList lines;
    QString err;
};

// Splits at newlines and drops empty pieces, so a trailing newline adds no blank entry. A command
// that prints nothing gives an empty list, which refusalsAndUsage checks for.
Run cliLines(const QStringList& args)
{
    const CliRun r = cli(args);
    return {r.code, r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), r.err};
}

// Collects the first column of each row as text, in the query's own order, for comparing with the
// keys a command printed.
QStringList keys(Db& db, const QString& sql)
{
    QStringList k;
    for (const Row& r : db.query(sql))
        k << r.value(0).toString();
    return k;
}

} // namespace

class TestMeetEventsCli : public QObject {
    Q_OBJECT
private slots:
    // Adds two dictionary events in one call. The printed lines must equal every GameItems key in
    // ascending order, so exactly one key is printed per new event and nothing else. --lanes 8
    // lands in RunWay of the first event. The second event, made from the dictionary entry with
    // the extra arguments, gets 14 as the Pay value of place 1.
    void eventsAddPrintsTheNewEvents()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        const int a = addDictionaryEvent(*db, {QStringLiteral("100米")});
        const int b = addDictionaryEvent(*db, {QStringLiteral("4x100米"), QStringLiteral("秒.毫秒"), true});
        const Run r = cliLines({"events", "add", "--meet", "1", "--dict", QStringLiteral("%1,%2").arg(a).arg(b),
                           "--places", "6", "--lanes", "8", "--date", "2024-05-01"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines, keys(*db, QStringLiteral("SELECT GameItemsID FROM GameItems ORDER BY GameItemsID")));
        QCOMPARE(r.lines.size(), 2);
        QCOMPARE(count(*db, QStringLiteral("SELECT RunWay FROM GameItems WHERE GameItemsID=?"),
                       {r.lines[0].toInt()}),
                 8);
        QCOMPARE(count(*db, QStringLiteral("SELECT Pay FROM Pay WHERE GameItemID=? AND StortNO=1"),
                       {r.lines[1].toInt()}),
                 14);
    }

    // With no --places or --lanes, Config comes from the DefaultConfig setting (set to 5 here) and
    // RunWay is 6. Pay gets 6 rows, one for each place from 0 to 5.
    void eventsAddTakesTheDefaults()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        const int a = addDictionaryEvent(*db, {QStringLiteral("100米")});
        db->exec(QStringLiteral("UPDATE SystemSetting SET TheValue='5' WHERE TheKey='DefaultConfig'"));
        const Run r = cliLines({"events", "add", "--meet", "1", "--dict", QString::number(a)});
        QCOMPARE(r.code, 0);
        QCOMPARE(count(*db, QStringLiteral("SELECT Config FROM GameItems")), 5);
        QCOMPARE(count(*db, QStringLiteral("SELECT RunWay FROM GameItems")), 6);
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM Pay")), 6);
    }

    // Event 40 of meet 1 is inserted directly with Config 3 and one Pay row, then copied into meet
    // 2. The copy takes the --date day but keeps the source's 15:10 time of day. Its Pay rows come
    // along too.
    void eventsCopyAndPointsDefault()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("去年运动会")});
        MeetBuilder(*db).meet({.id = 2, .name = QStringLiteral("今年运动会")});
        db->exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,PlayItem,RunDate,Config,IsTeam) "
                                "VALUES(40,1,'跳高',?,3,1)"),
                 {QDateTime(QDate(2023, 4, 2), QTime(15, 10))});
        db->exec(QStringLiteral("INSERT INTO Pay VALUES(400,40,1,5)"));
        // Runs after the rows inserted with the fixed keys 40 and 400, and before any command adds
        // rows.
        Ids::resynchronise(*db);
        Run r = cliLines({"events", "copy", "--meet", "2", "--from-event", "40", "--date", "2024-06-01"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines.size(), 1);
        const int copied = r.lines[0].toInt();
        QCOMPARE(db->first(QStringLiteral("SELECT RunDate FROM GameItems WHERE GameItemsID=?"), {copied})
                     .dateTime(QStringLiteral("RunDate")),
                 QDateTime(QDate(2024, 6, 1), QTime(15, 10)));
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM Pay WHERE GameItemID=?"), {copied}), 1);

        // points default rebuilds the copy's table from its Config of 3, giving places 0 to 3 and
        // so 4 rows. The new PayIDs are printed in StortNO order.
        r = cliLines({"points", "default", "--event", QString::number(copied)});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines, keys(*db, QStringLiteral("SELECT PayID FROM Pay WHERE GameItemID=%1 ORDER BY StortNO")
                                        .arg(copied)));
        QCOMPARE(r.lines.size(), 4); // places 0..3 from the event's Config
        // Places outside the ranking list are refused and keep the table.
        for (const char* places : {"-1", "27", "1000000"}) {
            r = cliLines({"points", "default", "--event", QString::number(copied), "--places", places});
            QCOMPARE(r.code, 1);
            QVERIFY2(r.err.contains(QStringLiteral("录取名额必须在0到26之间")), qPrintable(r.err));
            QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM Pay WHERE GameItemID=?"), {copied}), 4);
        }
    }

    // Events 7 and 8 belong to meet 1 and event 9 to meet 2. The listing is tab-separated with a
    // header line. It is sorted by OrderIndex rather than by key, so 8 (OrderIndex 1) comes before
    // 7 (OrderIndex 2). RunDate is printed as date, space, then seconds-precision time.
    void eventsListPrintsTheMeetsEventsInDisplayOrder()
    {
        auto db = freshDb();
        test::MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        test::MeetBuilder(*db).meet({.id = 2, .name = QStringLiteral("秋季运动会")});
        const QString insert = QStringLiteral(
            "INSERT INTO GameItems(GameItemsID,GameID,OrderIndex,RunDate,Kind,AgeGroup,Sex,PlayItem,IsTeam,"
            "IsAlmightiness,RecordUnit,RunWay,Config) VALUES(?,?,?,?,?,'初中组',?,?,?,?,?,?,?)");
        db->exec(insert, {7, 1, 2, QDateTime(QDate(2024, 5, 1), QTime(9, 30)), QStringLiteral("田赛"),
                          QStringLiteral("女子"), QStringLiteral("跳高"), 0, 0, QStringLiteral("米"), 1, 8});
        db->exec(insert, {8, 1, 1, QDateTime(QDate(2024, 5, 2), QTime(15, 0)), QStringLiteral("径赛"),
                          QStringLiteral("男子"), QStringLiteral("4x100米"), 1, 0, QStringLiteral("秒.毫秒"), 8, 6});
        db->exec(insert, {9, 2, 0, QDateTime(QDate(2024, 5, 3), QTime(8, 0)), QStringLiteral("田赛"),
                          QStringLiteral("男子"), QStringLiteral("十项全能"), 0, 1, QStringLiteral("(分数)"), 1, 8});
        const Run r = cliLines({"events", "list", "--meet", "1"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines, (QStringList{
                              "GameItemsID\tOrderIndex\tRunDate\tKind\tAgeGroup\tSex\tPlayItem\tIsTeam\t"
                              "IsAlmightiness\tRecordUnit\tRunWay\tConfig",
                              "8\t1\t2024-05-02 15:00:00\t径赛\t初中组\t男子\t4x100米\t1\t0\t秒.毫秒\t8\t6",
                              "7\t2\t2024-05-01 09:30:00\t田赛\t初中组\t女子\t跳高\t0\t0\t米\t1\t8"}));
        // Only the meet's own events; a meet without any lists the header alone.
        QCOMPARE(cliLines({"events", "list", "--meet", "2"}).lines.size(), 2);
        // Meet 3 has no events, so its listing is the header line alone.
        test::MeetBuilder(*db).meet({.id = 3, .name = QStringLiteral("冬季运动会")});
        QCOMPARE(cliLines({"events", "list", "--meet", "3"}).lines.size(), 1);
    }

    // Joining units prints only the units that joined on this call. The second call names a and b,
    // but a is already in, so only b is printed. GameSchool ends with two rows, not three.
    void unitsJoinPrintsTheUnitsThatJoined()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        const int a = addUnit(*db, QStringLiteral("一中"));
        const int b = addUnit(*db, QStringLiteral("二中"));
        Run r = cliLines({"units", "join", "--meet", "1", "--unit", QString::number(a)});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines, QStringList{QString::number(a)});
        r = cliLines({"units", "join", "--meet", "1", "--unit", QStringLiteral("%1,%2").arg(a).arg(b)});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines, QStringList{QString::number(b)});
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM GameSchool")), 2);
    }

    // Exit code 1 marks a well-formed request the data refuses: out-of-range places or lanes, or
    // unknown keys. Exit code 2 marks a usage error: a missing verb or --meet, an unknown verb, a
    // malformed key list or date, or an option that belongs to another verb.
    void refusalsAndUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::newRow("places not a number")
            << QStringList{"events", "add", "--meet", "1", "--dict", "1", "--places", "八"} << 1;
        QTest::newRow("negative places")
            << QStringList{"events", "add", "--meet", "1", "--dict", "1", "--places", "-5"} << 1;
        QTest::newRow("places beyond the ranking list")
            << QStringList{"events", "add", "--meet", "1", "--dict", "1", "--places", "27"} << 1;
        QTest::newRow("no lanes") << QStringList{"events", "add", "--meet", "1", "--dict", "1", "--lanes", "0"} << 1;
        QTest::newRow("more lanes than a track has")
            << QStringList{"events", "add", "--meet", "1", "--dict", "1", "--lanes", "21"} << 1;
        QTest::newRow("unknown meet") << QStringList{"events", "add", "--meet", "9", "--dict", "1"} << 1;
        // Key 1 exists but 77 does not. The whole command is refused, and refusalsAndUsage checks
        // that no event was added even for 1.
        QTest::newRow("unknown dictionary event")
            << QStringList{"events", "add", "--meet", "1", "--dict", "1,77"} << 1;
        QTest::newRow("unknown source event")
            << QStringList{"events", "copy", "--meet", "1", "--from-event", "77"} << 1;
        QTest::newRow("unknown event for points") << QStringList{"points", "default", "--event", "77"} << 1;
        QTest::newRow("unknown unit") << QStringList{"units", "join", "--meet", "1", "--unit", "77"} << 1;
        QTest::newRow("events of an unknown meet") << QStringList{"events", "list", "--meet", "9"} << 1;
        QTest::newRow("no verb") << QStringList{"events", "--meet", "1"} << 2;
        QTest::newRow("unknown verb") << QStringList{"units", "leave", "--meet", "1", "--unit", "1"} << 2;
        QTest::newRow("no meet") << QStringList{"events", "add", "--dict", "1"} << 2;
        QTest::newRow("bad key list") << QStringList{"events", "add", "--meet", "1", "--dict", "1,x"} << 2;
        QTest::newRow("bad date")
            << QStringList{"events", "add", "--meet", "1", "--dict", "1", "--date", "2024-13-01"} << 2;
        QTest::newRow("option of the other verb")
            << QStringList{"events", "copy", "--meet", "1", "--from-event", "1", "--dict", "1"} << 2;
        QTest::newRow("list with an option of another verb")
            << QStringList{"events", "list", "--meet", "1", "--places", "6"} << 2;
    }
    // Every row starts from the same fixture of one meet, one dictionary event and one unit. Each
    // refusal must write to stderr and print nothing on stdout. GameItems, Pay and GameSchool must
    // all still be empty, so no refusal leaves partial rows.
    void refusalsAndUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        addDictionaryEvent(*db, {QStringLiteral("100米")});
        addUnit(*db, QStringLiteral("一中"));
        const Run r = cliLines(args);
        QCOMPARE(r.code, code);
        QVERIFY(!r.err.isEmpty());
        QVERIFY(r.lines.isEmpty());
        for (const char* t : {"GameItems", "Pay", "GameSchool"})
            QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM ") + QLatin1String(t)), 0);
    }
};

VELMORA_DB_TEST_MAIN(TestMeetEventsCli)
#include "tst_meet_events_cli.moc"
