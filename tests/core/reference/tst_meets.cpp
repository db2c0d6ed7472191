// Meets: the save with its checks, and the whole-meet delete from core and
// from the command line, which removes exactly the meet's listed data in one
// go.
#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/reference/Meets.h"
#include "core/reference/MeetsDelete.h"
#include "core/reference/MeetsSave.h"
#include "support/CliRun.h"
#include "support/MeetBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QtTest>

using namespace velmora;

namespace {

// Two meets with one row of every kind that hangs on a meet; the keys of
// meet m start at m*100. Units are shared by both meets.
void insertMeet(Db& db, int m)
{
    // Keys are offset by m*100, so meet 1 uses 101 to 171 and meet 2 uses 201 to 271, and the two
    // meets' rows never share a key in contents().
    const int o = m * 100;
    // Raw inserts for the tables filled without test::MeetBuilder.
    const auto run = [&db](const char* sql, const Params& params) {
        db.exec(QString::fromLatin1(sql), params);
    };
    test::MeetBuilder build(db);
    build.meet({.id = m, .name = QStringLiteral("第%1届运动会").arg(m)});
    build.event({.id = o + 1, .meet = m, .item = QStringLiteral("十项全能")});
    build.event({.id = o + 2, .meet = m, .item = QStringLiteral("4X100米")});
    build.component({.id = o + 11, .event = o + 1, .item = QStringLiteral("100米")});
    run("INSERT INTO Pay(PayID,GameItemID,StortNO,Pay) VALUES(?,?,1,7)", {o + 21, o + 1});
    run("INSERT INTO Pay(PayID,GameItemID,StortNO,Pay) VALUES(?,?,1,7)", {o + 22, o + 2});
    // A session holding the decathlon event through SceneItems. The delete is expected to remove
    // the SceneItems row but keep the Scene row.
    run("INSERT INTO Scene(SceneID,SceneName,GameID) VALUES(?,'第一场',?)", {o + 31, m});
    run("INSERT INTO SceneItems(SceneID,ItemID) VALUES(?,?)", {o + 31, o + 1});
    // Expected to add the GameSchool row m/1, which kMeet1Removed lists for meet 1.
    build.join(m, 1);
    build.athlete({.id = o + 41, .meet = m, .unit = 1, .name = QStringLiteral("张三")});
    build.entry({.id = o + 51, .meet = m, .event = o + 1, .unit = 1, .player = o + 41,
                 .name = QStringLiteral("张三")});
    // The relay entry is a team entry with player -1; its member is linked below through
    // GameUnitPlayer.
    build.entry({.id = o + 52, .meet = m, .event = o + 2, .unit = 1, .player = -1,
                 .name = QStringLiteral("一中")});
    run("INSERT INTO GameUnitPlayer(GameUnitPlayerID,GameUnitID,PlayerID,PlayerName) "
        "VALUES(?,?,?,'张三')",
        {o + 61, o + 52, o + 41});
    // The component result hangs on the individual entry o+51, and deleting the meet is expected
    // to leave it in place.
    run("INSERT INTO GameUnitAlmightiness(GameUnitAlmightinessID,GameUnitID,PlayItem) "
        "VALUES(?,?,'100米')",
        {o + 71, o + 51});
}

std::unique_ptr<Db> twoMeets()
{
    auto db = test::freshDb();
    // The unit is inserted once and shared by both meets, so School:1 must survive the deletion of
    // either meet.
    test::MeetBuilder(*db).unit({.id = 1, .number = QStringLiteral("01"), .name = QStringLiteral("第一中学"),
                                 .shortName = QStringLiteral("一中")});
    insertMeet(*db, 1);
    insertMeet(*db, 2);
    return db;
}

struct KeyedTable {
    const char* table;
    const char* keys; // comma-separated
};

// Every table whose rows contents() lists. School is included so that a delete which reached the
// shared unit would show.
const KeyedTable kTables[] = {
    {"Game", "GameID"},
    {"GameItems", "GameItemsID"},
    {"GameAlmightinessItems", "GameAlmightinessItemsID"},
    {"Pay", "PayID"},
    {"Scene", "SceneID"},
    {"SceneItems", "SceneID,ItemID"},
    {"GameSchool", "GameID,SchoolID"},
    {"School", "SchoolID"},
    {"Player", "PlayerID"},
    {"GameUnit", "GameUnitID"},
    {"GameUnitPlayer", "GameUnitPlayerID"},
    {"GameUnitAlmightiness", "GameUnitAlmightinessID"},
};

// Every row of the meet tables as "Table:key[/key]", sorted.
QStringList contents(Db& db)
{
    // Each row becomes the table name, ':' and its key values joined by '/', e.g. SceneItems
    // 131/101 gives "SceneItems:131/101". Sorting makes the comparison independent of query order.
    QStringList rows;
    for (const KeyedTable& t : kTables) {
        const QString keys = QString::fromLatin1(t.keys);
        for (const Row& r : db.query(QStringLiteral("SELECT %1 FROM %2").arg(keys, QLatin1String(t.table)))) {
            QStringList parts;
            for (const QString& k : keys.split(QLatin1Char(',')))
                parts << r.text(k);
            rows << QLatin1String(t.table) + QLatin1Char(':') + parts.join(QLatin1Char('/'));
        }
    }
    rows.sort();
    return rows;
}

// What deleting meet 1 removes; its session and component result stay.
const QStringList kMeet1Removed{
    "Game:1",          "GameItems:101",      "GameItems:102",        "GameAlmightinessItems:111",
    "Pay:121",         "Pay:122",            "SceneItems:131/101",   "GameSchool:1/1",
    "Player:141",      "GameUnit:151",       "GameUnit:152",         "GameUnitPlayer:161",
};

// removeOne drops one match per entry, which is enough because each row's string appears once.
QStringList without(QStringList rows, const QStringList& removed)
{
    for (const QString& r : removed)
        rows.removeOne(r);
    return rows;
}

// The confirmation expected both from the prompter and on the command line's error output.
const QString kQuestion = QStringLiteral("确认把整个运动会的相关信息都删除吗？");

Row storedMeet(Db& db, int id)
{
    return db.first(QStringLiteral("SELECT * FROM Game WHERE GameID=?"), {id});
}

} // namespace

