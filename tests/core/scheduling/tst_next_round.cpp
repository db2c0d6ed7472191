// The next round: name rule, qualifiers with ties, a place that is not a
// number, team members and points, combined components, the seeded draw,
// the pieces committed before each pause, one transaction without pauses,
// and the command line.
#include "core/Error.h"
#include "core/scheduling/NextRound.h"
#include "core/session/SessionContext.h"
#include "support/CliRun.h"
#include "support/MeetBuilder.h"
#include "support/Refusal.h"
#include "support/RefuseWrites.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QtTest>

using namespace velmora;

namespace {

// Key of the heats event that every test builds. Entries, settings and the command line all name
// it, and queries tell the source's rows from the new round's rows by ItemID=kSource against the
// returned eventId.
constexpr int kSource = 900;
// Entry n is stored under key 500 + n with player n, so the team-member rows below can point at
// their team as kFirstEntry + 1 or + 2.
constexpr int kFirstEntry = 500; // above the keys the step hands out here

// Each test makes its own Meet, so each starts from its own freshDb() holding meet 1, unit 1 and a
// session whose current game is that meet. The test itself adds the heats event and its entries.
struct Meet {
    // db must be declared before build: members are initialised in declaration order, and build is
    // constructed from *db.
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};
    SessionContext session;

    Meet()
    {
        session.CurrentGameID = 1;
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
    }
    // Writes the one source event under kSource, already drawn and finished, with order index 7
    // and mask 99.99, which later checks read back. Only team, combined and the combined set's
    // dictionary key vary by test.
    void event(const QString& name, bool team = false, bool combined = false, int oldItemId = 0)
    {
        build.event({.id = kSource,
                     .meet = 1,
                     .kind = QStringLiteral("径赛"),
                     .item = name,
                     .recordUnit = QStringLiteral("秒"),
                     .largerIsBetter = false,
                     .team = team,
                     .combined = combined,
                     .dictionaryId = oldItemId,
                     .drawn = true,
                     .finished = true,
                     .orderIndex = 7,
                     .mask = QStringLiteral("99.99"),
                     .defaultValue = QStringLiteral("00.00")});
    }
    // place: a null QVariant stores NULL.
    void entry(int id, const QVariant& place, const QString& mark)
    {
        // The mark goes into the record and CallRecord starts empty, so a CallRecord found on the
        // new round can only have been carried over from the mark.
        build.entry({.id = kFirstEntry + id,
                     .meet = 1,
                     .event = kSource,
                     .unit = 1,
                     .player = id,
                     .name = QStringLiteral("运动员%1").arg(id),
                     .recordUnit = QStringLiteral("秒"),
                     .callRecord = QStringLiteral(""),
                     .record = mark,
                     .place = place.toString()});
    }
    // Settings for a round named 100米决赛 from kSource at order index 12. With lanes left at 8 the
    // new event's RunWay reads 8, and the default of 8 places gives the nine Pay rows counted in
    // later tests.
    NextRoundSettings settings(int qualifiers, int lanes = 8, int places = 8) const
    {
        NextRoundSettings s;
        s.sourceEventId = kSource;
        s.qualifiers = qualifiers;
        s.name = QStringLiteral("100米决赛");
        s.runDate = QDateTime(QDate(2026, 5, 1), QTime(8, 30));
        s.lanes = lanes;
        s.places = places;
        s.orderIndex = 12;
        return s;
    }
    // Returns the text of the column aliased v from each row, in the query's own order, so a check
    // compares one QStringList. A query with no rows gives an empty list.
    QStringList column(const QString& sql, const QVariantList& params = {})
    {
        QStringList values;
        for (const Row& r : db->query(sql, params))
            values << r.text(QStringLiteral("v"));
        return values;
    }
    // Counts the whole table across all events, so the source event's own rows are included:
    // GameItems is 1 before a round is made and 2 after one.
    int count(const QString& table)
    {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
};

} // namespace

