// The loaders of one meet, unit, athlete, entry and meet event: what each
// reads, and how each refuses a key that names nothing.
#include "core/Error.h"
#include "core/reference/Athlete.h"
#include "core/reference/Meet.h"
#include "core/reference/Unit.h"
#include "core/setup/Entries.h"
#include "core/setup/Entry.h"
#include "core/setup/MeetEvent.h"
#include "core/setup/tst_entries_fixture.h"
#include "support/TestDb.h"

#include <QtTest>

#include <functional>

using namespace velmora;
using M = test::EntriesMeet;
using Load = std::function<void(Db&)>;

// QTest::addColumn needs a registered metatype, so the std::function alias is declared here for
// the refusal table to hold loader calls.
Q_DECLARE_METATYPE(Load)

class TestLoaders : public QObject {
    Q_OBJECT

    std::unique_ptr<Db> db;
    // Declared after db, so it is destroyed first and never outlives the database it refers to.
    std::unique_ptr<M> meet;

private slots:
    // QtTest calls init before every test function and every data row, so each refusal row and
    // each test starts from a new database and a newly built meet.
    void init()
    {
        db = test::freshDb();
        meet = std::make_unique<M>(*db);
    }

    // Each row pairs a loader call with the exact message its Error should carry; 999 is a key the
    // fixture never creates.
    void refusals_data()
    {
        QTest::addColumn<Load>("load");
        QTest::addColumn<QString>("message");
        const QString notOfMeet = QStringLiteral("比赛项目不存在或不属于本运动会。");
        QTest::newRow("meet") << Load([](Db& db) { loadMeet(db, 999); })
                              << QStringLiteral("编号为 999 的运动会不存在。");
        QTest::newRow("unit") << Load([](Db& db) { loadUnit(db, 999); }) << QStringLiteral("单位不存在。");
        QTest::newRow("athlete") << Load([](Db& db) { loadAthlete(db, 999); })
                                 << QStringLiteral("运动员不存在。");
        QTest::newRow("entry") << Load([](Db& db) { loadEntry(db, 999); })
                               << QStringLiteral("该报名记录已不存在，请刷新后再试。");
        QTest::newRow("meet event") << Load([](Db& db) { loadMeetEvent(db, 999); })
                                    << QStringLiteral("比赛项目 999 不存在。");
        // kEmptyMeet has no events at all, so this refusal comes before any check of the event
        // itself.
        QTest::newRow("event of a meet without events")
            << Load([](Db& db) { requireMeetEvent(db, M::kEmptyMeet, M::kSprint); })
            << QStringLiteral("必须先设置好运动会项目");
        // An event of another meet and an unknown key share one message, so a caller cannot tell
        // which of the two it met.
        QTest::newRow("event of another meet")
            << Load([](Db& db) { requireMeetEvent(db, M::kMeet, M::kOtherEvent); }) << notOfMeet;
        QTest::newRow("unknown event of the meet")
            << Load([](Db& db) { requireMeetEvent(db, M::kMeet, 999); }) << notOfMeet;
    }

    void refusals()
    {
        QFETCH(Load, load);
        QFETCH(QString, message);
        // If load returns normally, refusal stays empty and the comparison fails. Exceptions other
        // than Error are not caught and end the test.
        QString refusal;
        try {
            load(*db);
        } catch (const Error& e) {
            refusal = e.message();
        }
        QCOMPARE(refusal, message);
    }

    // The fixture sets neither places nor lanes, so the two 8s show the values the meet event
    // reads when those are not given.
    void meetEventReadsTypedValues()
    {
        const MeetEvent combined = loadMeetEvent(*db, M::kPentathlon);
        QCOMPARE(combined.meetId, M::kMeet);
        QCOMPARE(combined.title(), QStringLiteral("初中组男子五项全能"));
        QVERIFY(combined.isCombined && !combined.isTeam);
        QCOMPARE(combined.direction, Direction::LargerIsBetter);
        QCOMPARE(combined.places, 8);
        QCOMPARE(combined.lanes, 8);
        QCOMPARE(combined.orderIndex, std::optional<int>(3));
        QCOMPARE(combined.startingMark(), QStringLiteral("000.00"));

        // OrderIndex is cleared with direct SQL so that a NULL column can be shown to read as
        // nullopt rather than 0.
        db->exec(QStringLiteral("UPDATE GameItems SET OrderIndex=NULL WHERE GameItemsID=?"), {M::kSprint});
        const MeetEvent sprint = requireMeetEvent(*db, M::kMeet, M::kSprint);
        QCOMPARE(sprint.direction, Direction::SmallerIsBetter);
        QCOMPARE(sprint.orderIndex, std::nullopt);
    }

    void athleteUnitAndMeetReadTheirRows()
    {
        const Athlete li = loadAthlete(*db, M::kLi);
        QCOMPARE(li.meetId, M::kMeet);
        QCOMPARE(li.schoolId, M::kNorth);
        QCOMPARE(li.playerNO, QStringLiteral("001"));
        QCOMPARE(li.name, QStringLiteral("李明"));
        QCOMPARE(li.unitShortName, loadUnit(*db, M::kNorth).shortName);
        QCOMPARE(loadMeet(*db, M::kMeet).name, QStringLiteral("春季运动会"));
    }

    void entryReadsItsEventAndEntrant()
    {
        // A relay entry is made for a unit, not an athlete, so the saved entry has no player and
        // playerId reads -1.
        const int id = saveEntry(*db, newEntryDraft(loadMeetEvent(*db, M::kRelay),
                                                    unitEntrant(*db, M::kNorth)))
                           .id;
        const Entry entry = loadEntry(*db, id);
        QCOMPARE(entry.meetId, M::kMeet);
        QCOMPARE(entry.eventId, M::kRelay);
        QCOMPARE(entry.schoolId, M::kNorth);
        QCOMPARE(entry.playerId, -1);
        // The entry carries the unit's short name, 北城, not its full name.
        QCOMPARE(entry.unitName, QStringLiteral("北城"));
        // Each test starts from a fresh database, so the saved entry is the relay's only one.
        QCOMPARE(entryCount(*db, M::kRelay), 1);
    }
};

VELMORA_DB_TEST_MAIN(TestLoaders)
#include "tst_loaders.moc"
