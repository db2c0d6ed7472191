// velmora-cli session commands: they call the window's rules, print keys and
// times, and refuse without changing anything.
#include "core/scheduling/tst_session_fixture.h"
#include "support/CliRun.h"

#include <QProcess>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Reads the single value of a query as an int, e.g. a COUNT(*).
int count(Db& db, const QString& sql)
{
    return db.scalar(sql).toInt();
}

// A meet with a 4-heat "100米", a 3-heat "400米" and a field event.
std::unique_ptr<Db> meetDb()
{
    // Meet 1 holds events 10, 11 and 12, whose ids the session commands below name directly.
    auto db = freshDb();
    MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
    addEvent(*db, 10, 1, QStringLiteral("径赛"), QStringLiteral("100米"), heats(4));
    addEvent(*db, 11, 1, QStringLiteral("径赛"), QStringLiteral("400米"), heats(3));
    addEvent(*db, 12, 1, QStringLiteral("田赛"), QStringLiteral("铅球"), heats(2));
    Ids::resynchronise(*db);
    return db;
}

} // namespace

class TestSessionCli : public QObject {
    Q_OBJECT
private slots:
    void addAppendRemoveDelete()
    {
        auto db = meetDb();
        test::CliRun r = test::cli(
            {"session", "add", "--meet", "1", "--name", "第一场", "--start", "2024-05-01 09:00"});
        QCOMPARE(r.code, 0);
        // session add prints only the new session's id.
        const QString scene = r.out.trimmed();
        QCOMPARE(db->scalar(QStringLiteral("SELECT SceneName FROM Scene WHERE SceneID=?"),
                            {scene.toInt()})
                     .toString(),
                 QStringLiteral("第一场"));

        r = test::cli({"session", "append", "--session", scene, "--event", "10"});
        QCOMPARE(r.code, 0);
        // append prints the start and end of the event it lays; the 4-heat 100米 takes 09:00 to
        // 09:12.
        QCOMPARE(r.out, QStringLiteral("09:00\t09:12\n"));
        r = test::cli({"session", "append", "--session", scene, "--event", "11"});
        // The next event starts where the last one ended.
        QCOMPARE(r.out, QStringLiteral("09:12\t09:24\n"));
        r = test::cli({"session", "append", "--session", scene, "--event", "12", "--minutes", "9"});
        // The field event gets 09:24 as both its start and its end, even with --minutes 9.
        QCOMPARE(r.out, QStringLiteral("09:24\t09:24\n"));

        // Scheduled once only.
        r = test::cli({"session", "append", "--session", scene, "--event", "10"});
        QCOMPARE(r.code, 1);
        QVERIFY(!r.err.isEmpty());
        // The refused append adds no row, and three scheduled events remain.
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems")), 3);

        // remove takes a comma-separated list of event ids.
        r = test::cli({"session", "remove", "--session", scene, "--event", "10,12"});
        QCOMPARE(r.code, 0);
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems")), 1);
        // Laid after the last event left: the 400米 ends at 09:24.
        r = test::cli({"session", "append", "--session", scene, "--event", "10", "--minutes", "5"});
        // With --minutes 5 the four heats take 20 minutes, from 09:24 to 09:44.
        QCOMPARE(r.out, QStringLiteral("09:24\t09:44\n"));

        // Deleting asks; without --yes nothing happens.
        r = test::cli({"session", "delete", "--session", scene});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("确定要删除这一场所有信息吗？")));
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM Scene")), 1);
        // With --yes the session goes, and its scheduled events go with it.
        r = test::cli({"session", "delete", "--session", scene, "--yes"});
        QCOMPARE(r.code, 0);
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM Scene")), 0);
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems")), 0);
    }

    // Arguments separated by "|".
    void refusalsAndUsage_data()
    {
        QTest::addColumn<QString>("args");
        // 1 for a refusal on the data, 2 for wrong usage.
        QTest::addColumn<int>("code");
        const QString add = QStringLiteral("session|add|--meet|");
        QTest::newRow("unknown name") << add + "1|--name|第一场'|--start|2024-05-01 09:00" << 1;
        QTest::newRow("unknown meet") << add + "9|--name|第一场|--start|2024-05-01 09:00" << 1;
        // A start without a date is wrong usage.
        QTest::newRow("bad start") << add + "1|--name|第一场|--start|09:00" << 2;
        QTest::newRow("no name") << add + "1|--start|2024-05-01 09:00" << 2;
        QTest::newRow("unknown session") << "session|append|--session|99|--event|10" << 1;
        QTest::newRow("unknown event") << "session|append|--session|1|--event|99" << 1;
        QTest::newRow("zero minutes") << "session|append|--session|1|--event|10|--minutes|0" << 2;
        // append takes exactly one event, unlike remove.
        QTest::newRow("two events") << "session|append|--session|1|--event|10,11" << 2;
        QTest::newRow("bad event list") << "session|remove|--session|1|--event|10,x" << 2;
        // --minutes belongs to append; remove rejects it.
        QTest::newRow("foreign option") << "session|remove|--session|1|--event|10|--minutes|3" << 2;
        QTest::newRow("no verb") << "session" << 2;
        QTest::newRow("unknown verb") << "session|list" << 2;
    }
    void refusalsAndUsage()
    {
        QFETCH(QString, args);
        QFETCH(int, code);
        auto db = meetDb();
        // Session 1 exists at 09:00 with no events, so the rows that name session 1 reach the
        // checks on event and minutes.
        db->exec(
            QStringLiteral("INSERT INTO Scene(SceneID, SceneName, GameID, RunTime, OrderIndex) "
                           "VALUES(1, '第一场', 1, ?, 0)"),
            {at(9, 0)});
        Ids::resynchronise(*db);
        // Splitting on "|" keeps the space in "2024-05-01 09:00" inside one argument.
        const test::CliRun r = test::cli(args.split(QLatin1Char('|')));
        QCOMPARE(r.code, code);
        QVERIFY(!r.err.isEmpty());
        // Whatever the failure, the one session stays and nothing is scheduled.
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM Scene")), 1);
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM SceneItems")), 0);
    }
};

VELMORA_DB_TEST_MAIN(TestSessionCli)
#include "tst_session_cli.moc"
