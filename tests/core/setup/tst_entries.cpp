// Entries of a meet event: individual and team entries, component result
// rows of combined events, the delete cascade, the listing order, team
// members, quick athletes, and the entries command of velmora-cli.
#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/setup/Entries.h"
#include "core/setup/EntriesAthletes.h"
#include "core/setup/EntriesList.h"
#include "core/setup/MeetEvent.h"
#include "core/setup/MeetEventChoices.h"
#include "core/setup/TeamMembers.h"
#include "core/setup/tst_entries_fixture.h"
#include "support/CliRun.h"
#include "support/Refusal.h"
#include "support/RefuseWrites.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QtTest>

using namespace velmora;
using M = test::EntriesMeet;
using test::refusalOf;

namespace {

// Builds an individual entry draft; athleteEntrant refuses an athlete who is unknown or belongs to
// another meet, as entrantRefusals shows, so only valid pairs get this far.
EntryDraft athleteDraft(Db& db, int eventId, int playerId)
{
    return newEntryDraft(requireMeetEvent(db, M::kMeet, eventId),
                         athleteEntrant(db, M::kMeet, playerId));
}

// Team counterpart of athleteDraft: the entrant is a unit, looked up by id alone without the meet.
EntryDraft unitDraft(Db& db, int eventId, int schoolId)
{
    return newEntryDraft(requireMeetEvent(db, M::kMeet, eventId), unitEntrant(db, schoolId));
}

// Reads the raw GameUnit row, so tests check stored column values directly rather than through
// listEntries.
Row entryRow(Db& db, int id)
{
    return db.first(QStringLiteral("SELECT * FROM GameUnit WHERE GameUnitID=?"), {id});
}

} // namespace

class TestEntries : public QObject {
    Q_OBJECT

    std::unique_ptr<Db> db;
    std::unique_ptr<M> meet;

    // Number of component result rows attached to one entry; pentathlon tests expect 5 after a
    // save and 0 after a delete.
    int components(int entryId)
    {
        return meet->count(QStringLiteral("SELECT count(*) FROM GameUnitAlmightiness WHERE GameUnitID=?"),
                           {entryId});
    }

private slots:
    // Each test starts from a fresh database, so peeked keys and row counts begin from the same
    // state every time.
    void init()
    {
        db = test::freshDb();
        meet = std::make_unique<M>(*db);
    }

