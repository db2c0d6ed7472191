// The default points table: points per place, the record bonus, doubling
// for team and combined events, and replacing an event's table; saving one
// points row.
#include "core/Error.h"
#include "core/setup/MeetEventsCreate.h"
#include "core/setup/PointsTable.h"
#include "core/setup/tst_meet_events_fixture.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Places are checked before the points are copied out: rows must number 0, 1, 2, … in order. Any
// gap or reordering returns {-1}, which no expected list equals, so such a table fails the
// comparison. An empty input gives an empty list.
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
    // StortNO is selected only so the rows can be sorted by place.
    QList<double> points;
    for (const Row& r : db.query(QStringLiteral("SELECT StortNO, Pay FROM Pay WHERE GameItemID=? "
                                                "ORDER BY StortNO"),
                                 {event}))
        points << r.toDouble(QStringLiteral("Pay"));
    return points;
}

// Every points row as "event:place:points", by key.
QStringList pointsRows(Db& db)
{
    QStringList rows;
    // Ordering by PayID follows key allocation. A double such as 9.5 prints as "9.5" and 12 prints
    // as "12".
    for (const Row& r : db.query(QStringLiteral("SELECT * FROM Pay ORDER BY PayID")))
        rows << QStringLiteral("%1:%2:%3")
                    .arg(r.toInt(QStringLiteral("GameItemID")))
                    .arg(r.toInt(QStringLiteral("StortNO")))
                    .arg(r.toDouble(QStringLiteral("Pay")));
    return rows;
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
        // Place 0 holds the record bonus and places 1 to 8 hold 9, 7, 6, 5, 4, 3, 2, 1.
        QTest::newRow("8 places") << 8 << 1 << 10 << QList<double>{10, 9, 7, 6, 5, 4, 3, 2, 1};
        // The multiplier doubles the place points but not the bonus: 10 stays 10, 9 becomes 18 and
        // 7 becomes 14.
        QTest::newRow("8 places doubled, bonus not")
            << 8 << 2 << 10 << QList<double>{10, 18, 14, 12, 10, 8, 6, 4, 2};
        // Six places use their own series, 7, 5, 4, 3, 2, 1, rather than the first six values of
        // the eight-place table.
        QTest::newRow("6 places") << 6 << 1 << 10 << QList<double>{10, 7, 5, 4, 3, 2, 1};
        QTest::newRow("6 places doubled") << 6 << 2 << 10 << QList<double>{10, 14, 10, 8, 6, 4, 2};
        // A single place scores 2.
        QTest::newRow("1 place") << 1 << 1 << 10 << QList<double>{10, 2};
        // With zero places only the record row remains, and the multiplier does not touch it.
        QTest::newRow("0 places: record row only") << 0 << 2 << 15 << QList<double>{15};
        // A negative count returns no rows at all here; the writer below throws for such counts.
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
        // Either flag doubles the points, and both flags together still give 2, not 4.
        QCOMPARE(pointsMultiplier(false, false), 1);
        QCOMPARE(pointsMultiplier(true, false), 2);
        QCOMPARE(pointsMultiplier(false, true), 2);
        QCOMPARE(pointsMultiplier(true, true), 2);
    }

    void writingReplacesTheTable_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("rows");
        // The number of rows written is the number of places plus one, for the record row.
        QTest::newRow("8") << 8 << 9;
        QTest::newRow("0: the record bonus alone") << 0 << 1;
        QTest::newRow("26") << 26 << 27;
    }
    void writingReplacesTheTable()
    {
        QFETCH(int, places);
        QFETCH(int, rows);
        auto db = freshDb();
        // Event 7's existing row should disappear, and event 8's row should not be touched.
        db->exec(QStringLiteral("INSERT INTO Pay VALUES(100,7,1,99)"));
        db->exec(QStringLiteral("INSERT INTO Pay VALUES(101,8,1,50)"));
        // With the next 'H' key set to 200, the first written row should get key 200.
        Ids::setNext(*db, QLatin1Char('H'), 200);
        // The arguments are event, places, multiplier and bonus.
        const QList<int> keys = writeDefaultPointsTable(*db, 7, places, 1, 10);
        QCOMPARE(keys.size(), rows);
        if (rows > 0)
            QCOMPARE(keys.first(), 200);
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM Pay WHERE GameItemID=7")), rows);
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM Pay WHERE PayID=100")), 0);
        QCOMPARE(storedPoints(*db, 8), QList<double>{50}); // another event's table untouched
    }

    // Places the ranking list cannot reach are refused; the table stays.
    void impossiblePlacesKeepTheTable()
    {
        auto db = freshDb();
        db->exec(QStringLiteral("INSERT INTO Pay VALUES(100,7,1,99)"));
        // Each attempt leaves the old single row in place. 27 is one past the 26 places accepted
        // above.
        for (const int places : {-3, 27, 1000000}) {
            QVERIFY_THROWS_EXCEPTION(Error, writeDefaultPointsTable(*db, 7, places, 1, 10));
            QCOMPARE(storedPoints(*db, 7), QList<double>{99});
        }
    }

    // "默认录取设置": the event's own flags decide the doubling.
    void resetFollowsTheEvent_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<bool>("combined");
        QTest::addColumn<int>("breakGet");
        QTest::addColumn<QList<double>>("points");
        // A team event with 6 places gets bonus 10, then the doubled six-place series 14, 10, 8,
        // 6, 4, 2.
        QTest::newRow("team, 6 places") << true << false << 10
                                        << QList<double>{10, 14, 10, 8, 6, 4, 2};
        // The bonus comes from the session's DefaultBreakGet, 15 here, and is never doubled.
        QTest::newRow("combined, bonus 15") << false << true << 15
                                            << QList<double>{15, 14, 10, 8, 6, 4, 2};
        QTest::newRow("single") << false << false << 10 << QList<double>{10, 7, 5, 4, 3, 2, 1};
    }
    void resetFollowsTheEvent()
    {
        QFETCH(bool, team);
        QFETCH(bool, combined);
        QFETCH(int, breakGet);
        QFETCH(QList<double>, points);
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        const int dic = addDictionaryEvent(*db, {QStringLiteral("4x100米"), QStringLiteral("秒.毫秒"),
                                                 team, combined});
        SessionContext session = meetSession(1);
        // The event is created with 8 places; that value is used later when no count is passed.
        const int event = createEventsFromDictionary(*db, session, {dic},
                                                     {QStringLiteral("8"), QStringLiteral("6"),
                                                      QDate(2024, 5, 1)})
                              .first();
        // The session is changed only after creation, so the creation table used the old setting
        // and only the reset uses breakGet.
        session.DefaultBreakGet = breakGet;
        resetEventPointsTable(*db, session, event, 6);
        QCOMPARE(storedPoints(*db, event), points);
        // Without a count the event's own places (8) are used.
        resetEventPointsTable(*db, session, event);
        // With no count passed, the reset uses the event's 8 places: nine rows.
        QCOMPARE(storedPoints(*db, event).size(), 9);
    }

    void unreadableSettingLeavesTheTable()
    {
        auto db = freshDb();
        MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        const int dic = addDictionaryEvent(*db, {QStringLiteral("100米")});
        SessionContext session = meetSession(1);
        // Three places give the creation table 10, 4, 2, 1.
        const int event = createEventsFromDictionary(*db, session, {dic},
                                                     {QStringLiteral("3"), QStringLiteral("6"),
                                                      QDate(2024, 5, 1)})
                              .first();
        session.DefaultBreakGet = std::nullopt; // stored "十"
        // The refused reset must leave the creation table unchanged.
        QVERIFY_THROWS_EXCEPTION(Error, resetEventPointsTable(*db, session, event, 8));
        QCOMPARE(storedPoints(*db, event), (QList<double>{10, 4, 2, 1}));
        // Event 999 does not exist, so the reset throws even with a readable setting.
        QVERIFY_THROWS_EXCEPTION(Error, resetEventPointsTable(*db, meetSession(1), 999, 8));
    }

    void typedPointsAreNumbers()
    {
        // Surrounding spaces are ignored; empty text or a unit suffix is refused.
        QCOMPARE(typedPoints(QStringLiteral(" 9.5 ")), 9.5);
        QCOMPARE(typedPoints(QStringLiteral("12")), 12.0);
        QVERIFY_THROWS_EXCEPTION(Error, typedPoints(QStringLiteral("")));
        QVERIFY_THROWS_EXCEPTION(Error, typedPoints(QStringLiteral("9分")));
    }

    void savedRowsBelongToTheirEvent()
    {
        auto db = freshDb();
        db->exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,PlayItem) VALUES(7,1,'100米')"));
        Ids::setNext(*db, QLatin1Char('H'), 200);
        // Id 0 inserts a new row and returns the next 'H' key, 200; the fields are id, event,
        // place and points text.
        QCOMPARE(savePointsRow(*db, {0, 7, 1, QStringLiteral(" 9.5 ")}), 200);
        QCOMPARE(pointsRows(*db), QStringList{"7:1:9.5"});
        // A nonzero id updates that row in place and returns the same key, moving it to place 2
        // with 12 points.
        QCOMPARE(savePointsRow(*db, {200, 7, 2, QStringLiteral("12")}), 200);
        // Nothing prevents a second row of the same place.
        QCOMPARE(savePointsRow(*db, {0, 7, 2, QStringLiteral("3")}), 201);
        QCOMPARE(pointsRows(*db), (QStringList{"7:2:12", "7:2:3"}));
    }

    // Each row triggers one refusal and gives the exact message the user sees.
    void refusedRowWritesNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("message");
        // The blank check runs after trimming, so a single space counts as missing.
        QTest::newRow("blank points") << 0 << 7 << " " << "标有红色星号的项目必填，谢谢合作！";
        QTest::newRow("not a number") << 100 << 7 << "9分" << "得分“9分”不是有效的数字。";
        QTest::newRow("event gone") << 0 << 99 << "9" << "比赛项目 99 不存在。";
        QTest::newRow("row gone") << 77 << 7 << "9" << "该记录已不存在，可能已被其他用户删除，请刷新。";
    }
    void refusedRowWritesNothing()
    {
        QFETCH(int, id);
        QFETCH(int, event);
        QFETCH(QString, points);
        QFETCH(QString, message);
        auto db = freshDb();
        db->exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,PlayItem) VALUES(7,1,'100米')"));
        db->exec(QStringLiteral("INSERT INTO Pay VALUES(100,7,1,9)"));
        // The points key counter is resynchronised after the hand-written row, then read, so the
        // refusal must leave it where it was.
        Ids::resynchronise(*db);
        const int nextKey = Ids::peekNext(*db, QLatin1Char('H'));
        // refusalOf runs the call and returns the message of the Error it throws.
        QCOMPARE(refusalOf([&] { savePointsRow(*db, {id, event, 3, points}); }), message);
        QCOMPARE(pointsRows(*db), QStringList{"7:1:9"});
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('H')), nextKey);
    }

    void recordPointsFromTheSession()
    {
        SessionContext s;
        // A default-constructed session gives 10 and a set value gives that value; an explicit
        // nullopt is refused.
        QCOMPARE(recordPoints(s), 10);
        s.DefaultBreakGet = 12;
        QCOMPARE(recordPoints(s), 12);
        s.DefaultBreakGet = std::nullopt; // stored "1.5"
        QVERIFY_THROWS_EXCEPTION(Error, recordPoints(s));
    }
};

VELMORA_DB_TEST_MAIN(TestPoints)
#include "tst_points.moc"
