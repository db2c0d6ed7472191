// Whatever removes entries or events takes what hangs on them with it:
// component results, team members, exact finish times and heat winds. Kept,
// they would belong to nothing, or to the next row given the same key.
#include "core/data/Db.h"
#include "core/reference/AthleteCommands.h"
#include "core/reference/MeetsDelete.h"
#include "core/setup/Entries.h"
#include "core/setup/MeetEvents.h"
#include "support/MeetBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;

namespace {

// Event IDs are fixed so the checks can query HeatWind by ItemID; the second belongs to meet 2 and
// must survive every removal of meet 1 data.
constexpr int kEvent = 10;
constexpr int kOtherMeetEvent = 20;

// Fixture: meet 1 holds a timed single entry, a team entry with one member and a component result;
// meet 2 holds a timed entry of its own, which every row checks stays intact.
struct Meets {
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};
    int athlete = 0;
    int entry = 0;
    int team = 0;
    int otherEntry = 0;

    Meets()
    {
        build.meet({.id = 1});
        build.meet({.id = 2});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.event({.id = kEvent, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米")});
        build.event({.id = kOtherMeetEvent, .meet = 2, .kind = QStringLiteral("径赛"),
                     .item = QStringLiteral("100米")});
        athlete = build.athlete({.meet = 1, .number = QStringLiteral("101"), .unit = 1, .name = QStringLiteral("甲")});
        entry = timed(1, kEvent, athlete);
        // Team entry: player -1 means no single athlete. It gets no finish time or wind, so event
        // 10 has exactly one HeatWind row, from the single entry's heat.
        team = build.entry({.meet = 1, .event = kEvent, .unit = 1, .player = -1, .runGroup = QStringLiteral("2")});
        build.member(team, QStringLiteral("乙"));
        // Component result tied to the single entry and event 10; the meet row expects it to
        // survive.
        db->exec(QStringLiteral("INSERT INTO GameUnitAlmightiness(GameUnitAlmightinessID, GameUnitID, ItemID) "
                                "VALUES(1,?,?)"),
                 {entry, kEvent});
        // Same unit and same item name as in meet 1, so the removals must tell the two meets apart
        // by ID, not by name, to leave this intact.
        const int other = build.athlete({.meet = 2, .number = QStringLiteral("201"), .unit = 1,
                                         .name = QStringLiteral("丙")});
        otherEntry = timed(2, kOtherMeetEvent, other);
    }

    // An entry in heat 1 with a photo-finish time, and the heat's wind.
    int timed(int meet, int event, int player)
    {
        // The heat is run group 1, matching the wind row inserted below.
        const int id = build.entry({.meet = meet, .event = event, .unit = 1, .player = player,
                                    .runGroup = QStringLiteral("1")});
        db->exec(QStringLiteral("INSERT INTO FinishTime(GameUnitID, ExactTime) VALUES(?, 101230)"), {id});
        db->exec(QStringLiteral("INSERT INTO HeatWind(ItemID, RunGroup, Wind) VALUES(?, '1', 1.5)"), {event});
        return id;
    }

    // Runs a COUNT query and returns the value as an int; the SQL goes through Latin-1, so only
    // ASCII text belongs there.
    int count(const char* sql, const QVariantList& params) const
    {
        return db->scalar(QString::fromLatin1(sql), params).toInt();
    }
};

} // namespace

class TestEntryRemoval : public QObject {
    Q_OBJECT

private slots:
    // eventGoes says whether the removal also drops event 10 along with its team members and heat
    // wind; componentResultsLeft is how many component rows of the single entry should remain.
    void nothingIsLeftHanging_data()
    {
        QTest::addColumn<QString>("removal");
        QTest::addColumn<bool>("eventGoes");
        QTest::addColumn<int>("componentResultsLeft");
        QTest::newRow("entry") << QStringLiteral("entry") << false << 0;
        QTest::newRow("athlete") << QStringLiteral("athlete") << false << 0;
        QTest::newRow("event") << QStringLiteral("event") << true << 0;
        // Deleting a meet has always left component results alone.
        QTest::newRow("meet") << QStringLiteral("meet") << true << 1;
    }

    void nothingIsLeftHanging()
    {
        QFETCH(QString, removal);
        QFETCH(bool, eventGoes);
        QFETCH(int, componentResultsLeft);
        // Built inside the test, so each data row starts from its own fresh database.
        Meets m;
        // Passed to the two deletions that take a prompter; the test requires both to return true.
        test::ScriptedPrompter yes;
        if (removal == QLatin1String("entry"))
            removeEntry(*m.db, m.entry);
        else if (removal == QLatin1String("athlete"))
            QVERIFY(deleteAthlete(*m.db, yes, m.athlete));
        else if (removal == QLatin1String("event"))
            deleteMeetEvent(*m.db, kEvent);
        else
            QVERIFY(deleteMeet(*m.db, yes, 1));

        // Every removal takes the single entry's finish time, whether it removes the entry
        // directly or through its athlete, event or meet.
        QCOMPARE(m.count("SELECT COUNT(*) FROM FinishTime WHERE GameUnitID=?", {m.entry}), 0);
        QCOMPARE(m.count("SELECT COUNT(*) FROM GameUnitAlmightiness WHERE GameUnitID=?", {m.entry}),
                 componentResultsLeft);
        // Removing only the entry or the athlete leaves the team and its one member in place.
        QCOMPARE(m.count("SELECT COUNT(*) FROM GameUnitPlayer WHERE GameUnitID=?", {m.team}), eventGoes ? 0 : 1);
        QCOMPARE(m.count("SELECT COUNT(*) FROM HeatWind WHERE ItemID=?", {kEvent}), eventGoes ? 0 : 1);
        // The other meet keeps everything.
        QCOMPARE(m.count("SELECT COUNT(*) FROM FinishTime WHERE GameUnitID=?", {m.otherEntry}), 1);
        QCOMPARE(m.count("SELECT COUNT(*) FROM HeatWind WHERE ItemID=?", {kOtherMeetEvent}), 1);
    }
};

VELMORA_DB_TEST_MAIN(TestEntryRemoval)
#include "tst_entry_removal.moc"
