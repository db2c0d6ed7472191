// The default points table: points per place, the record bonus, doubling
// for team and combined events, and replacing an event's table.
#include "support/TestDb.h"
#include "core/setup/tst_meet_events_fixture.h"

#include "core/Error.h"
#include "core/setup/MeetEventsCreate.h"
#include "core/setup/PointsTable.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QList<double> pointsOf(const std::vector<PlacePoints>& rows)
{
    QList<double> points;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (rows[size_t(i)].place != i)
            return {-1}; // places must run 0, 1, 2, ...
        points << rows[size_t(i)].points;
    }
    return points;
}

// Points by place of an event as stored, place 0 first.
QList<double> storedPoints(Db& db, int event)
{
    QList<double> points;
    for (const Row& r : db.query(QStringLiteral("SELECT StortNO, Pay FROM Pay WHERE GameItemID=? "
                                                "ORDER BY StortNO"),
                                 {event}))
        points << r.toDouble(QStringLiteral("Pay"));
    return points;
}

} // namespace

class TestPoints : public QObject {
    Q_OBJECT
private slots:
    void defaultTable_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<int>("bonus");
        QTest::addColumn<QList<double>>("points");
        QTest::newRow("8 places") << 8 << 1 << 10 << QList<double>{10, 9, 7, 6, 5, 4, 3, 2, 1};
        QTest::newRow("8 places doubled, bonus not")
            << 8 << 2 << 10 << QList<double>{10, 18, 14, 12, 10, 8, 6, 4, 2};
        QTest::newRow("6 places") << 6 << 1 << 10 << QList<double>{10, 7, 5, 4, 3, 2, 1};
        QTest::newRow("6 places doubled") << 6 << 2 << 10 << QList<double>{10, 14, 10, 8, 6, 4, 2};
        QTest::newRow("1 place") << 1 << 1 << 10 << QList<double>{10, 2};
        QTest::newRow("0 places: record row only") << 0 << 2 << 15 << QList<double>{15};
        QTest::newRow("negative: no rows") << -1 << 1 << 10 << QList<double>{};
    }
    void defaultTable()
    {
        QFETCH(int, places);
        QFETCH(int, multiplier);
        QFETCH(int, bonus);
        QFETCH(QList<double>, points);
        QCOMPARE(pointsOf(defaultPointsTable(places, multiplier, bonus)), points);
    }

    void multiplier()
    {
        QCOMPARE(pointsMultiplier(false, false), 1);
        QCOMPARE(pointsMultiplier(true, false), 2);
        QCOMPARE(pointsMultiplier(false, true), 2);
        QCOMPARE(pointsMultiplier(true, true), 2);
    }

    void writingReplacesTheTable_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("rows");
        QTest::newRow("8") << 8 << 9;
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("negative") << -3 << 0;
    }
    void writingReplacesTheTable()
    {
        QFETCH(int, places);
        QFETCH(int, rows);
        auto db = freshDb();
        db->exec(QStringLiteral("INSERT INTO Pay VALUES(100,7,1,99)"));
        db->exec(QStringLiteral("INSERT INTO Pay VALUES(101,8,1,50)"));
        Ids::setNext(*db, QLatin1Char('H'), 200);
        const QList<int> keys = writeDefaultPointsTable(*db, 7, places, 1, 10);
        QCOMPARE(keys.size(), rows);
        if (rows > 0)
            QCOMPARE(keys.first(), 200);
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM Pay WHERE GameItemID=7")), rows);
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM Pay WHERE PayID=100")), 0);
        QCOMPARE(storedPoints(*db, 8), QList<double>{50}); // another event's table untouched
    }

    // "默认录取设置": the event's own flags decide the doubling.
    void resetFollowsTheEvent_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<bool>("combined");
        QTest::addColumn<QString>("breakGet");
        QTest::addColumn<QList<double>>("points");
        QTest::newRow("team, 6 places") << true << false << QStringLiteral("10")
                                        << QList<double>{10, 14, 10, 8, 6, 4, 2};
        QTest::newRow("combined, bonus 15") << false << true << QStringLiteral("15")
                                            << QList<double>{15, 14, 10, 8, 6, 4, 2};
        QTest::newRow("single") << false << false << QStringLiteral(" 10 ")
                                << QList<double>{10, 7, 5, 4, 3, 2, 1};
    }
    void resetFollowsTheEvent()
    {
        QFETCH(bool, team);
        QFETCH(bool, combined);
        QFETCH(QString, breakGet);
        QFETCH(QList<double>, points);
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        const int dic = addDictionaryEvent(*db, {QStringLiteral("4x100米"), QStringLiteral("秒.毫秒"),
                                                 team, combined});
        SessionContext session = meetSession(1);
        const int event = createEventsFromDictionary(*db, session, {dic},
                                                     {QStringLiteral("8"), QStringLiteral("6"),
                                                      QDate(2024, 5, 1)})
                              .first();
        session.DefaultBreakGet = breakGet;
        resetEventPointsTable(*db, session, event, 6);
        QCOMPARE(storedPoints(*db, event), points);
        // Without a count the event's own places (8) are used.
        resetEventPointsTable(*db, session, event);
        QCOMPARE(storedPoints(*db, event).size(), 9);
    }

    void unreadableSettingLeavesTheTable()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        const int dic = addDictionaryEvent(*db, {QStringLiteral("100米")});
        SessionContext session = meetSession(1);
        const int event = createEventsFromDictionary(*db, session, {dic},
                                                     {QStringLiteral("3"), QStringLiteral("6"),
                                                      QDate(2024, 5, 1)})
                              .first();
        session.DefaultBreakGet = QStringLiteral("十");
        QVERIFY_THROWS_EXCEPTION(Error, resetEventPointsTable(*db, session, event, 8));
        QCOMPARE(storedPoints(*db, event), (QList<double>{10, 4, 2, 1}));
        QVERIFY_THROWS_EXCEPTION(Error, resetEventPointsTable(*db, meetSession(1), 999, 8));
    }

    void typedPointsAreNumbers()
    {
        QCOMPARE(typedPoints(QStringLiteral(" 9.5 ")), 9.5);
        QCOMPARE(typedPoints(QStringLiteral("12")), 12.0);
        QVERIFY_THROWS_EXCEPTION(Error, typedPoints(QStringLiteral("")));
        QVERIFY_THROWS_EXCEPTION(Error, typedPoints(QStringLiteral("9分")));
    }

    void recordPointsFromTheSession()
    {
        SessionContext s;
        QCOMPARE(recordPoints(s), 10);
        s.DefaultBreakGet = QStringLiteral("12");
        QCOMPARE(recordPoints(s), 12);
        s.DefaultBreakGet = QStringLiteral("1.5");
        QVERIFY_THROWS_EXCEPTION(Error, recordPoints(s));
    }
};

VELMORA_DB_TEST_MAIN(TestPoints)
#include "tst_points.moc"
