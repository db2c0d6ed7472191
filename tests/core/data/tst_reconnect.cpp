// A server restarted or stopped under an open connection: the next command
// connects again by itself, a transaction cut by the restart leaves nothing,
// and a server that stays away is reported plainly. A server that accepts
// connections but never answers is given up on, and the probe a window
// reads tells which servers answer without the window waiting.
#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/ServerProbe.h"
#include "support/OwnPgServer.h"
#include "support/Refusal.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

using namespace velmora;

class TestReconnect : public QObject {
    Q_OBJECT

    std::unique_ptr<test::OwnPgServer> server;
    std::unique_ptr<Db> db;

    int rows() { return db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(); }

    // The title of the error the command failed with; empty when it ran.
    static QString failureTitle(const std::function<void()>& command)
    {
        try {
            command();
        } catch (const Error& e) {
            return e.caption();
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        server = std::make_unique<test::OwnPgServer>();
        if (!server->available())
            QSKIP(qPrintable(server->whyUnavailable()));
        db = std::make_unique<Db>(server->target());
        db->exec(QStringLiteral("CREATE TABLE t (x integer)"));
    }

    void init() { db->exec(QStringLiteral("DELETE FROM t")); }

    void nextCommandAfterARestartRuns()
    {
        server->restart();
        QElapsedTimer back;
        back.start();
        QCOMPARE(rows(), 0);
        qInfo("back %lld ms after the restart", static_cast<long long>(back.elapsed()));
        QVERIFY(!db->connectionLost());

        server->restart();
        Transaction tx(*db);
        db->exec(QStringLiteral("INSERT INTO t VALUES (?)"), {1});
        tx.commit();
        QCOMPARE(rows(), 1);
    }

    void transactionCutByARestartLeavesNothing()
    {
        {
            Transaction tx(*db);
            db->exec(QStringLiteral("INSERT INTO t VALUES (?)"), {1});
            server->restart();
            QCOMPARE(failureTitle([&] { db->exec(QStringLiteral("INSERT INTO t VALUES (?)"), {2}); }),
                     QStringLiteral("数据库服务器连接中断"));
            QVERIFY(db->connectionLost());
            // A retry from outside (the main window's watch) waits for the
            // transaction to end.
            QVERIFY(!db->tryReconnect());
            QCOMPARE(failureTitle([&] { db->exec(QStringLiteral("INSERT INTO t VALUES (?)"), {3}); }),
                     QStringLiteral("数据库服务器连接中断"));
            // Caught and carried on: the commit must not pretend.
            QCOMPARE(failureTitle([&] { tx.commit(); }), QStringLiteral("数据库服务器连接中断"));
        }
        QCOMPARE(rows(), 0);
        Transaction again(*db);
        db->exec(QStringLiteral("INSERT INTO t VALUES (?)"), {1});
        db->exec(QStringLiteral("INSERT INTO t VALUES (?)"), {2});
        again.commit();
        QCOMPARE(rows(), 2);
    }

    void serverAwayIsToldPlainlyUntilItIsBack()
    {
        server->stop();
        const QString refusal = test::refusalOf([&] { rows(); });
        QVERIFY2(refusal.startsWith(QStringLiteral("无法连接数据库服务器")), qPrintable(refusal));
        QVERIFY(db->connectionLost());
        server->start();
        QCOMPARE(rows(), 0);
    }

    // The kernel completes the connection to a listener whose program never
    // reads it: what a hung server looks like from a workstation.
    void hungServerIsGivenUpAndToldPlainly()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        ConnectionTarget target = server->target();
        target.host = QStringLiteral("127.0.0.1");
        target.port = silent.serverPort();
        const QString refusal = test::refusalOf([&] { Db hung(target); });
        QVERIFY2(refusal.contains(QStringLiteral("连接服务器超时")), qPrintable(refusal));

        ServerProbe probe(target);
        QTRY_COMPARE_WITH_TIMEOUT(probe.state(), ServerProbe::State::NotAnswering, 10000);
    }

    // A statement already sent to a server that then hangs: the window's
    // bound ends the wait, and the next read after the server is back runs.
    void readFromAServerThatHangsIsBounded()
    {
        QCOMPARE(rows(), 0);
        db->boundReads(std::chrono::milliseconds(1500));
        server->freeze();
        const QString refusal = test::refusalOf([&] { rows(); });
        server->thaw();
        QVERIFY2(refusal.contains(QStringLiteral("没有回应")), qPrintable(refusal));
        QVERIFY(db->connectionLost());
        QCOMPARE(rows(), 0);
        db->boundReads(std::chrono::milliseconds(0));
    }

    void probeFollowsTheServer()
    {
        ServerProbe probe(server->target());
        QTRY_COMPARE_WITH_TIMEOUT(probe.state(), ServerProbe::State::Answering, 10000);
        server->stop();
        QTRY_COMPARE_WITH_TIMEOUT(probe.state(), ServerProbe::State::NotAnswering, 10000);
        server->start();
        QTRY_COMPARE_WITH_TIMEOUT(probe.state(), ServerProbe::State::Answering, 10000);
        // The stop cut this test's connection too; a read makes it again.
        QCOMPARE(rows(), 0);
    }

    // Whether a write reached the server before its connection broke is
    // unknown, so it is reported, never sent again by itself.
    void writeCutByARestartIsNotRepeated()
    {
        server->restart();
        const QString refusal = test::refusalOf([&] { db->exec(QStringLiteral("INSERT INTO t VALUES (?)"), {9}); });
        QVERIFY2(refusal.contains(QStringLiteral("是否已经保存无法确定")), qPrintable(refusal));
        QCOMPARE(rows(), 0);
    }
};

QTEST_GUILESS_MAIN(TestReconnect)
#include "tst_reconnect.moc"