class TestMeets : public QObject {
    Q_OBJECT
private slots:
    void saveChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("limits");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("refusal");
        const QDate day(2024, 5, 10);
        // The three strings fill limit1 to limit3, which are checked against perEventAndUnit,
        // perAthlete and perAgeGroup in that order.
        const QStringList twos{"2", "2", "2"};
        const QString required = QStringLiteral("标有红色星号的项目必填，谢谢合作！");
        QTest::newRow("same day") << "春季运动会" << twos << day << day << QString();
        QTest::newRow("two days") << "春季运动会" << twos << day << day.addDays(1) << QString();
        // Both dates blank is accepted; only an opening date after the closing date is refused.
        QTest::newRow("no dates") << "春季运动会" << twos << QDate() << QDate() << QString();
        // Blanks around a number are trimmed and 0 is allowed, so " 3 " reads as 3.
        QTest::newRow("limits with blanks") << "春季运动会" << QStringList{" 3 ", "0", "12"} << day
                                            << day << QString();
        QTest::newRow("opening after closing")
            << "春季运动会" << twos << day.addDays(1) << day
            << QStringLiteral("开幕日期不能在闭幕日期之后！");
        QTest::newRow("blank name") << "   " << twos << day << day << required;
        QTest::newRow("blank limit") << "春季运动会" << QStringList{"2", " ", "2"} << day << day
                                     << required;
        // The message names the limit by position: the third limit is refused as the per-age-group
        // limit and the first, below, as the per-event limit.
        QTest::newRow("limit not a number")
            << "春季运动会" << QStringList{"2", "2", "两"} << day << day
            << QStringLiteral("每组别限报必须是不小于0的整数！");
        QTest::newRow("negative limit") << "春季运动会" << QStringList{"-1", "2", "2"} << day << day
                                        << QStringLiteral("每项限报必须是不小于0的整数！");
    }
    void saveChecks()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, limits);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, refusal);
        MeetDraft input;
        input.name = name;
        input.fromDate = from;
        input.toDate = to;
        input.limit1 = limits[0];
        input.limit2 = limits[1];
        input.limit3 = limits[2];
        try {
            // On acceptance the case must expect no refusal, and each parsed limit must equal its
            // trimmed string read as an integer.
            const MeetLimits got = checkMeet(input);
            QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
            QCOMPARE(got.perEventAndUnit, limits[0].trimmed().toInt());
            QCOMPARE(got.perAthlete, limits[1].trimmed().toInt());
            QCOMPARE(got.perAgeGroup, limits[2].trimmed().toInt());
        } catch (const Error& e) {
            QCOMPARE(e.message(), refusal);
            QCOMPARE(e.caption(), QStringLiteral("提示"));
        }
    }

    void newMeetTakesItsKeyAndStartsUnlocked()
    {
        auto db = test::freshDb();
        // Counter B is set to 40, so the new meet must take key 40 and leave the counter at 41.
        Ids::setNext(*db, QLatin1Char('B'), 40);
        MeetDraft meet;
        meet.name = QStringLiteral("春季运动会");
        meet.fromDate = QDate(2024, 5, 10);
        meet.toDate = QDate(2024, 5, 12);
        meet.place = QStringLiteral("体育场");
        QCOMPARE(saveMeet(*db, meet), 40);

        const Row r = storedMeet(*db, 40);
        QCOMPARE(r.text(QStringLiteral("GameName")), meet.name);
        // Dates are stored as date-times at midnight.
        QCOMPARE(r.dateTime(QStringLiteral("FromDate")), QDateTime(meet.fromDate, QTime(0, 0)));
        QCOMPARE(r.dateTime(QStringLiteral("ToDate")), QDateTime(meet.toDate, QTime(0, 0)));
        QCOMPARE(r.text(QStringLiteral("Place")), meet.place);
        QCOMPARE(r.toInt(QStringLiteral("IsLock")), 0);
        QCOMPARE(r.toInt(QStringLiteral("GameStatus")), 0);
        // The draft sets no limits, so each is expected to be stored as kDefaultMeetLimit.
        for (const char* limit : {"Limit1", "Limit2", "Limit3"})
            QCOMPARE(r.toInt(QLatin1String(limit)), kDefaultMeetLimit);
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('B')), 41);
    }

    void editWritesStatusAndLimitsAndKeepsTheLock()
    {
        auto db = test::freshDb();
        // The existing meet is locked, which lets the test check that an edit keeps IsLock.
        db->exec(QStringLiteral("INSERT INTO Game(GameID,GameName,IsLock,GameStatus,Limit1,Limit2,"
                                "Limit3) VALUES(7,'秋季运动会',1,0,2,2,2)"));
        MeetDraft meet;
        meet.id = 7;
        meet.name = QStringLiteral("秋季运动会（补赛）");
        // Finished is stored as GameStatus 1, matching its position in meetStatusNames().
        meet.status = MeetStatus::Finished;
        // " 5 " is trimmed to 5 and "0" is kept. Limit2 stays unset and reads 2, which is both its
        // old value and kDefaultMeetLimit.
        meet.limit1 = QStringLiteral(" 5 ");
        meet.limit3 = QStringLiteral("0");
        QCOMPARE(saveMeet(*db, meet), 7);

        const Row r = storedMeet(*db, 7);
        QCOMPARE(r.text(QStringLiteral("GameName")), meet.name);
        QCOMPARE(r.toInt(QStringLiteral("GameStatus")), 1);
        QCOMPARE(r.toInt(QStringLiteral("IsLock")), 1);
        QCOMPARE(r.toInt(QStringLiteral("Limit1")), 5);
        QCOMPARE(r.toInt(QStringLiteral("Limit2")), 2);
        QCOMPARE(r.toInt(QStringLiteral("Limit3")), 0);
        // Dates left blank are stored as none.
        QVERIFY(!r.dateTime(QStringLiteral("FromDate")).isValid());
        // Still one row, so saving with an id updates that meet rather than adding a new one.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Game")).toInt(), 1);
    }

    void refusedSaveChangesNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("refusal");
        const QDate day(2024, 5, 10);
        // An id of 0 saves a new meet, 1 edits meet 1 from twoMeets(), and 9 names a meet that
        // does not exist.
        QTest::newRow("new, opening after closing")
            << 0 << "春季运动会" << "2" << day.addDays(1) << "开幕日期不能在闭幕日期之后！";
        QTest::newRow("new, blank name") << 0 << " " << "2" << day << "标有红色星号的项目必填，谢谢合作！";
        // "2.5" is not an integer, and because it is limit1 the message names the per-event limit.
        QTest::newRow("edit, limit not a number")
            << 1 << "第1届运动会" << "2.5" << day << "每项限报必须是不小于0的整数！";
        // Refused alike on both backends, not stored whole by SQLite only.
        QTest::newRow("new, name longer than its column")
            << 0 << QString(256, QChar(u'名')) << "2" << day << "字段“GameName”最多255个字符。";
        QTest::newRow("edit, name longer than its column")
            << 1 << QString(256, QChar(u'名')) << "2" << day << "字段“GameName”最多255个字符。";
        QTest::newRow("edit of a meet that is gone")
            << 9 << "第9届运动会" << "2" << day << "编号为 9 的运动会不存在。";
    }
    void refusedSaveChangesNothing()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, limit);
        QFETCH(QDate, from);
        QFETCH(QString, refusal);
        auto db = twoMeets();
        const QStringList before = contents(*db);
        const Row meetBefore = storedMeet(*db, 1);
        // A refused new meet must not use up a key from counter B.
        const int next = Ids::peekNext(*db, QLatin1Char('B'));
        MeetDraft meet;
        meet.id = id;
        meet.name = name;
        meet.limit1 = limit;
        meet.fromDate = from;
        // The closing date is fixed while the opening date varies, so from = closing + 1 day is
        // the only date refusal.
        meet.toDate = QDate(2024, 5, 10);
        try {
            saveMeet(*db, meet);
            QFAIL("no refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), refusal);
        }
        QCOMPARE(contents(*db), before);
        QCOMPARE(storedMeet(*db, 1).text(QStringLiteral("GameName")),
                 meetBefore.text(QStringLiteral("GameName")));
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('B')), next);
    }

    void statusNamesByPosition()
    {
        // GameStatus is an index into these names: 0 is the first and 1 the second.
        QCOMPARE(meetStatusNames(), (QStringList{"举行中", "举行完毕"}));
        QCOMPARE(kDefaultMeetLimit, 2);
    }

    void deleteRemovesExactlyTheMeetsListedData()
    {
        auto db = twoMeets();
        const QStringList before = contents(*db);
        test::ScriptedPrompter prompter;
        // No answers are scripted here, and the delete is expected to go ahead and report true.
        QVERIFY(deleteMeet(*db, prompter, 1));
        QCOMPARE(prompter.texts(), QStringList{kQuestion});
        QCOMPARE(prompter.shown[0].caption, QStringLiteral("提示"));
        // Exactly the listed rows go. Meet 1's Scene and GameUnitAlmightiness rows, the shared
        // unit and every meet 2 row stay.
        QCOMPARE(contents(*db), without(before, kMeet1Removed));
        // The other meet still has all of it.
        QVERIFY(contents(*db).contains(QStringLiteral("GameUnitPlayer:261")));
        QVERIFY(contents(*db).contains(QStringLiteral("Scene:131")));
        QVERIFY(contents(*db).contains(QStringLiteral("GameUnitAlmightiness:171")));
    }

    void answeringNoKeepsEverything()
    {
        auto db = twoMeets();
        const QStringList before = contents(*db);
        test::ScriptedPrompter prompter;
        // A no answer makes deleteMeet return false and remove nothing.
        prompter.confirmAnswers = {false};
        QVERIFY(!deleteMeet(*db, prompter, 1));
        QCOMPARE(contents(*db), before);
    }

    // The GameSchool statement fails after the others before it have run: they are all undone.
    void aFailingStatementLeavesEverything()
    {
        auto db = twoMeets();
        const QStringList before = contents(*db);
        // With GameSchool renamed, the statement against it fails. The table is renamed back
        // before contents() runs, since contents() reads GameSchool.
        db->exec(QStringLiteral("ALTER TABLE GameSchool RENAME TO GameSchoolAway"));
        test::ScriptedPrompter prompter;
        QVERIFY_THROWS_EXCEPTION(Error, deleteMeet(*db, prompter, 1));
        db->exec(QStringLiteral("ALTER TABLE GameSchoolAway RENAME TO GameSchool"));
        QCOMPARE(contents(*db), before);
    }

    void unknownMeetIsRefusedWithoutAsking()
    {
        auto db = twoMeets();
        test::ScriptedPrompter prompter;
        try {
            // Meet 3 does not exist, so the refusal must come before any question is shown.
            deleteMeet(*db, prompter, 3);
            QFAIL("no refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("编号为 3 的运动会不存在。"));
        }
        QVERIFY(prompter.shown.isEmpty());
    }

    void cliDeletesWithYesAndPrintsTheKey()
    {
        // Each block lets its Db go before the command line is run against the database
        // test::currentSpec() names.
        QStringList before;
        {
            auto db = twoMeets();
            before = contents(*db);
        }
        test::CliRun r = test::cli({QStringLiteral("meets"), QStringLiteral("delete"), QStringLiteral("--meet"),
                     QStringLiteral("1")});
        // Without --yes the command asks on the error output, exits with 1, prints nothing on
        // standard output and deletes nothing.
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(kQuestion), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        {
            Db db(test::currentSpec());
            QCOMPARE(contents(db), before);
        }
        r = test::cli({QStringLiteral("meets"), QStringLiteral("delete"), QStringLiteral("--meet"),
                 QStringLiteral("1"), QStringLiteral("--yes")});
        QCOMPARE(r.code, 0);
        // With --yes it exits with 0 and prints the deleted meet's key followed by a newline.
        QCOMPARE(r.out, QStringLiteral("1\n"));
        Db db(test::currentSpec());
        QCOMPARE(contents(db), without(before, kMeet1Removed));
    }

    void cliRefusalsAndUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        // An unknown meet is a refusal (1); a missing, non-numeric or extra-punctuated meet, or a
        // missing or unknown verb, is a usage error (2).
        QTest::newRow("unknown meet") << QStringList{"meets", "delete", "--meet", "9", "--yes"} << 1;
        QTest::newRow("no meet") << QStringList{"meets", "delete", "--yes"} << 2;
        QTest::newRow("meet not a number") << QStringList{"meets", "delete", "--meet", "1;", "--yes"}
                                           << 2;
        QTest::newRow("no verb") << QStringList{"meets", "--meet", "1", "--yes"} << 2;
        QTest::newRow("unknown verb") << QStringList{"meets", "drop", "--meet", "1", "--yes"} << 2;
    }
    void cliRefusalsAndUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QStringList before;
        {
            auto db = twoMeets();
            before = contents(*db);
        }
        const test::CliRun r = test::cli(args);
        QCOMPARE(r.code, code);
        // Every case writes something to the error output, nothing to standard output, and leaves
        // the data as it was.
        QVERIFY(!r.err.isEmpty());
        QVERIFY(r.out.isEmpty());
        Db db(test::currentSpec());
        QCOMPARE(contents(db), before);
    }
};

VELMORA_DB_TEST_MAIN(TestMeets)
#include "tst_meets.moc"
