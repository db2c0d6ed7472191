// velmora-cli conventions on the database commands: exit codes, output, and
// refusals that leave the data as it was.
#include "core/data/Ids.h"
#include "core/database/Migrations.h"
#include "support/CliRun.h"
#include "support/MeetBuilder.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QtTest>

using namespace velmora;
using velmora::test::CliRun;
using velmora::test::runCliRaw;

namespace {

// Prepends --db with the test database argument so the command works on the database the test
// prepared.
QStringList withDb(const QStringList& args)
{
    return QStringList{QStringLiteral("--db"), test::currentDbArgument()} + args;
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void initCreatesThenLeavesAlone()
    {
        // Only the database location is prepared here; the handle is released before the command
        // runs.
        test::freshDb(false).reset();
        CliRun r = runCliRaw(withDb({QStringLiteral("init")}));
        QCOMPARE(r.code, 0);
        {
            Db db(test::currentSpec());
            QCOMPARE(schemaVersion(db), kSchemaVersion);
            test::MeetBuilder(db).meet({.id = 9});
        }
        // A second init still exits 0 and keeps the meet added above, with one row each in Game
        // and UpdateInfo.
        r = runCliRaw(withDb({QStringLiteral("init")}));
        QCOMPARE(r.code, 0);
        Db db(test::currentSpec());
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Game")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM UpdateInfo")).toInt(), 1);
    }

    void allocPrintsOneKeyPerLine()
    {
        test::freshDb().reset();
        CliRun r = runCliRaw(withDb({QStringLiteral("alloc"), QStringLiteral("H"), QStringLiteral("--count"),
                            QStringLiteral("3")}));
        QCOMPARE(r.code, 0);
        // On a fresh database the first three H keys are 1, 2 and 3, one per line with a trailing
        // newline.
        QCOMPARE(r.out, QStringLiteral("1\n2\n3\n"));
    }

    void refusalsAndUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        // Exit code 2 marks usage errors (missing mark, unparsable count, unknown option or
        // command); 1 marks values the command refuses, such as an unknown or quote mark, a count
        // of 0 or 10001, or an unknown account.
        QTest::newRow("unknown mark") << QStringList{"alloc", "Q"} << 1;
        QTest::newRow("quote mark") << QStringList{"alloc", "'"} << 1;
        QTest::newRow("no mark") << QStringList{"alloc"} << 2;
        QTest::newRow("bad count") << QStringList{"alloc", "A", "--count", "x"} << 2;
        QTest::newRow("no keys") << QStringList{"alloc", "A", "--count", "0"} << 1;
        QTest::newRow("too many keys") << QStringList{"alloc", "A", "--count", "10001"} << 1;
        QTest::newRow("unknown option") << QStringList{"alloc", "A", "--bogus", "1"} << 2;
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2;
        QTest::newRow("unknown account") << QStringList{"startup", "--account", "nobody'"} << 1;
    }
    void refusalsAndUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        test::freshDb().reset();
        const CliRun r = runCliRaw(withDb(args));
        QCOMPARE(r.code, code);
        QVERIFY(!r.err.isEmpty());
        Db db(test::currentSpec());
        // Comparing the counter total with the fresh database's shows that no refusal advanced any
        // counter.
        QCOMPARE(db.scalar(QStringLiteral("SELECT sum(TheNumber) FROM SysParameter")).toInt(), 12);
    }

    void startupResynchronisesCounters()
    {
        auto db = test::freshDb();
        // A player row is written directly and counter B is set ahead, then the handle is closed
        // so startup sees both.
        db->exec(QStringLiteral("INSERT INTO Player(PlayerID,Name) VALUES(30,'李四')"));
        Ids::setNext(*db, QLatin1Char('B'), 77);
        db.reset();
        const CliRun r = runCliRaw(withDb({QStringLiteral("startup")}));
        QCOMPARE(r.code, 0);
        Db check(test::currentSpec());
        // Startup moves E to one past the inserted PlayerID: 30 + 1 = 31.
        QCOMPARE(Ids::peekNext(check, QLatin1Char('E')), 31);
        QCOMPARE(Ids::peekNext(check, QLatin1Char('B')), 77); // never moved back
    }

    void missingDatabaseIsAnError()
    {
        if (test::isPostgres())
            QSKIP("SQLite files only");
        // The parent directory does not exist, so the command must fail with exit code 1 and an
        // error message.
        const CliRun r = runCliRaw({QStringLiteral("--db"), QStringLiteral("/nonexistent/dir/x.db"),
                           QStringLiteral("alloc"), QStringLiteral("A")});
        QCOMPARE(r.code, 1);
        QVERIFY(!r.err.isEmpty());
    }

    void versionNeedsNoDatabase()
    {
        // No --db is given; the version output must still name the schema version the build
        // expects.
        const CliRun r = runCliRaw({QStringLiteral("version")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains(QStringLiteral("schema %1").arg(kSchemaVersion)));
    }
};

VELMORA_DB_TEST_MAIN(TestCli)
#include "tst_cli.moc"
