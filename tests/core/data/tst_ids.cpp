// Key counters: allocation, resynchronisation, direct setting, and several
// processes allocating from one database at once.
#include "core/Error.h"
#include "core/data/Ids.h"
#include "support/MeetBuilder.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QSet>
#include <QtTest>

using namespace velmora;

namespace {

// Reads a counter without advancing it, taking only the first character of mark so callers can
// write "I" instead of a QLatin1Char.
int next(Db& db, const char* mark)
{
    return Ids::peekNext(db, QLatin1Char(*mark));
}

} // namespace

class TestIds : public QObject {
    Q_OBJECT
private slots:
    void allocateHandsOutAndAdvances()
    {
        auto db = test::freshDb();
        // After setting the counter to 57, allocate hands out 57 and leaves 58; the lower-case 'i'
        // then draws 58 from the same counter.
        Ids::setNext(*db, QLatin1Char('I'), 57);
        QCOMPARE(Ids::allocate(*db, QLatin1Char('I')), 57);
        QCOMPARE(next(*db, "I"), 58);
        QCOMPARE(Ids::allocate(*db, QLatin1Char('i')), 58);
        // A Distance of 5 makes B step by 5: allocations give 1 and then 6, and a block of 3
        // starts at 11 and takes 11, 16 and 21, leaving the counter at 26.
        db->exec(QStringLiteral("UPDATE SysParameter SET Distance=5 WHERE Mark='B'"));
        QCOMPARE(Ids::allocate(*db, QLatin1Char('B')), 1);
        QCOMPARE(Ids::allocate(*db, QLatin1Char('B')), 6);
        QCOMPARE(Ids::allocateBlock(*db, QLatin1Char('B'), 3), 11);
        QCOMPARE(next(*db, "B"), 26);
    }

    void badMarksAreRefusedAndChangeNothing()
    {
        auto db = test::freshDb();
        // A mark with no counter row and a quote character are both refused with an Error.
        QVERIFY_THROWS_EXCEPTION(Error, Ids::allocate(*db, QLatin1Char('Z')));
        QVERIFY_THROWS_EXCEPTION(Error, Ids::allocate(*db, QLatin1Char('\'')));
        // With D's row removed, the refusal's message must name D.
        db->exec(QStringLiteral("DELETE FROM SysParameter WHERE Mark='D'"));
        try {
            Ids::allocate(*db, QLatin1Char('D'));
            QFAIL("a missing counter must not yield a key");
        } catch (const Error& e) {
            QVERIFY(e.message().contains(QLatin1Char('D')));
        }
        // The count of rows and the sum of TheNumber are checked after D's row is gone, so none of
        // the refusals above created or advanced a counter.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM SysParameter")).toInt(), 11);
        QCOMPARE(db->scalar(QStringLiteral("SELECT sum(TheNumber) FROM SysParameter")).toInt(), 11);
    }

    // Counters move up to the largest key, never back: a deleted row's key
    // is not handed out again.
    void resynchroniseOnlyMovesCountersOn()
    {
        auto db = test::freshDb();
        // Meets 3, 7 and 12 make 12 the largest key, so resynchronising moves B from 5 to 13; L,
        // already at 50, and A, with nothing to follow, stay where they were.
        for (int id : {3, 7, 12})
            test::MeetBuilder(*db).meet({.id = id});
        Ids::setNext(*db, QLatin1Char('B'), 5);
        Ids::setNext(*db, QLatin1Char('L'), 50);
        Ids::resynchronise(*db);
        QCOMPARE(next(*db, "B"), 13);
        QCOMPARE(next(*db, "L"), 50);
        QCOMPARE(next(*db, "A"), 1);
        // Deleting meet 12 and resynchronising again does not pull B back, so the next key is
        // still 13.
        db->exec(QStringLiteral("DELETE FROM Game WHERE GameID=12"));
        Ids::resynchronise(*db);
        QCOMPARE(Ids::allocate(*db, QLatin1Char('B')), 13);
    }

    void exhaustedCounterIsRefusedNotWrapped()
    {
        auto db = test::freshDb();
        // 2147483646 is handed out, which leaves the counter at 2147483647; the next allocate is
        // refused with a message containing 已用尽 rather than wrapping, and the counter stays at
        // 2147483647.
        Ids::setNext(*db, QLatin1Char('I'), 2147483646);
        QCOMPARE(Ids::allocate(*db, QLatin1Char('I')), 2147483646);
        try {
            Ids::allocate(*db, QLatin1Char('I'));
            QFAIL("a counter past the largest key must not yield one");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("已用尽")), qPrintable(e.message()));
        }
        QCOMPARE(next(*db, "I"), 2147483647);
        // A block of 2147483647 keys starting at 1 would pass the largest key, so it is refused
        // and B stays at 1.
        QVERIFY_THROWS_EXCEPTION(Error, Ids::allocateBlock(*db, QLatin1Char('B'), 2147483647));
        QCOMPARE(next(*db, "B"), 1);
    }

    void concurrentProcessesNeverShareAKey()
    {
        auto db = test::freshDb();
        // Closes this process's own connection before the two child processes start, so only they
        // use the database while they allocate.
        db.reset();
        const QString cli = QStringLiteral(VELMORA_CLI_PATH);
        // Each process allocates 1000 keys from counter F and prints them, one key per line.
        const QStringList args = {QStringLiteral("--db"), test::currentDbArgument(),
                                  QStringLiteral("alloc"), QStringLiteral("F"),
                                  QStringLiteral("--count"), QStringLiteral("1000")};
        QProcess a, b;
        a.start(cli, args);
        b.start(cli, args);
        // Each process is given up to 120000 ms to finish.
        QVERIFY(a.waitForFinished(120000));
        QVERIFY(b.waitForFinished(120000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        QSet<QString> keys;
        // Keys from both outputs go into one set, so a key handed to both processes would collapse
        // and leave fewer than 2000.
        for (QProcess* p : {&a, &b})
            for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
                if (!line.isEmpty())
                    keys.insert(QString::fromLatin1(line));
        QCOMPARE(keys.size(), 2000);
        // Together the keys must cover exactly 1 to 2000, so none is skipped, and a fresh
        // connection must then see F at 2001.
        for (int k = 1; k <= 2000; ++k)
            QVERIFY(keys.contains(QString::number(k)));
        Db check(test::currentSpec());
        QCOMPARE(next(check, "F"), 2001);
    }
};

VELMORA_DB_TEST_MAIN(TestIds)
#include "tst_ids.moc"