    void individualEntryTakesAthleteAndEventValues()
    {
        // Peeked before saving: the new entry must take exactly this next 'I' key.
        const int nextKey = Ids::peekNext(*db, QLatin1Char('I'));
        const SavedEntry saved = saveEntry(*db, athleteDraft(*db, M::kSprint, M::kLi));
        QCOMPARE(saved.id, nextKey);
        QVERIFY(saved.componentIds.isEmpty());
        const Row r = entryRow(*db, saved.id);
        QCOMPARE(r.toInt("GameID"), M::kMeet);
        QCOMPARE(r.toInt("ItemID"), M::kSprint);
        QCOMPARE(r.toInt("SchoolID"), M::kNorth);
        QCOMPARE(r.toInt("PlayerID"), M::kLi);
        QCOMPARE(r.text("UnitName"), QStringLiteral("李明"));
        QCOMPARE(r.text("RecordUnit"), QStringLiteral("秒.毫秒"));
        QCOMPARE(r.text("CallRecord"), QStringLiteral("99.99"));
        QCOMPARE(r.text("Record"), QString());
        QCOMPARE(r.text("StortNO"), QString());
        QCOMPARE(r.value("Record").isNull(), false); // empty text, not NULL
        // Every status flag is stored as 0, not NULL; a NULL would drop the row from the rank
        // query below, since NULL=0 is not true in SQL.
        for (const char* flag : {"NewRecord", "PlayAgain", "Abandon", "Fault", "MidOut", "IsTest"}) {
            QVERIFY2(!r.value(QLatin1String(flag)).isNull(), flag);
            QCOMPARE(r.toInt(QLatin1String(flag)), 0);
        }
        QCOMPARE(r.toDouble("GetPay"), 0.0);
        // New entries rank: results entry selects entries whose flags are all 0.
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM GameUnit WHERE ItemID=? AND "
                                            "Abandon=0 AND Fault=0 AND MidOut=0 AND IsTest=0"),
                             {M::kSprint}),
                 1);
    }

    void teamEntryIsTheUnit()
    {
        // A unit entry stores PlayerID -1 and the unit's name; the listing shows the short name
        // and an empty athlete number.
        const SavedEntry saved = saveEntry(*db, unitDraft(*db, M::kRelay, M::kSouth));
        const Row r = entryRow(*db, saved.id);
        QCOMPARE(r.toInt("PlayerID"), -1);
        QCOMPARE(r.toInt("SchoolID"), M::kSouth);
        QCOMPARE(r.text("UnitName"), QStringLiteral("南湖"));
        const Rows listed = listEntries(*db, M::kMeet, M::kRelay, EntryOrder::ByHeatAndLane);
        QCOMPARE(int(listed.size()), 1);
        QCOMPARE(listed[0].text("ShortName"), QStringLiteral("南湖"));
        QCOMPARE(listed[0].text("PlayerNO"), QString());
    }

    void sameAthleteMayEnterTwice()
    {
        // No duplicate check applies: two identical drafts give two rows.
        saveEntry(*db, athleteDraft(*db, M::kSprint, M::kLi));
        saveEntry(*db, athleteDraft(*db, M::kSprint, M::kLi));
        QCOMPARE(int(listEntries(*db, M::kMeet, M::kSprint, EntryOrder::ByHeatAndLane).size()), 2);
    }

    void combinedEntryGetsOneResultRowPerComponent()
    {
        // The pentathlon has five components, so saving writes one component row for each and
        // returns their ids in componentIds in the same order.
        const SavedEntry saved = saveEntry(*db, athleteDraft(*db, M::kPentathlon, M::kWang));
        QCOMPARE(saved.componentIds.size(), 5);
        const Rows rows = db->query(QStringLiteral("SELECT * FROM GameUnitAlmightiness WHERE "
                                                   "GameUnitID=? ORDER BY GameUnitAlmightinessID"),
                                    {saved.id});
        QCOMPARE(int(rows.size()), 5);
        const QStringList names = {QStringLiteral("男子100米"), QStringLiteral("男子跳远"),
                                   QStringLiteral("男子铅球"), QStringLiteral("男子跳高"),
                                   QStringLiteral("男子1500米")};
        // The keys are not ascending, so the rows are not sorted by key; OrderIndex numbers them 1
        // to 5 in the order listed here.
        const QList<int> keys = {1, 9, 10, 8, 5};
        for (int i = 0; i < 5; ++i) {
            const Row& c = rows[size_t(i)];
            QCOMPARE(c.toInt("GameUnitAlmightinessID"), saved.componentIds[i]);
            QCOMPARE(c.text("PlayItem"), names[i]);
            QCOMPARE(c.toInt("OrderIndex"), i + 1);
            QCOMPARE(c.toInt("PlayItemKey"), keys[i]);
            QCOMPARE(c.toInt("ItemID"), M::kPentathlon);
            for (const char* empty : {"Record", "StortNO", "RunGroup", "RunWay"})
                QCOMPARE(c.text(QLatin1String(empty)), QString());
            QCOMPARE(c.toInt("Abandon"), 0);
            QCOMPARE(c.toInt("Fault"), 0);
            QCOMPARE(c.toDouble("GetPay"), 0.0);
        }
        // Each component carries its own unit, mask and kind; the fifth is timed in minutes, and
        // the parent entry gets its own CallRecord.
        QCOMPARE(rows[4].text("RecordUnit"), QStringLiteral("分:秒.毫秒"));
        QCOMPARE(rows[4].text("MaskString"), QStringLiteral("!90:00.00;1;_"));
        QCOMPARE(rows[1].text("Kind"), QStringLiteral("田赛"));
        QCOMPARE(entryRow(*db, saved.id).text("CallRecord"), QStringLiteral("000.00"));
    }

    void editingACombinedEntryCreatesNoComponents()
    {
        EntryDraft draft = athleteDraft(*db, M::kPentathlon, M::kWang);
        // The first save inserts; putting its id into the draft turns the second save into an edit
        // of the same row.
        draft.id = saveEntry(*db, draft).id;
        draft.runGroup = QStringLiteral("2");
        draft.remark = QStringLiteral("改过");
        const SavedEntry edited = saveEntry(*db, draft);
        QCOMPARE(edited.id, draft.id);
        // An edit returns no componentIds, keeps the five existing component rows, and adds no
        // second GameUnit row.
        QVERIFY(edited.componentIds.isEmpty());
        QCOMPARE(components(draft.id), 5);
        QCOMPARE(entryRow(*db, draft.id).text("RunGroup"), QStringLiteral("2"));
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM GameUnit")), 1);
    }

    void failedComponentLeavesNoEntry()
    {
        const int nextEntry = Ids::peekNext(*db, QLatin1Char('I'));
        const int nextComponent = Ids::peekNext(*db, QLatin1Char('K'));
        // Component inserts are made to fail; the zero entry count and the unchanged 'I' and 'K'
        // peeks show that the entry insert and both key draws are undone with the failed save.
        test::refuseWrites(*db, QStringLiteral("GameUnitAlmightiness"), QStringLiteral("INSERT"));
        QVERIFY_THROWS_EXCEPTION(Error, saveEntry(*db, athleteDraft(*db, M::kPentathlon, M::kWang)));
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM GameUnit")), 0);
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('I')), nextEntry);
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('K')), nextComponent);
    }

    void deleteRemovesComponentsAndMembers()
    {
        const int combined = saveEntry(*db, athleteDraft(*db, M::kPentathlon, M::kWang)).id;
        const int kept = saveEntry(*db, athleteDraft(*db, M::kPentathlon, M::kLi)).id;
        const int team = saveEntry(*db, unitDraft(*db, M::kRelay, M::kNorth)).id;
        const int otherTeam = saveEntry(*db, unitDraft(*db, M::kRelay, M::kSouth)).id;
        // kept is a second pentathlon entry and otherTeam a second team, so the checks below prove
        // a delete touches only the rows of its own id.
        addTeamMember(*db, team, M::kLi);
        addTeamMember(*db, team, M::kWang);
        addTeamMember(*db, otherTeam, M::kZhao);

        test::ScriptedPrompter prompter;
        // The delete goes ahead and returns true, and the prompter's last text records the
        // question deleteEntry asked.
        QVERIFY(deleteEntry(*db, prompter, combined));
        QCOMPARE(prompter.lastText(), QStringLiteral("确认删除吗?"));
        QCOMPARE(components(combined), 0);
        QCOMPARE(components(kept), 5);
        // Deleting the team removes its member rows but keeps the other team's member; kept and
        // otherTeam remain as the two GameUnit rows.
        QVERIFY(deleteEntry(*db, prompter, team));
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM GameUnitPlayer WHERE GameUnitID=?"),
                             {team}),
                 0);
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM GameUnitPlayer")), 1);
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM GameUnit")), 2);
    }

    void deleteAnsweredNoChangesNothing()
    {
        const int id = saveEntry(*db, athleteDraft(*db, M::kPentathlon, M::kWang)).id;
        test::ScriptedPrompter prompter;
        // A false answer makes deleteEntry return false, leaving the entry and its five components
        // in place.
        prompter.confirmAnswers = {false};
        QVERIFY(!deleteEntry(*db, prompter, id));
        QCOMPARE(components(id), 5);
        QCOMPARE(entryRow(*db, id).count() > 0, true);
    }

    void failedDeleteKeepsEverything()
    {
        const int id = saveEntry(*db, unitDraft(*db, M::kRelay, M::kNorth)).id;
        const int combined = saveEntry(*db, athleteDraft(*db, M::kPentathlon, M::kWang)).id;
        addTeamMember(*db, id, M::kLi);
        // With DELETE on GameUnit refused, both deletes throw, and the member and component rows
        // must survive, so nothing of the cascade is kept when the entry row itself cannot go.
        test::refuseWrites(*db, QStringLiteral("GameUnit"), QStringLiteral("DELETE"));
        test::ScriptedPrompter prompter;
        QVERIFY_THROWS_EXCEPTION(Error, deleteEntry(*db, prompter, id));
        QVERIFY_THROWS_EXCEPTION(Error, deleteEntry(*db, prompter, combined));
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM GameUnitPlayer WHERE GameUnitID=?"),
                             {id}),
                 1);
        QCOMPARE(components(combined), 5);
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM GameUnit")), 2);
    }

    void deletingAGoneEntryIsRefused()
    {
        test::ScriptedPrompter prompter;
        // A missing id is refused with a message rather than passed over silently.
        QCOMPARE(refusalOf([&] { deleteEntry(*db, prompter, 999); }),
                 QStringLiteral("该报名记录已不存在，请刷新后再试。"));
    }

    void listsByHeatAndLaneAsNumbers()
    {
        // Heat and lane are text, and as strings "10" sorts before "9" and "10" before "2", so
        // this data catches lexical ordering; the expected order is no heat, 1/1, 9/2, 9/10, 10/1.
        const QList<std::tuple<QString, QString, QString>> entries = {
            {QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("十组一道")},
            {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("九组十道")},
            {QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("九组二道")},
            {QString(), QStringLiteral("3"), QStringLiteral("未分组")},
            {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("一组一道")},
        };
        for (const auto& [heat, lane, name] : entries) {
            EntryDraft d = athleteDraft(*db, M::kSprint, M::kLi);
            d.runGroup = heat;
            d.runWay = lane;
            d.unitName = name;
            saveEntry(*db, d);
        }
        // An entry written elsewhere with no heat at all lists with the empty ones.
        db->exec(QStringLiteral("UPDATE GameUnit SET RunGroup=NULL WHERE UnitName=?"),
                 {QStringLiteral("未分组")});
        QStringList order;
        for (const Row& r : listEntries(*db, M::kMeet, M::kSprint, EntryOrder::ByHeatAndLane))
            order << r.text("UnitName");
        QCOMPARE(order, (QStringList{QStringLiteral("未分组"), QStringLiteral("一组一道"),
                                     QStringLiteral("九组二道"), QStringLiteral("九组十道"),
                                     QStringLiteral("十组一道")}));
    }

    void listsOnlyTheMeetsEntriesOfTheEvent()
    {
        // One sprint entry and one relay entry: the listing filters by both meet and event, so the
        // other meet finds nothing for the same event.
        saveEntry(*db, athleteDraft(*db, M::kSprint, M::kLi));
        saveEntry(*db, unitDraft(*db, M::kRelay, M::kNorth));
        QCOMPARE(int(listEntries(*db, M::kMeet, M::kSprint, EntryOrder::ByHeatAndLane).size()), 1);
        QCOMPARE(int(listEntries(*db, M::kOtherMeet, M::kSprint, EntryOrder::ByHeatAndLane).size()), 0);
        const Row r = listEntries(*db, M::kMeet, M::kSprint, EntryOrder::ByHeatAndLane)[0];
        // Listed rows also carry the athlete's number and the unit's short name, not only GameUnit
        // columns.
        QCOMPARE(r.text("PlayerNO"), QStringLiteral("001"));
        QCOMPARE(r.text("ShortName"), QStringLiteral("北城"));
    }

    void teamMembersFollowTheirTeam()
    {
        const int team = saveEntry(*db, unitDraft(*db, M::kRelay, M::kNorth)).id;
        const int first = addTeamMember(*db, team, M::kWang);
        const int second = addTeamMember(*db, team, M::kLi);
        // Member keys grow with each add.
        QVERIFY(second > first);
        // The name is the athlete's name at the time of adding.
        db->exec(QStringLiteral("UPDATE Player SET Name='改名' WHERE PlayerID=?"), {M::kWang});
        const ListQuery q = teamMembersQuery(team);
        const Rows members = db->query(q.sql, q.params);
        QCOMPARE(int(members.size()), 2);
        // Members list in the order they were added, and the first still shows the name it had at
        // that time.
        QCOMPARE(members[0].text("PlayerName"), QStringLiteral("王强"));
        QCOMPARE(members[0].text("PlayerNO"), QStringLiteral("002"));
        QCOMPARE(members[1].text("PlayerName"), QStringLiteral("李明"));

        // Three refusals: an athlete already on the team, a member for an individual entry, and an
        // unknown athlete.
        QCOMPARE(refusalOf([&] { addTeamMember(*db, team, M::kLi); }),
                 QStringLiteral("该运动员已经是本队队员。"));
        const int single = saveEntry(*db, athleteDraft(*db, M::kSprint, M::kZhao)).id;
        QCOMPARE(refusalOf([&] { addTeamMember(*db, single, M::kLi); }),
                 QStringLiteral("只有团体项目的报名才有队员。"));
        QCOMPARE(refusalOf([&] { addTeamMember(*db, team, 999); }), QStringLiteral("运动员不存在。"));

        test::ScriptedPrompter prompter;
        // Answers are used in turn: the first delete is declined and changes nothing, and the
        // second goes through; both prompts asked the same question.
        prompter.confirmAnswers = {false, true};
        QVERIFY(!deleteTeamMember(*db, prompter, first));
        QVERIFY(deleteTeamMember(*db, prompter, first));
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM GameUnitPlayer")), 1);
        QCOMPARE(prompter.texts(), (QStringList{QStringLiteral("确认删除吗?"), QStringLiteral("确认删除吗?")}));
    }

    void textsAreStoredExactly()
    {
        // Quotes, semicolons and SQL comment marks in the name, remark and heat must be stored and
        // read back unchanged.
        const QString name = QStringLiteral("O'Brien \"小李\"; DROP TABLE Player;--");
        const int athlete = addAthleteFast(*db, M::kMeet, {QStringLiteral("7'"), name, M::kNorth,
                                                           QStringLiteral("男子")});
        EntryDraft d = athleteDraft(*db, M::kSprint, athlete);
        d.remark = QStringLiteral("备注'; --\"");
        d.runGroup = QStringLiteral("1';");
        const int id = saveEntry(*db, d).id;
        const Row r = entryRow(*db, id);
        QCOMPARE(r.text("UnitName"), name);
        QCOMPARE(r.text("Remark"), d.remark);
        QCOMPARE(r.text("RunGroup"), d.runGroup);
        const int team = saveEntry(*db, unitDraft(*db, M::kRelay, M::kNorth)).id;
        addTeamMember(*db, team, athlete);
        // Reading Player after all these writes also shows the table is still there despite the
        // DROP TABLE text.
        QCOMPARE(db->scalar(QStringLiteral("SELECT PlayerName FROM GameUnitPlayer")).toString(), name);
        QCOMPARE(db->scalar(QStringLiteral("SELECT PlayerNO FROM Player WHERE PlayerID=?"), {athlete})
                     .toString(),
                 QStringLiteral("7'"));
    }

    void refusals_data()
    {
        // Each row builds a raw EntryDraft without the helper lookups, so saveEntry itself must
        // catch the fault.
        QTest::addColumn<int>("meetId");
        QTest::addColumn<int>("eventId");
        QTest::addColumn<int>("schoolId");
        QTest::addColumn<int>("playerId");
        QTest::addColumn<QString>("runGroup");
        QTest::addColumn<QString>("message");
        const QString required = QStringLiteral("标有红色星号的项目必填，谢谢合作！");
        // schoolId 0 with playerId -1 means no entrant at all.
        QTest::newRow("no entrant") << M::kMeet << M::kSprint << 0 << -1 << QString() << required;
        QTest::newRow("meet without events")
            << M::kEmptyMeet << M::kSprint << M::kNorth << M::kLi << QString()
            << QStringLiteral("必须先设置好运动会项目");
        QTest::newRow("event of another meet")
            << M::kMeet << M::kOtherEvent << M::kNorth << M::kLi << QString()
            << QStringLiteral("比赛项目不存在或不属于本运动会。");
        QTest::newRow("athlete in a team event")
            << M::kMeet << M::kRelay << M::kNorth << M::kLi << QString()
            << QStringLiteral("团体项目只能以单位报名。");
        QTest::newRow("unit in an individual event")
            << M::kMeet << M::kSprint << M::kNorth << -1 << QString()
            << QStringLiteral("个人项目只能以运动员报名。");
        // The heat limit is 10 characters; 11 digits go one over.
        QTest::newRow("heat too long")
            << M::kMeet << M::kSprint << M::kNorth << M::kLi << QStringLiteral("12345678901")
            << QStringLiteral("赛组最多10个字符。");
        // Eleven of these characters take 33 bytes in UTF-8, but the limit counts characters, so
        // they fail exactly as 11 digits do.
        QTest::newRow("heat too long in characters, not bytes")
            << M::kMeet << M::kSprint << M::kNorth << M::kLi << QString(11, QChar(u'组'))
            << QStringLiteral("赛组最多10个字符。");
    }

    void refusals()
    {
        QFETCH(int, meetId);
        QFETCH(int, eventId);
        QFETCH(int, schoolId);
        QFETCH(int, playerId);
        QFETCH(QString, runGroup);
        QFETCH(QString, message);
        EntryDraft d;
        d.meetId = meetId;
        d.eventId = eventId;
        d.schoolId = schoolId;
        d.playerId = playerId;
        d.unitName = QStringLiteral("某某");
        d.runGroup = runGroup;
        QCOMPARE(refusalOf([&] { saveEntry(*db, d); }), message);
        // No refused save leaves a GameUnit row behind.
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM GameUnit")), 0);
    }

    void entrantRefusals()
    {
        // The entrant lookups refuse on their own, before any draft exists: an athlete of another
        // meet, unknown ids, and a meet with no events.
        QCOMPARE(refusalOf([&] { athleteEntrant(*db, M::kMeet, M::kStranger); }),
                 QStringLiteral("该运动员不属于本运动会。"));
        QCOMPARE(refusalOf([&] { athleteEntrant(*db, M::kMeet, 999); }), QStringLiteral("运动员不存在。"));
        QCOMPARE(refusalOf([&] { unitEntrant(*db, 999); }), QStringLiteral("单位不存在。"));
        QCOMPARE(refusalOf([&] { requireMeetEvents(*db, M::kEmptyMeet); }),
                 QStringLiteral("必须先设置好运动会项目"));
    }

    void editingAnEntryThatIsGoneIsRefused()
    {
        EntryDraft d = athleteDraft(*db, M::kSprint, M::kLi);
        // An id with no row makes the save an edit of a gone entry, which is refused instead of
        // falling back to an insert.
        d.id = 999;
        QCOMPARE(refusalOf([&] { saveEntry(*db, d); }),
                 QStringLiteral("该报名记录已不存在，请刷新后再试。"));
    }

    void quickAthleteBelongsToTheMeet()
    {
        // Quick athletes draw from the 'E' sequence, and the new id must equal the peek.
        const int next = Ids::peekNext(*db, QLatin1Char('E'));
        const int id = addAthleteFast(*db, M::kMeet, {QStringLiteral("123456"), QStringLiteral("钱多"),
                                                      M::kSouth, QStringLiteral("女子")});
        QCOMPARE(id, next);
        const Row r = db->first(QStringLiteral("SELECT * FROM Player WHERE PlayerID=?"), {id});
        QCOMPARE(r.toInt("GameID"), M::kMeet);
        QCOMPARE(r.text("PlayerNO"), QStringLiteral("123456"));
        QCOMPARE(r.toInt("SchoolID"), M::kSouth);
        QCOMPARE(r.text("Sex"), QStringLiteral("女子"));
        // Fields not given are stored as empty text, and IsSportMan is a stored 0, not NULL.
        for (const char* empty : {"Birth", "Height", "Weight", "Remark"})
            QCOMPARE(r.text(QLatin1String(empty)), QString());
        QCOMPARE(r.toInt("IsSportMan"), 0);
        QVERIFY(!r.value("IsSportMan").isNull());

        // The athlete choices are scoped to the meet: the quick athlete appears and 外人 does not.
        const ListQuery q = athleteChoicesQuery(M::kMeet);
        QStringList names;
        for (const Row& a : db->query(q.sql, q.params))
            names << a.text("Name");
        QVERIFY(names.contains(QStringLiteral("钱多")));
        QVERIFY(!names.contains(QStringLiteral("外人")));
    }

    void quickAthleteRefusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("schoolId");
        QTest::addColumn<QString>("message");
        // The number must be non-blank after trimming and at most 6 characters, the name at most
        // 255, and the unit non-zero and existing; each length case is one past its limit.
        QTest::newRow("no number") << QString() << QStringLiteral("钱多") << int(M::kNorth)
                                   << QStringLiteral("编号必须录入");
        QTest::newRow("blank number") << QStringLiteral("  ") << QStringLiteral("钱多") << int(M::kNorth)
                                      << QStringLiteral("编号必须录入");
        QTest::newRow("no name") << QStringLiteral("7") << QString() << int(M::kNorth)
                                 << QStringLiteral("姓名必须录入");
        QTest::newRow("number too long") << QStringLiteral("1234567") << QStringLiteral("钱多")
                                         << int(M::kNorth) << QStringLiteral("编号最多6个字符。");
        QTest::newRow("name too long") << QStringLiteral("7") << QString(256, QChar(u'钱')) << int(M::kNorth)
                                       << QStringLiteral("姓名最多255个字符。");
        QTest::newRow("no unit") << QStringLiteral("7") << QStringLiteral("钱多") << 0
                                 << QStringLiteral("请先选择所属单位。");
        QTest::newRow("unknown unit") << QStringLiteral("7") << QStringLiteral("钱多") << 999
                                      << QStringLiteral("单位不存在。");
    }

    void quickAthleteRefusals()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(int, schoolId);
        QFETCH(QString, message);
        // A refused quick add must leave the Player count unchanged.
        const int before = meet->count(QStringLiteral("SELECT count(*) FROM Player"));
        QCOMPARE(refusalOf([&] {
                     addAthleteFast(*db, M::kMeet, {number, name, schoolId, QStringLiteral("男子")});
                 }),
                 message);
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM Player")), before);
    }

    void choicesComeFromTheMeet()
    {
        // Only units with athletes in the meet are offered, two here with north first; a meet with
        // none gives an empty list.
        const std::vector<UnitChoice> units = unitsWithAthletes(*db, M::kMeet);
        QCOMPARE(int(units.size()), 2);
        QCOMPARE(units[0].shortName, QStringLiteral("北城"));
        QCOMPARE(units[0].schoolId, M::kNorth);
        QVERIFY(unitsWithAthletes(*db, M::kEmptyMeet).empty());
        const AthleteFilterChoices choices = athleteFilterChoices(*db, M::kMeet);
        // Filter values come back in ascending order, e.g. 女子 before 男子 and 北城 before 南湖.
        QCOMPARE(choices.sexes, (QStringList{QStringLiteral("女子"), QStringLiteral("男子")}));
        QCOMPARE(choices.shortNames, (QStringList{QStringLiteral("北城"), QStringLiteral("南湖")}));
        QCOMPARE(meetEventChoices(*db, M::kMeet, QStringLiteral("Kind")),
                 (QStringList{QStringLiteral("全能"), QStringLiteral("径赛")}));
        // A column argument carrying SQL text such as "; --" is refused with Error.
        QVERIFY_THROWS_EXCEPTION(Error, meetEventChoices(*db, M::kMeet, QStringLiteral("Name; --")));
    }

    void cliAddsAnEntryWithItsComponents()
    {
        const int nextEntry = Ids::peekNext(*db, QLatin1Char('I'));
        const int nextComponent = Ids::peekNext(*db, QLatin1Char('K'));
        // With the pentathlon, velmora-cli prints the entry id and then the five component ids,
        // one per line, all consecutive from the peeked keys.
        const test::CliRun r = test::cli({QStringLiteral("entries"), QStringLiteral("add"), QStringLiteral("--meet"),
                                    QString::number(M::kMeet), QStringLiteral("--event"),
                                    QString::number(M::kPentathlon), QStringLiteral("--athlete"),
                                    QString::number(M::kWang)});
        QCOMPARE(r.code, 0);
        QStringList expected{QString::number(nextEntry)};
        for (int i = 0; i < 5; ++i)
            expected << QString::number(nextComponent + i);
        QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
        QCOMPARE(components(nextEntry), 5);
        QCOMPARE(entryRow(*db, nextEntry).text("UnitName"), QStringLiteral("王强"));
    }

    void cliAddsATeamEntryAndListsAndDeletes()
    {
        const test::CliRun added = test::cli({QStringLiteral("entries"), QStringLiteral("add"),
                                        QStringLiteral("--meet"), QString::number(M::kMeet),
                                        QStringLiteral("--event"), QString::number(M::kRelay),
                                        QStringLiteral("--unit"), QString::number(M::kSouth)});
        QCOMPARE(added.code, 0);
        // add prints only the new id, so the trimmed output is the id used below.
        const QString id = added.out.trimmed();
        const test::CliRun listed = test::cli({QStringLiteral("entries"), QStringLiteral("list"),
                                         QStringLiteral("--event"), QString::number(M::kRelay)});
        QCOMPARE(listed.code, 0);
        const QStringList lines = listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // list prints a tab-separated header and then one line per entry, starting with the id,
        // name and school id.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QStringLiteral("GameUnitID\tUnitName\tSchoolID")));
        QVERIFY(lines[1].startsWith(id + QStringLiteral("\t南湖\t%1\t").arg(M::kSouth)));

        // Without --yes the delete is not confirmed: it exits with 1, the question goes to stderr,
        // and the entry stays.
        const test::CliRun unconfirmed = test::cli({QStringLiteral("entries"), QStringLiteral("delete"), id});
        QCOMPARE(unconfirmed.code, 1);
        QVERIFY(unconfirmed.err.contains(QStringLiteral("确认删除吗?")));
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM GameUnit")), 1);
        const test::CliRun deleted =
            test::cli({QStringLiteral("entries"), QStringLiteral("delete"), id, QStringLiteral("--yes")});
        QCOMPARE(deleted.code, 0);
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM GameUnit")), 0);
    }

    void cliRefusesAndRejectsWrongUsage_data()
    {
        // Exit 1 is a refusal carrying the core's message and exit 2 a usage error; in either case
        // stdout stays empty and no entry is written.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString meet = QString::number(M::kMeet);
        QTest::newRow("athlete in team event")
            << QStringList{"entries", "add", "--meet", meet, "--event", QString::number(M::kRelay),
                           "--athlete", QString::number(M::kLi)}
            << 1 << QStringLiteral("团体项目只能以单位报名。");
        QTest::newRow("athlete of another meet")
            << QStringList{"entries", "add", "--meet", meet, "--event", QString::number(M::kSprint),
                           "--athlete", QString::number(M::kStranger)}
            << 1 << QStringLiteral("该运动员不属于本运动会。");
        QTest::newRow("meet without events")
            << QStringList{"entries", "add", "--meet", QString::number(M::kEmptyMeet), "--event",
                           QString::number(M::kSprint), "--unit", QString::number(M::kNorth)}
            << 1 << QStringLiteral("必须先设置好运动会项目");
        QTest::newRow("both athlete and unit")
            << QStringList{"entries", "add", "--meet", meet, "--event", QString::number(M::kSprint),
                           "--athlete", QString::number(M::kLi), "--unit", QString::number(M::kNorth)}
            << 2 << QStringLiteral("请给出 --athlete 或 --unit 之一");
        QTest::newRow("no entrant")
            << QStringList{"entries", "add", "--meet", meet, "--event", QString::number(M::kSprint)}
            << 2 << QStringLiteral("请给出 --athlete 或 --unit 之一");
        QTest::newRow("unknown action") << QStringList{"entries", "move"} << 2 << QStringLiteral("用法：");
        // Options are checked per action: --unit is valid for add, so list rejects it.
        QTest::newRow("option of another action")
            << QStringList{"entries", "list", "--event", "1", "--unit", "2"} << 2
            << QStringLiteral("未知选项 --unit");
    }

    void cliRefusesAndRejectsWrongUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const test::CliRun r = test::cli(args);
        QCOMPARE(r.code, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        QCOMPARE(meet->count(QStringLiteral("SELECT count(*) FROM GameUnit")), 0);
    }
};

VELMORA_DB_TEST_MAIN(TestEntries)
#include "tst_entries.moc"