class TestNextRound : public QObject {
    Q_OBJECT
private slots:
    // Every 预赛 is taken out wherever it stands and 决赛 is appended. For example, 预赛400米预赛 loses
    // both to become 400米 and then 400米决赛, while a name without 预赛 only gets the suffix.
    void nameRule_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::newRow("heats") << QStringLiteral("100米预赛") << QStringLiteral("100米决赛");
        QTest::newRow("no heats") << QStringLiteral("跳远") << QStringLiteral("跳远决赛");
        QTest::newRow("twice") << QStringLiteral("预赛400米预赛") << QStringLiteral("400米决赛");
    }
    void nameRule()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QCOMPARE(nextRoundName(source), name);
    }

    // Name, age group and sex come from the source event as the builder wrote it. Lanes come from
    // the session's DefaultRunWay of 6 and places from DefaultConfig of 8, and the order index
    // comes back as the source's 7 in text form.
    void defaultsComeFromSourceAndSettings()
    {
        Meet m;
        m.event(QStringLiteral("100米预赛"));
        m.session.DefaultRunWay = 6;
        m.session.DefaultConfig = 8;
        const NextRoundDefaults d = nextRoundDefaults(*m.db, m.session, kSource);
        QCOMPARE(d.name, QStringLiteral("100米决赛"));
        QCOMPARE(d.ageGroup, QStringLiteral("甲组"));
        QCOMPARE(d.sex, QStringLiteral("男子"));
        QCOMPARE(d.lanes, 6);
        QCOMPARE(d.places, 8);
        QCOMPARE(d.qualifiers, 8);
        QCOMPARE(d.orderIndex, QStringLiteral("7"));
    }

    // Zero qualifiers still makes the event. It keeps the source's mask, takes date, lanes and
    // order index from the settings, gets -1 as group and unit, counts as drawn but not finished,
    // and follows pointsEvent=false in IsPayItem.
    void newEventCopiesSourceAndTypedValues()
    {
        Meet m;
        m.event(QStringLiteral("100米预赛"));
        NextRoundSettings s = m.settings(0);
        s.pointsEvent = false;
        const NextRoundResult r = createNextRound(*m.db, m.session, s);
        const Row e = m.db->first(QStringLiteral("SELECT * FROM GameItems WHERE GameItemsID=?"), {r.eventId});
        QCOMPARE(e.text(QStringLiteral("PlayItem")), QStringLiteral("100米决赛"));
        QCOMPARE(e.toInt(QStringLiteral("GameGroupID")), -1);
        QCOMPARE(e.toInt(QStringLiteral("GameUnitID")), -1);
        QCOMPARE(e.text(QStringLiteral("MaskString")), QStringLiteral("99.99"));
        QCOMPARE(e.dateTime(QStringLiteral("RunDate")), QDateTime(QDate(2026, 5, 1), QTime(8, 30)));
        QCOMPARE(e.toInt(QStringLiteral("RunWay")), 8);
        QCOMPARE(e.toInt(QStringLiteral("OrderIndex")), 12);
        QVERIFY(e.toBool(QStringLiteral("HasOrder")));
        QVERIFY(!e.toBool(QStringLiteral("IsPayItem")));
        QVERIFY(!e.toBool(QStringLiteral("IsPlayOver")));
        QCOMPARE(r.entrants, 0); // no qualifier: no entries, nothing drawn
    }

    // Eight places asked, two tied for 8th: nine go through; a place that
    // is not a number, or none, is no place and does not stop the step.
    void tiesAtLastPlaceQualifyAndOddPlacesAreSkipped()
    {
        Meet m;
        m.event(QStringLiteral("100米预赛"));
        // Entries 1 to 7 take places 1 to 7 with marks 00:12.1 to 00:12.7.
        for (int i = 1; i <= 7; ++i)
            m.entry(i, QString::number(i), QStringLiteral("00:12.%1").arg(i));
        // Entries 8 and 9 tie for 8th, so asking for eight lets both through.
        m.entry(8, QStringLiteral("8"), QStringLiteral("00:12.80"));
        m.entry(9, QStringLiteral("8"), QStringLiteral("00:12.80"));
        // Place 10 stays past the cut even though two entries went through at 8.
        m.entry(10, QStringLiteral("10"), QStringLiteral("00:13.00"));
        m.entry(11, QStringLiteral("犯规"), QStringLiteral(""));
        m.entry(12, QVariant(), QStringLiteral(""));
        // A place with spaces around it is read as 3, so entry 13 qualifies: 7 + 2 tied + 1 gives
        // the 10 entrants.
        m.entry(13, QStringLiteral(" 3 "), QStringLiteral("00:12.35"));
        const NextRoundResult r = createNextRound(*m.db, m.session, m.settings(8));
        QCOMPARE(r.entrants, 10);
        // PlayAgain=1 marks the qualifiers on the source event. Entries 10, 11 and 12 are missing,
        // and 13 sorts last.
        QCOMPARE(m.column(QStringLiteral("SELECT PlayerID AS v FROM GameUnit WHERE ItemID=? AND "
                                         "PlayAgain=1 ORDER BY PlayerID"),
                          {kSource}),
                 (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "13"}));
        // The qualifier's mark is carried into the new round as its CallRecord.
        QCOMPARE(m.column(QStringLiteral("SELECT CallRecord AS v FROM GameUnit WHERE ItemID=? "
                                         "AND UnitName='运动员9'"),
                          {r.eventId}),
                 QStringList{"00:12.80"});
    }

    // Smaller is better: the fastest gets the centre lane (4 of 8) of the
    // highest-numbered heat.
    void fastestGetsCentreOfHighestHeat()
    {
        Meet m;
        m.event(QStringLiteral("100米预赛"));
        for (int i = 1; i <= 12; ++i)
            m.entry(i, QString::number(13 - i), QStringLiteral("00:12.%1").arg(13 - i, 2, 10, QLatin1Char('0')));
        // Twelve qualifiers over 8 lanes make 2 heats.
        const NextRoundResult r = createNextRound(*m.db, m.session, m.settings(12, 8));
        QCOMPARE(r.heats, 2);
        // The fastest is found in the new round by the mark it carried.
        const Row fastest = m.db->first(QStringLiteral("SELECT RunGroup, RunWay FROM GameUnit WHERE "
                                                       "ItemID=? AND CallRecord='00:12.01'"),
                                        {r.eventId});
        QCOMPARE(fastest.text(QStringLiteral("RunGroup")), QStringLiteral("2"));
        QCOMPARE(fastest.text(QStringLiteral("RunWay")), QStringLiteral("4"));
    }

    void teamMembersAndDoubledPoints()
    {
        Meet m;
        // Expected back as the first Pay row, not doubled for the team.
        m.session.DefaultBreakGet = 10;
        m.event(QStringLiteral("4x100米接力预赛"), true);
        m.entry(1, QStringLiteral("1"), QStringLiteral("00:48.00"));
        m.entry(2, QStringLiteral("2"), QStringLiteral("00:49.00"));
        // The second team's members have the lower keys: each still goes with its own team.
        for (int k = 1; k <= 4; ++k)
            m.db->exec(QStringLiteral("INSERT INTO GameUnitPlayer(GameUnitPlayerID,GameUnitID,PlayerID,"
                                      "PlayerName) VALUES(?,?,?,?)"),
                       {900 + k, kFirstEntry + (k > 2 ? 1 : 2), k, QStringLiteral("队员%1").arg(k)});
        // Six qualifiers, 8 lanes, 6 places: Pay gets seven rows.
        const NextRoundResult r = createNextRound(*m.db, m.session, m.settings(6, 8, 6));
        // In StortNO order, the first row is the 10 set above. Places 1 to 6 follow at 7, 5, 4, 3,
        // 2 and 1, doubled for a team to 14, 10, 8, 6, 4 and 2.
        QCOMPARE(m.column(QStringLiteral("SELECT CAST(Pay AS INTEGER) AS v FROM Pay WHERE GameItemID=? "
                                         "ORDER BY StortNO"),
                          {r.eventId}),
                 (QStringList{"10", "14", "10", "8", "6", "4", "2"}));
        // Members are copied to the new entries team by team, whatever their old keys, so both
        // members of 运动员1 come first in the new rows.
        QCOMPARE(m.column(QStringLiteral("SELECT u.UnitName || ':' || p.PlayerName AS v FROM GameUnitPlayer p "
                                         "JOIN GameUnit u ON p.GameUnitID=u.GameUnitID WHERE u.ItemID=? "
                                         "ORDER BY p.GameUnitPlayerID"),
                          {r.eventId}),
                 (QStringList{"运动员1:队员3", "运动员1:队员4", "运动员2:队员1", "运动员2:队员2"}));
    }

    void combinedGetsComponentsAndUndoubledPoints()
    {
        Meet m;
        // Dictionary set 50 holds two components: 100米 with key 3 at order 1, and 跳远 with key 7 at
        // order 2.
        m.db->exec(QStringLiteral("INSERT INTO SetAlmightinessItems(SetAlmightinessItemsID,SetItemsID,PlayItem,"
                                  "RecordUnit,MaskString,DefaultValue,Kind,PlayItemKey,OrderIndex) VALUES"
                                  "(901,50,'100米','秒','99.99','00.00','径赛',3,1),"
                                  "(902,50,'跳远','米','9.99','0.00','田赛',7,2)"));
        // The combined event points at set 50 through its dictionary key.
        m.event(QStringLiteral("五项全能预赛"), false, true, 50);
        int paused = 0;
        NextRoundPauses pauses;
        // The components pause sees both components copied under the new event with their key and
        // order, while Pay is still empty, so the points are written after this pause.
        pauses.components = [&](int id) {
            ++paused;
            QCOMPARE(m.column(QStringLiteral("SELECT PlayItem || ':' || CAST(PlayItemKey AS TEXT) || ':' || "
                                             "CAST(OrderIndex AS TEXT) AS v FROM GameAlmightinessItems "
                                             "WHERE GameItemsID=? ORDER BY OrderIndex"),
                              {id}),
                     (QStringList{"100米:3:1", "跳远:7:2"}));
            QCOMPARE(m.count(QStringLiteral("Pay")), 0);
        };
        // The points pause sees first place worth 9 for 8 places, not doubled the way the team's
        // 14 for 6 places is.
        pauses.points = [&](int id) {
            ++paused;
            QCOMPARE(m.column(QStringLiteral("SELECT CAST(Pay AS INTEGER) AS v FROM Pay WHERE GameItemID=? "
                                             "AND StortNO=1"),
                              {id}),
                     QStringList{"9"});
        };
        // settings(0) needs no entries, so only the event, its components and its points are made.
        createNextRound(*m.db, m.session, m.settings(0), pauses);
        // Both pauses ran, two calls in all.
        QCOMPARE(paused, 2);
    }

    // Each piece is committed before its pause; a failure in a pause keeps
    // what came before and writes nothing after.
    void piecesBeforeAPauseStay()
    {
        Meet m;
        m.event(QStringLiteral("100米预赛"));
        m.entry(1, QStringLiteral("1"), QStringLiteral("00:12.00"));
        NextRoundPauses pauses;
        pauses.points = [](int) { throw Error(QStringLiteral("中断")); };
        QVERIFY_THROWS_EXCEPTION(Error, createNextRound(*m.db, m.session, m.settings(8), pauses));
        // The event and its nine Pay rows were written before the points pause, so they stay. The
        // qualifier's new entry and its PlayAgain flag come after that pause and were never
        // written.
        QCOMPARE(m.count(QStringLiteral("GameItems")), 2);
        QCOMPARE(m.count(QStringLiteral("Pay")), 9);
        QCOMPARE(m.count(QStringLiteral("GameUnit")), 1);
        QCOMPARE(m.db->scalar(QStringLiteral("SELECT PlayAgain FROM GameUnit")).toInt(), 0);
    }

    // Without pauses nothing is committed until the draw is written: a
    // write refused after the new event leaves no event, points or flags.
    void failureWithoutPausesWritesNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("kind");
        // Each row refuses one kind of write on one table. All of these writes happen after the
        // new event is inserted.
        QTest::newRow("points") << "Pay" << "INSERT";
        QTest::newRow("qualifiers") << "GameUnit" << "INSERT";
        QTest::newRow("flags and draw") << "GameUnit" << "UPDATE";
    }
    void failureWithoutPausesWritesNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, kind);
        Meet m;
        m.event(QStringLiteral("100米预赛"));
        m.entry(1, QStringLiteral("1"), QStringLiteral("00:12.00"));
        test::refuseWrites(*m.db, table, kind);
        QVERIFY_THROWS_EXCEPTION(Error, createNextRound(*m.db, m.session, m.settings(8)));
        // All four counts match the state before the call: one event, no points, only the source
        // entry, and no flag set.
        QCOMPARE(m.count(QStringLiteral("GameItems")), 1);
        QCOMPARE(m.count(QStringLiteral("Pay")), 0);
        QCOMPARE(m.count(QStringLiteral("GameUnit")), 1);
        QCOMPARE(m.db->scalar(QStringLiteral("SELECT PlayAgain FROM GameUnit")).toInt(), 0);
    }

    // A command-line run that fails part-way leaves nothing, so running it
    // again makes exactly one next round.
    void commandLineRerunMakesOneEvent()
    {
        Meet m;
        m.event(QStringLiteral("100米预赛"));
        m.entry(1, QStringLiteral("1"), QStringLiteral("00:12.00"));
        // --count 1 lets the single entry through, and --places 8 gives the nine Pay rows counted
        // at the end.
        const QStringList args{QStringLiteral("next-round"), QStringLiteral("--event"),
                               QString::number(kSource), QStringLiteral("--count"), QStringLiteral("1"),
                               QStringLiteral("--name"), QStringLiteral("100米决赛"),
                               QStringLiteral("--date"), QStringLiteral("2026-05-01"),
                               QStringLiteral("--time"), QStringLiteral("08:30"),
                               QStringLiteral("--lanes"), QStringLiteral("8"),
                               QStringLiteral("--places"), QStringLiteral("8"),
                               QStringLiteral("--order"), QStringLiteral("3")};
        test::refuseWrites(*m.db, QStringLiteral("GameUnit"), QStringLiteral("INSERT"));
        // The refused qualifier insert makes the run exit with 1 and takes the already written
        // event away with it.
        QCOMPARE(test::cli(args).code, 1);
        QCOMPARE(m.count(QStringLiteral("GameItems")), 1);
        test::allowWrites(*m.db, QStringLiteral("GameUnit"), QStringLiteral("INSERT"));
        // Allowed again, the same arguments succeed once: two events, and GameUnit holds the
        // source entry plus the qualifier's entry.
        QCOMPARE(test::cli(args).code, 0);
        QCOMPARE(m.count(QStringLiteral("GameItems")), 2);
        QCOMPARE(m.count(QStringLiteral("Pay")), 9);
        QCOMPARE(m.count(QStringLiteral("GameUnit")), 2);
    }

    // What the window's cancel calls: the combined event a failed try left
    // goes with its components and points table; a complete one stays.
    void discardRemovesWhatATryLeft()
    {
        Meet m;
        // Set 50 has one component here, so a run stopped at the points pause leaves exactly one
        // component row.
        m.db->exec(QStringLiteral("INSERT INTO SetAlmightinessItems(SetAlmightinessItemsID,SetItemsID,PlayItem,"
                                  "RecordUnit,MaskString,DefaultValue,Kind,PlayItemKey,OrderIndex) VALUES"
                                  "(901,50,'100米','秒','99.99','00.00','径赛',3,1)"));
        m.event(QStringLiteral("五项全能预赛"), false, true, 50);
        m.entry(1, QStringLiteral("1"), QStringLiteral("00:12.00"));
        int left = 0;
        NextRoundPauses pauses;
        // The hook receives the new event's key. It is kept so the half-made event can be
        // discarded.
        pauses.points = [&](int id) {
            left = id;
            throw Error(QStringLiteral("中断"));
        };
        QVERIFY_THROWS_EXCEPTION(Error, createNextRound(*m.db, m.session, m.settings(8), pauses));
        QCOMPARE(m.count(QStringLiteral("GameAlmightinessItems")), 1);
        // Discard removes the event, its component and its nine Pay rows.
        discardNextRound(*m.db, left);
        QCOMPARE(m.count(QStringLiteral("GameItems")), 1);
        QCOMPARE(m.count(QStringLiteral("GameAlmightinessItems")), 0);
        QCOMPARE(m.count(QStringLiteral("Pay")), 0);

        // Without pauses the run goes to the end. Discard then refuses the complete event, leaving
        // both events and both GameUnit rows.
        const int complete = createNextRound(*m.db, m.session, m.settings(8)).eventId;
        QVERIFY_THROWS_EXCEPTION(Error, discardNextRound(*m.db, complete));
        QCOMPARE(m.count(QStringLiteral("GameItems")), 2);
        QCOMPARE(m.count(QStringLiteral("GameUnit")), 2);
    }

    // Refused alike on both backends, before anything is written.
    void tooLongNameWritesNothing()
    {
        Meet m;
        m.event(QStringLiteral("100米预赛"));
        m.entry(1, QStringLiteral("1"), QStringLiteral("00:12.00"));
        NextRoundSettings s = m.settings(8);
        // 256 characters is one more than the message allows. The refusal's text is checked word
        // for word.
        s.name = QString(256, QChar(u'决'));
        QCOMPARE(test::refusalOf([&] { createNextRound(*m.db, m.session, s); }),
                 QStringLiteral("项目名称最多255个字符。"));
        // Only the source event and its entry remain.
        QCOMPARE(m.count(QStringLiteral("GameItems")), 1);
        QCOMPARE(m.count(QStringLiteral("GameUnit")), 1);
    }

    void badInputWritesNothing_data()
    {
        QTest::addColumn<QString>("lanes");
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("time");
        // Each row breaks one field: lanes not a number, zero lanes, empty places, an order index
        // that is not a number, or an hour past 23.
        QTest::newRow("lanes") << "八" << "8" << "1" << "08:30";
        QTest::newRow("zero lanes") << "0" << "8" << "1" << "08:30";
        QTest::newRow("places") << "8" << "" << "1" << "08:30";
        QTest::newRow("order") << "8" << "8" << "x" << "08:30";
        QTest::newRow("time") << "8" << "8" << "1" << "25:00";
    }
    void badInputWritesNothing()
    {
        QFETCH(QString, lanes);
        QFETCH(QString, places);
        QFETCH(QString, order);
        QFETCH(QString, time);
        NextRoundInput in;
        in.sourceEventId = kSource;
        in.qualifiers = 8;
        in.name = QStringLiteral("100米决赛");
        in.date = QDate(2026, 5, 1);
        in.time = time;
        in.lanes = lanes;
        in.places = places;
        in.orderIndex = order;
        // nextRoundSettings checks the typed text alone, so no database is built.
        QVERIFY_THROWS_EXCEPTION(Error, nextRoundSettings(in));
    }

    void typedInputConverts()
    {
        // Spaces are trimmed from the name, time and places, and a one-digit hour is accepted:
        // 9:05 joins the date as 09:05.
        NextRoundInput in;
        in.sourceEventId = kSource;
        in.qualifiers = 3;
        in.name = QStringLiteral(" 100米决赛 ");
        in.date = QDate(2026, 5, 1);
        in.time = QStringLiteral(" 9:05");
        in.lanes = QStringLiteral("6");
        in.places = QStringLiteral(" 8");
        in.orderIndex = QStringLiteral("3");
        const NextRoundSettings s = nextRoundSettings(in);
        QCOMPARE(s.runDate, QDateTime(QDate(2026, 5, 1), QTime(9, 5)));
        QCOMPARE(s.name, QStringLiteral("100米决赛"));
        QCOMPARE(s.places, 8);
    }

    void unknownSourceOrBadSettingWritesNothing()
    {
        Meet m;
        NextRoundSettings s = m.settings(8);
        // No event has key 12345. It is refused while the database holds no event at all.
        s.sourceEventId = 12345;
        QVERIFY_THROWS_EXCEPTION(Error, createNextRound(*m.db, m.session, s));
        m.event(QStringLiteral("100米预赛"));
        m.session.DefaultBreakGet = std::nullopt; // stored "十"
        // With the source present, the missing break value fails the step, and GameItems is left
        // with only the source event.
        QVERIFY_THROWS_EXCEPTION(Error, createNextRound(*m.db, m.session, m.settings(8)));
        QCOMPARE(m.count(QStringLiteral("GameItems")), 1);
    }

    void commandLine()
    {
        Meet m;
        m.event(QStringLiteral("100米预赛"));
        m.entry(1, QStringLiteral("1"), QStringLiteral("00:12.00"));
        m.entry(2, QStringLiteral("2"), QStringLiteral("00:12.50"));
        QProcess p;
        // Runs the real command-line program on the same database. --not-scoring is checked below
        // as IsPayItem false, and the new event's key comes back on standard output.
        p.start(QStringLiteral(VELMORA_CLI_PATH),
                {QStringLiteral("--db"), test::currentDbArgument(), QStringLiteral("next-round"),
                 QStringLiteral("--event"), QString::number(kSource), QStringLiteral("--count"),
                 QStringLiteral("2"), QStringLiteral("--name"), QStringLiteral("100米决赛"),
                 QStringLiteral("--date"), QStringLiteral("2026-05-01"), QStringLiteral("--time"),
                 QStringLiteral("08:30"), QStringLiteral("--lanes"), QStringLiteral("8"),
                 QStringLiteral("--places"), QStringLiteral("8"), QStringLiteral("--order"),
                 QStringLiteral("3"), QStringLiteral("--not-scoring")});
        // Waits up to 60 seconds for the program to end.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const int id = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
        const Row e = m.db->first(QStringLiteral("SELECT PlayItem, IsPayItem FROM GameItems WHERE "
                                                 "GameItemsID=?"),
                                  {id});
        QCOMPARE(e.text(QStringLiteral("PlayItem")), QStringLiteral("100米决赛"));
        QVERIFY(!e.toBool(QStringLiteral("IsPayItem")));
        // --count 2 lets both entries into the new round.
        QCOMPARE(m.db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnit WHERE ItemID=?"), {id}).toInt(), 2);

        // An hour written as 8点 is refused: exit 1, and still only the two events.
        p.start(QStringLiteral(VELMORA_CLI_PATH),
                {QStringLiteral("--db"), test::currentDbArgument(), QStringLiteral("next-round"),
                 QStringLiteral("--event"), QString::number(kSource), QStringLiteral("--count"),
                 QStringLiteral("2"), QStringLiteral("--name"), QStringLiteral("x"),
                 QStringLiteral("--date"), QStringLiteral("2026-05-01"), QStringLiteral("--time"),
                 QStringLiteral("8点"), QStringLiteral("--lanes"), QStringLiteral("8"),
                 QStringLiteral("--places"), QStringLiteral("8"), QStringLiteral("--order"),
                 QStringLiteral("3")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(m.count(QStringLiteral("GameItems")), 2);
    }
};

VELMORA_DB_TEST_MAIN(TestNextRound)

#include "tst_next_round.moc"
