// Exchange files: producing the entry and results files of a meet, and
// receiving a completed entry database in place of the local meets.
#include "core/data/Ids.h"
#include "core/data/Schema.h"
#include "core/data/Settings.h"
#include "core/exchange/EntryReception.h"
#include "core/exchange/ExchangeExport.h"
#include "core/exchange/JetFile.h"
#include "core/exchange/ReceivedEntries.h"
#include "core/reference/AthleteCommands.h"
#include "support/JetReaders.h"
#include "support/JetWriter.h"
#include "support/MeetBuilder.h"
#include "support/ReceivedFiles.h"
#include "support/Refusal.h"
#include "support/TestDb.h"
#include "support/ToolRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

using namespace velmora;

namespace {

// Exercises the exchange of meet data with a website. writeExchangeFile copies one meet into an
// Access (Jet) or SQLite file, either an entry file carrying unit accounts or a results file.
// readReceivedEntries, planReception and receiveEntries take a completed entry file back,
// replacing every local meet. Meets seeds the source database, and helpers read produced files
// through a named SQLite connection, Access files through their SQLite copy. dump flattens a whole
// database to sorted text so receptions can be compared. Refusal tests also check that the refused
// file or database is left exactly as it was.
constexpr int kMeet = 1;
constexpr int kOtherMeet = 2;
constexpr int kLongJump = 10;
constexpr int kRelay = 11;
constexpr int kCombined = 12;

// Two meets; the first has a field event, a relay and a combined event,
// two of its three units, athletes, entries and a relay team.
struct Meets {
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};

    // Meet 1 ends with 3 events, 1 component, units 1 and 2, athletes 1 and 2, and entries 100,
    // 101 and relay 102 with one member. Meet 2 holds unit 3, athlete 3 and entry 200, which an
    // entry file for meet 1 must leave out.
    Meets()
    {
        build.meet({.id = kMeet, .name = QStringLiteral("区运动会")});
        build.meet({.id = kOtherMeet, .name = QStringLiteral("春季运动会")});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中"), .meet = kMeet});
        build.unit({.id = 2, .name = QStringLiteral("第二中学"), .shortName = QStringLiteral("二中"), .meet = kMeet});
        build.unit({.id = 3, .name = QStringLiteral("实验小学"), .shortName = QStringLiteral("实小"), .meet = kOtherMeet});
        // Stored with record unit (分数); after reception the event reads 米 while a received entry
        // keeps (分数).
        build.event({.id = kLongJump, .meet = kMeet, .recordUnit = QStringLiteral("(分数)")});
        build.event({.id = kRelay, .meet = kMeet, .kind = QStringLiteral("径赛"), .item = QStringLiteral("4×100米接力"),
                     .recordUnit = QStringLiteral("秒"), .largerIsBetter = false, .team = true});
        build.event({.id = kCombined, .meet = kMeet, .item = QStringLiteral("五项全能"),
                     .recordUnit = QStringLiteral("分"), .combined = true});
        build.event({.id = 20, .meet = kOtherMeet, .item = QStringLiteral("跳高")});
        build.component({.id = 1, .event = kCombined, .item = QStringLiteral("跳远")});
        const int a = build.athlete({.id = 1, .meet = kMeet, .unit = 1, .name = QStringLiteral("张三")});
        build.athlete({.id = 2, .meet = kMeet, .unit = 2, .name = QStringLiteral("李四")});
        build.athlete({.id = 3, .meet = kOtherMeet, .unit = 3, .name = QStringLiteral("王五")});
        build.entry({.id = 100, .meet = kMeet, .event = kLongJump, .unit = 1, .player = a, .name = QStringLiteral("张三")});
        build.entry({.id = 101, .meet = kMeet, .event = kLongJump, .unit = 2, .player = 2, .name = QStringLiteral("李四")});
        const int relay = build.entry({.id = 102, .meet = kMeet, .event = kRelay, .unit = 1, .player = -1,
                                       .name = QStringLiteral("第一中学")});
        build.member(relay, QStringLiteral("张三"));
        build.entry({.id = 200, .meet = kOtherMeet, .event = 20, .unit = 3, .player = 3, .name = QStringLiteral("王五")});
    }
};

// An Access file is read through its SQLite copy, so one statement checks both kinds.
QString readable(const QString& path)
{
    return JetFile::looksLikeJet(path) ? test::sqliteCopyOf(path) : path;
}

// Whole file as bytes, or empty when it cannot be opened, so a missing file compares as empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs one query on a produced file and returns the first column of its first row as an integer,
// or -1 when the query fails or returns nothing. The named connection peek leaves the default
// connection untouched.
int fileCount(const QString& path, const QString& sql)
{
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(readable(path));
        db.open();
        QSqlQuery q(db);
        if (q.exec(sql) && q.next())
            n = q.value(0).toInt();
        db.close();
    }
    // Called after the block has destroyed db and q, since Qt warns that a connection is still in
    // use if they outlive removeDatabase.
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return n;
}

QStringList fileColumns(const QString& path, const QString& table)
{
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(readable(path));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
        while (q.next())
            names << q.value(0).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return names;
}

// Every row of every table, as text, for comparing a database before and
// after, or two databases; the time stamps each writes for itself (when it
// was made, when it received) left out.
QString dump(Db& db)
{
    static const QStringList stamps{QStringLiteral("RunDate"), QStringLiteral("UpdateTime"),
                                    QStringLiteral("LastLogin")};
    QString text;
    for (const TableDef& table : schemaTables()) {
        QStringList columns;
        // AutoKey columns are left out with the stamps, so rows compare by their other columns.
        for (const ColumnDef& c : table.columns)
            if (!stamps.contains(c.name) && c.type != ColType::AutoKey)
                columns << c.name;
        text += table.name + QLatin1Char('\n');
        QStringList lines;
        for (const Row& r : db.query(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), table.name))) {
            QStringList cells;
            // Nulls come out as empty text, so null and empty compare equal here.
            for (int i = 0; i < r.count(); ++i)
                cells << r.value(i).toString();
            lines << cells.join(QLatin1Char('|'));
        }
        // Sorted so the order in which rows were inserted or returned makes no difference.
        lines.sort();
        text += lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return text;
}

} // namespace

class TestExchange : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function. dir_ is one directory for the whole object, so tests keep
    // distinct file names or remove a file before reusing its name.
    void init() { QVERIFY(dir_.isValid()); }

    void entryFileHoldsTheMeetWithItsOwnUnits_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("Access") << int(ExchangeFormat::Jet);
        QTest::newRow("SQLite") << int(ExchangeFormat::Sqlite);
    }
    // Each row writes its own file, named with the format number so the two rows do not share one.
    void entryFileHoldsTheMeetWithItsOwnUnits()
    {
        QFETCH(int, format);
        Meets m;
        const QString file = dir_.filePath(QStringLiteral("区运动会%1.ddb").arg(format));
        std::vector<int> steps;
        // Records each step once, when it changes, and keeps the last progress reported for it.
        std::map<int, std::pair<int, int>> last; // done and total each step ended with
        writeExchangeFile(*m.db, kMeet, file, ExchangeKind::Entries, ExchangeFormat(format),
                          [&](int step, int done, int total) {
            if (steps.empty() || steps.back() != step)
                steps.push_back(step);
            last[step] = {done, total};
        });
        // Nine steps counted down from 9 to 1. Step 5, GameUnit, ends at 3 of 3 for the meet's
        // three entries.
        QCOMPARE(steps, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
        QCOMPARE(last[5], std::pair(3, 3)); // GameUnit
        // Every step must finish with done equal to total.
        for (const auto& [step, ended] : last)
            QCOMPARE(ended.first, ended.second);
        // Each of the nine tables has the schema's columns in the schema's order, in both formats.
        for (const char* table : {"Game", "GameItems", "GameAlmightinessItems", "GameSchool", "GameUnit",
                                  "GameUnitAlmightiness", "GameUnitPlayer", "Player", "School"}) {
            QStringList expected;
            for (const ColumnDef& c : schemaTable(QLatin1String(table)).columns)
                expected << c.name;
            QCOMPARE(fileColumns(file, QLatin1String(table)), expected);
        }
        // Only meet 1 goes in: 3 events, 1 component, 3 entries, 1 team member, 2 athletes and its
        // 2 units. Unit 3 of meet 2 stays out.
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM Game"), 1);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM GameItems"), 3);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM GameAlmightinessItems"), 1);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM GameUnit"), 3);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM GameUnitPlayer"), 1);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM Player"), 2);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM School"), 2);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM School WHERE SchoolID=3"), 0);
        // Stored as this program stores them (the Access file as Access
        // types, read through its copy): yes/no as 0/1, dates as text.
        QCOMPARE(fileCount(file, "SELECT IsTeam FROM GameItems WHERE GameItemsID=11"), 1);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM GameItems WHERE RunDate='2026-05-04 09:30:00'"), 3);
        // No SQLite write-ahead log is left beside the file.
        QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));
    }

    // A results file carries every unit (3, meet 2's included) but only meet 1's entries. Written
    // again over the same file, it is refilled, and a table of its own (Notes) survives.
    void resultsFileHoldsEveryUnitAndRefillsOnTheSecondRun()
    {
        Meets m;
        const QString file = dir_.filePath(QStringLiteral("results.fdb"));
        writeExchangeFile(*m.db, kMeet, file, ExchangeKind::Results, ExchangeFormat::Sqlite);
        // Adds an unrelated table between the two runs.
        test::execOnFile(file, {QStringLiteral("CREATE TABLE Notes (Text TEXT)"),
                                QStringLiteral("INSERT INTO Notes VALUES ('kept')")});
        writeExchangeFile(*m.db, kMeet, file, ExchangeKind::Results, ExchangeFormat::Sqlite);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM School"), 3);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM GameUnit"), 3);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM Notes"), 1);
    }

    // The entry site needs each unit's online-entry account and password;
    // the public results site must not get them.
    void onlyTheEntryFileCarriesTheUnitsAccounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("withAccounts");
        // withAccounts counts the units expected to keep both fields: the entry file's 2, and none
        // in a results file.
        QTest::newRow("entries, Access") << int(ExchangeKind::Entries) << int(ExchangeFormat::Jet) << 2;
        QTest::newRow("results, Access") << int(ExchangeKind::Results) << int(ExchangeFormat::Jet) << 0;
        QTest::newRow("entries, SQLite") << int(ExchangeKind::Entries) << int(ExchangeFormat::Sqlite) << 2;
        QTest::newRow("results, SQLite") << int(ExchangeKind::Results) << int(ExchangeFormat::Sqlite) << 0;
    }
    void onlyTheEntryFileCarriesTheUnitsAccounts()
    {
        QFETCH(int, kind);
        QFETCH(int, format);
        QFETCH(int, withAccounts);
        Meets m;
        // Gives every unit an account and password built from its key before producing.
        m.db->exec(QStringLiteral("UPDATE School SET AccountNO='unit' || SchoolID, Password='secret' || SchoolID"));
        const QString file = dir_.filePath(QStringLiteral("file%1%2.db").arg(kind).arg(format));
        writeExchangeFile(*m.db, kMeet, file, ExchangeKind(kind), ExchangeFormat(format));
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM School WHERE AccountNO LIKE 'unit%' "
                                 "AND Password LIKE 'secret%'"),
                 withAccounts);
        // All other units must have both fields null, while the rest of the row, such as the short
        // name, is kept.
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM School WHERE AccountNO IS NULL AND Password IS NULL"),
                 fileCount(file, "SELECT COUNT(*) FROM School") - withAccounts);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM School WHERE SchoolID=1 AND ShortName='一中'"), 1);
    }

    // Deleting members and then entries leaves meet 1 with none. The entry tables come out empty,
    // while events and units are still written.
    void meetWithoutEntriesGivesEmptyEntryTables()
    {
        Meets m;
        m.db->exec(QStringLiteral("DELETE FROM GameUnitPlayer"));
        m.db->exec(QStringLiteral("DELETE FROM GameUnit"));
        const QString file = dir_.filePath(QStringLiteral("empty.ddb"));
        writeExchangeFile(*m.db, kMeet, file, ExchangeKind::Entries);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM GameUnit"), 0);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM GameUnitAlmightiness"), 0);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM GameUnitPlayer"), 0);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM GameItems"), 3);
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM School"), 2);
    }

    // An empty content means no file exists beforehand; otherwise the file starts with that text.
    // Unknown meet 99 is refused in both formats.
    void producingIsRefusedWithoutTouchingTheFile_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("meet");
        QTest::addColumn<QString>("message");
        const int jet = int(ExchangeFormat::Jet);
        const int sqlite = int(ExchangeFormat::Sqlite);
        QTest::newRow("not a database") << sqlite << QByteArray("just some text\n") << kMeet
                                        << QStringLiteral("不是数据库文件");
        QTest::newRow("not an Access database") << jet << QByteArray("just some text\n") << kMeet
                                                << QStringLiteral("不是 Access 数据库");
        QTest::newRow("unknown meet, SQLite") << sqlite << QByteArray() << 99 << QStringLiteral("编号为 99 的运动会不存在");
        QTest::newRow("unknown meet, Access") << jet << QByteArray() << 99 << QStringLiteral("编号为 99 的运动会不存在");
    }
    void producingIsRefusedWithoutTouchingTheFile()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, content);
        QFETCH(int, meet);
        QFETCH(QString, message);
        Meets m;
        const QString file = dir_.filePath(QStringLiteral("x.ddb"));
        // Removes whatever an earlier row left under this name, since dir_ is shared.
        QFile::remove(file);
        if (!content.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Producing must be refused with a message containing the row's text.
        QVERIFY(test::refusalOf([&] {
                    writeExchangeFile(*m.db, meet, file, ExchangeKind::Entries, ExchangeFormat(format));
                }).contains(message));
        // A refused call must neither create the file nor change a byte of an existing one.
        if (content.isEmpty()) {
            QVERIFY(!QFile::exists(file));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
        }
    }

    // A SQLite file whose Game table has other columns is refused, and its own row stays.
    void fileWhoseTableHasOtherColumnsIsRefused()
    {
        Meets m;
        const QString file = dir_.filePath(QStringLiteral("other.ddb"));
        QFile::remove(file);
        test::execOnFile(file, {QStringLiteral("CREATE TABLE Game (GameID INTEGER, Name TEXT)"),
                                QStringLiteral("INSERT INTO Game VALUES (5, 'x')")});
        QVERIFY(test::refusalOf([&] {
                    writeExchangeFile(*m.db, kMeet, file, ExchangeKind::Entries, ExchangeFormat::Sqlite);
                }).contains(QStringLiteral("数据表 Game 与本程序的格式不同")));
        QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM Game"), 1);
    }

    // Another workstation adding an athlete while entries are received
    // waits for the reception (here it stops waiting at once and says so)
    // instead of taking a key the file brings.
    void athleteAddedDuringReceptionWaitsForIt()
    {
        Meets m;
        const QString produced = dir_.filePath(QStringLiteral("during.ddb"));
        writeExchangeFile(*m.db, kMeet, produced, ExchangeKind::Entries);
        // Takes the produced file's rows and adds athlete 500 as a completed file would bring it.
        test::ReceivedContent content = test::receivedFromProduced(produced);
        test::tableOf(content, QStringLiteral("Player")).rows.push_back(
            {500, kMeet, 2, QStringLiteral("0500"), QStringLiteral("陈七"), QStringLiteral("男子"), QString(), QString(),
             QString(), 1, QStringLiteral("甲组")});
        const QString received = dir_.filePath(QStringLiteral("during.mdb"));
        test::writeReceivedSqlite(received, content);
        // Sets the next E key to 500, the same PlayerID the received row brings.
        Ids::setNext(*m.db, QLatin1Char('E'), 500);

        // A second connection to the same database, as another workstation would hold. It waits at
        // most 200 ms for a lock (lock_timeout on PostgreSQL, busy_timeout on SQLite), so the
        // attempt fails quickly instead of hanging.
        Db other(test::currentSpec());
        other.exec(test::isPostgres() ? QStringLiteral("SET lock_timeout TO '200ms'")
                                      : QStringLiteral("PRAGMA busy_timeout=200"));
        std::optional<QString> refusal;
        // The progress callback runs while the reception holds the database. On its first call the
        // other connection tries to save an athlete; later calls do nothing.
        receiveEntries(*m.db, readReceivedEntries(received), 0, [&](int, int, int) {
            if (refusal)
                return;
            AthleteDraft added;
            added.meetId = kMeet;
            added.schoolId = 1;
            added.name = QStringLiteral("赵八");
            added.sex = QStringLiteral("男子");
            refusal = test::refusalOf([&] { saveAthlete(other, added); });
        });
        // value_or turns a callback that never ran into a failing comparison that says so.
        QCOMPARE(refusal.value_or(QStringLiteral("not tried")), QStringLiteral("另一台工作站正在修改这些数据，请稍后再试。"));
        QCOMPARE(m.db->scalar(QStringLiteral("SELECT Name FROM Player WHERE PlayerID=500")).toString(),
                 QStringLiteral("陈七"));
        // Three athletes: the file's two plus 500, and not the refused one.
        QCOMPARE(m.db->scalar(QStringLiteral("SELECT COUNT(*) FROM Player")).toInt(), 3);
    }

    // Produce, let the "site" add an athlete and an entry, receive into a
    // database holding other meets.
    void roundTripReplacesEveryMeet()
    {
        const QString produced = dir_.filePath(QStringLiteral("round.ddb"));
        {
            // The producing meets live only in this block; only the file leaves it.
            Meets m;
            writeExchangeFile(*m.db, kMeet, produced, ExchangeKind::Entries);
        }
        test::ReceivedContent content = test::receivedFromProduced(produced);
        // Column 7 of the first School row is the remark that the check on unit 1 reads back.
        test::tableOf(content, QStringLiteral("School")).rows[0][7] = QStringLiteral("队医：赵六");
        test::tableOf(content, QStringLiteral("Player")).rows.push_back(
            {500, kMeet, 2, QStringLiteral("0500"), QStringLiteral("陈七"), QStringLiteral("男子"), QString(), QString(),
             QString(), 1, QStringLiteral("甲组")});
        // Entry 900 enters athlete 500, of unit 2, in the long jump.
        test::tableOf(content, QStringLiteral("GameUnit")).rows.push_back(
            {900, kMeet, 2, 500, kLongJump, QStringLiteral("陈七"), QString()});
        const QString received = dir_.filePath(QStringLiteral("round.mdb"));
        test::writeReceivedSqlite(received, content);

        // The receiving database has a meet of its own and a combined-event
        // definition for an event the file brings again.
        std::unique_ptr<Db> db = test::freshDb();
        test::MeetBuilder build(*db);
        build.meet({.id = 7, .name = QStringLiteral("旧运动会")});
        build.unit({.id = 40, .name = QStringLiteral("旧单位"), .meet = 7});
        build.dictionaryEvent({.id = 30, .item = QStringLiteral("五项全能"), .combined = true});
        build.dictionaryEvent({.id = 31, .item = QStringLiteral("铅球")});
        // Definitions for both dictionary events: 30's belongs to 五项全能, which the file brings
        // again, and 31's to 铅球, which it does not.
        db->exec(QStringLiteral("INSERT INTO SetAlmightinessItems (SetAlmightinessItemsID, SetItemsID, PlayItem) "
                                "VALUES (1, 30, '跳远'), (2, 31, '无用')"));
        build.event({.id = 70, .meet = 7, .item = QStringLiteral("五项全能"), .combined = true});
        build.component({.id = 5, .event = 70, .item = QStringLiteral("跳远")});
        // A photo-finish time and a heat wind of its own, under keys the file
        // brings again: they must not pass to the received entry and event.
        db->exec(QStringLiteral("INSERT INTO FinishTime(GameUnitID, ExactTime) VALUES(900, 101230)"));
        db->exec(QStringLiteral("INSERT INTO HeatWind(ItemID, RunGroup, Wind) VALUES(?, '1', 2.5)"), {kLongJump});

        const ReceivedEntries entries = readReceivedEntries(received);
        // The plan counts one local meet to replace. From the file it counts 1 meet, 3 events, 4
        // entries (the 3 produced plus 900) and 3 athletes (2 plus 500).
        const ReceptionPlan plan = planReception(*db, entries);
        QCOMPARE(plan.localMeets, 1);
        QCOMPARE(plan.receivedMeets, 1);
        QCOMPARE(plan.receivedEvents, 3);
        QCOMPARE(plan.receivedEntries, 4);
        QCOMPARE(plan.receivedAthletes, 3);
        receiveEntries(*db, entries, 10);

        // Meet 7 is replaced by the received meet.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Game")).toInt(), 1);
        QCOMPARE(db->scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("区运动会"));
        // The dictionary is rebuilt 1…n, each event pointing at its own row.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM SetItems")).toInt(), 3);
        // Each received event's OldItemID names the SetItems row with its own PlayItem, all within
        // 1 to 3.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameItems g JOIN SetItems s ON s.SetItemsID=g.OldItemID "
                                           "AND s.PlayItem=g.PlayItem AND s.SetItemsID BETWEEN 1 AND 3")).toInt(), 3);
        const Row jump = db->first(QStringLiteral("SELECT * FROM GameItems WHERE GameItemsID=?"), {kLongJump});
        // The long jump's (分数) became 米 with the mask, default, Config 8 and OrderIndex 999
        // checked here; the relay's 秒 becomes 分:秒.毫秒 below.
        QCOMPARE(jump.text(QStringLiteral("RecordUnit")), QStringLiteral("米"));
        QCOMPARE(jump.text(QStringLiteral("MaskString")), QStringLiteral("!90.00;1;_"));
        QCOMPARE(jump.text(QStringLiteral("DefaultValue")), QStringLiteral("00.00"));
        QCOMPARE(jump.toInt(QStringLiteral("Config")), 8);
        QCOMPARE(jump.toInt(QStringLiteral("OrderIndex")), 999);
        QCOMPARE(db->scalar(QStringLiteral("SELECT RecordUnit FROM GameItems WHERE GameItemsID=?"), {kRelay}).toString(),
                 QStringLiteral("分:秒.毫秒"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT NewRecord FROM SetItems WHERE PlayItem='五项全能'")).toString(),
                 QStringLiteral("9999.99"));
        // Entries, athletes, units and team members as received.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnit")).toInt(), 4);
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM FinishTime")).toInt(), 0);
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM HeatWind")).toInt(), 0);
        // The received entry keeps the record unit the file gave it, (分数), though its event now
        // reads 米.
        QCOMPARE(db->scalar(QStringLiteral("SELECT RecordUnit FROM GameUnit WHERE GameUnitID=900")).toString(),
                 QStringLiteral("(分数)"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT Remark FROM Player WHERE PlayerID=500")).toString(),
                 QStringLiteral("甲组"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT Remark FROM School WHERE SchoolID=1")).toString(),
                 QStringLiteral("队医：赵六"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT Name FROM School WHERE SchoolID=2")).toString(),
                 QStringLiteral("第二中学"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT PlayerName FROM GameUnitPlayer")).toString(), QStringLiteral("张三"));
        // Every unit in every meet; the old meet and unit are gone.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameSchool")).toInt(), 2);
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM School WHERE SchoolID=40")).toInt(), 0);
        // Points: places 0…8 per event, the relay's first place doubled.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Pay")).toInt(), 27);
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Pay WHERE GameItemID=? GROUP BY GameItemID"), {kRelay})
                     .toInt(), 9);
        QCOMPARE(db->scalar(QStringLiteral("SELECT Pay FROM Pay WHERE GameItemID=? AND StortNO=1"), {kRelay}).toDouble(),
                 18.0);
        QCOMPARE(db->scalar(QStringLiteral("SELECT Pay FROM Pay WHERE GameItemID=? AND StortNO=0"), {kRelay}).toDouble(),
                 10.0);
        // Components of the replaced events go; the dictionary's definition
        // follows its event to the new key, the unmatched one goes.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameAlmightinessItems")).toInt(), 0);
        // Of the two dictionary definitions only 跳远 for 五项全能 remains, now on that event's rebuilt
        // SetItems row.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM SetAlmightinessItems")).toInt(), 1);
        QCOMPARE(db->scalar(QStringLiteral("SELECT s.PlayItem FROM SetAlmightinessItems a JOIN SetItems s "
                                           "ON s.SetItemsID=a.SetItemsID")).toString(), QStringLiteral("五项全能"));
        // New keys continue after the received ones.
        QVERIFY(Ids::allocate(*db, QLatin1Char('E')) > 500);
        QVERIFY(Ids::allocate(*db, QLatin1Char('I')) > 900);
        QVERIFY(Ids::allocate(*db, QLatin1Char('F')) > kCombined);
        QVERIFY(Ids::allocate(*db, QLatin1Char('A')) > 3);
        QVERIFY(Ids::allocate(*db, QLatin1Char('J'))
                > db->scalar(QStringLiteral("SELECT MAX(GameUnitPlayerID) FROM GameUnitPlayer")).toInt());
    }

    // What a site returns as a password-protected Jet 4 file gives the same
    // database as the same rows in SQLite.
    void jetFileReceivesLikeSqlite()
    {
        const QString produced = dir_.filePath(QStringLiteral("jet.ddb"));
        {
            Meets m;
            writeExchangeFile(*m.db, kMeet, produced, ExchangeKind::Entries);
        }
        test::ReceivedContent content = test::receivedFromProduced(produced);
        // The added athlete's seventh value is filled with a date, so that value passes through
        // both readers.
        test::tableOf(content, QStringLiteral("Player")).rows.push_back(
            {500, kMeet, 2, QStringLiteral("0500"), QStringLiteral("陈七"), QStringLiteral("女子"), QStringLiteral("2012-03-04"),
             QString(), QString(), 1, QStringLiteral("乙组")});
        const QString lite = dir_.filePath(QStringLiteral("same.db"));
        const QString jet = dir_.filePath(QStringLiteral("same.mdb"));
        test::writeReceivedSqlite(lite, content);
        // The same rows written as a password-protected Jet file.
        test::writeReceivedJet(jet, content, QStringLiteral("B1F74D12F6AB6F8C"));

        QString fromLite;
        {
            // Each reception starts from a fresh database; the first is dropped before the second
            // is made.
            std::unique_ptr<Db> db = test::freshDb();
            receiveEntries(*db, readReceivedEntries(lite), 10);
            fromLite = dump(*db);
        }
        std::unique_ptr<Db> db = test::freshDb();
        receiveEntries(*db, readReceivedEntries(jet), 10);
        // Equal dumps mean the Jet reader gave exactly the rows the SQLite one did; the name check
        // shows the added athlete reached both.
        QCOMPARE(dump(*db), fromLite);
        QVERIFY(fromLite.contains(QStringLiteral("陈七")));
    }

    // An Access file the site already had is refilled: its other tables and
    // their rows stay, however often it is refilled; the nine tables hold
    // only the meet's rows.
    void accessFileRefilledKeepsItsOtherTables()
    {
        Meets m;
        const QString file = dir_.filePath(QStringLiteral("site.fdb"));
        // A site file with its own Notes table (long integer, text, date and memo, with a
        // 6000-character memo, an early date and a row of nulls) and a Game table with a different
        // column.
        test::writeJetFile(file, {{QStringLiteral("Notes"),
                                   {{QStringLiteral("Id"), JetType::LongInteger},
                                    {QStringLiteral("Text"), JetType::Text, 50},
                                    {QStringLiteral("At"), JetType::DateTime},
                                    {QStringLiteral("Body"), JetType::Memo}},
                                   {{1, QStringLiteral("留言"), QDateTime(QDate(1890, 5, 6), QTime()),
                                     QString(6000, QChar(0x4e2d))},
                                    {2, QVariant(), QVariant(), QVariant()}}},
                                  {QStringLiteral("Game"), {{QStringLiteral("Old"), JetType::Text, 10}}, {{"旧"}}}});
        // Reads Notes back with the program's Jet reader, giving the memo's length rather than its
        // text.
        const auto notes = [&] {
            const JetFile jet(file);
            QStringList rows;
            for (const QVariantList& row : jet.rows(QStringLiteral("Notes"), {"Id", "Text", "At", "Body"}))
                rows << QStringLiteral("%1|%2|%3|%4").arg(row[0].toString(), row[1].toString(),
                                                          row[2].toDateTime().toString(Qt::ISODate))
                                                         .arg(row[3].toString().size());
            return rows;
        };
        const QStringList before = notes();
        QCOMPARE(before, (QStringList{"1|留言|1890-05-06T00:00:00|6000", "2|||0"}));
        // Two refills: Notes must read the same each time, Game holds one row, and School and
        // GameUnit hold the results file's 3 and 3.
        for (int run = 0; run < 2; ++run) {
            writeExchangeFile(*m.db, kMeet, file, ExchangeKind::Results);
            QCOMPARE(notes(), before);
            QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM Game"), 1);
            QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM School"), 3);
            QCOMPARE(fileCount(file, "SELECT COUNT(*) FROM GameUnit"), 3);
        }
        // Ten tables: the nine written plus Notes.
        QCOMPARE(JetFile(file).tables().size(), 10);
    }

    // A file whose other tables cannot be kept is refused before anything is
    // written, and left as it was; nothing is left beside it.
    void accessFileThatCannotBeKeptIsLeftAsItWas()
    {
        Meets m;
        const QString folder = dir_.filePath(QStringLiteral("keep"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/site.ddb");
        // The site's own table holds a Binary column with two bytes.
        test::writeJetFile(file, {{QStringLiteral("Pictures"),
                                   {{QStringLiteral("Id"), JetType::LongInteger},
                                    {QStringLiteral("Data"), JetType::Binary, 16}},
                                   {{1, QByteArray("\x01\x02", 2)}}}});
        const QByteArray old = contents(file);
        const QString refusal =
            test::refusalOf([&] { writeExchangeFile(*m.db, kMeet, file, ExchangeKind::Entries); });
        QVERIFY2(refusal.contains(QStringLiteral("原有的数据不能保留")), qPrintable(refusal));
        QCOMPARE(contents(file), old);
        // Only the file itself is in its folder, so no temporary or copied file is left.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("site.ddb")});
    }

    // The Access file, read by the program's reader, by mdbtools and by
    // mdb-reader, and received back, gives the same as the SQLite file.
    void accessAndSqliteFilesGiveTheSameReception()
    {
        QString fromLite;
        QString fromJet;
        // Both formats go through the same steps, and the received file is written as Jet either
        // way, so the dumps differ only if what was read from the produced files differs.
        for (const ExchangeFormat format : {ExchangeFormat::Sqlite, ExchangeFormat::Jet}) {
            const QString produced = dir_.filePath(format == ExchangeFormat::Jet ? "same.ddb" : "same-lite.ddb");
            {
                Meets m;
                writeExchangeFile(*m.db, kMeet, produced, ExchangeKind::Entries, format);
            }
            test::ReceivedContent content = test::receivedFromProduced(produced);
            test::tableOf(content, QStringLiteral("Player")).rows.push_back(
                {500, kMeet, 2, QStringLiteral("0500"), QStringLiteral("陈七"), QStringLiteral("男子"), QString(),
                 QString(), QString(), 1, QStringLiteral("甲组")});
            test::tableOf(content, QStringLiteral("GameUnit")).rows.push_back(
                {900, kMeet, 2, 500, kLongJump, QStringLiteral("陈七"), QString()});
            const QString received = produced + QStringLiteral(".mdb");
            test::writeReceivedJet(received, content);
            std::unique_ptr<Db> db = test::freshDb();
            receiveEntries(*db, readReceivedEntries(received), 10);
            (format == ExchangeFormat::Jet ? fromJet : fromLite) = dump(*db);
            // Only the Jet file is then checked against the outside readers.
            if (format != ExchangeFormat::Jet)
                continue;
            const QStringList nine{"Game", "GameItems", "GameAlmightinessItems", "GameSchool", "GameUnit",
                                   "GameUnitAlmightiness", "GameUnitPlayer", "Player", "School"};
            // The program's reader lists exactly the nine tables, in this order.
            QCOMPARE(JetFile(produced).tables(), nine);
            // mdbtools and mdb-reader checks run only where those tools are installed.
            if (test::hasMdbTools()) {
                QCOMPARE(test::runTool("mdb-tables", {"-1", produced}).split('\n', Qt::SkipEmptyParts), nine);
                QCOMPARE(test::mdbExport(produced, "GameUnit").size(), 3);
            }
            if (test::hasMdbReader()) {
                // mdb-reader opens the file with the configured password and sees 9 tables, 3
                // GameUnit rows, and Game columns 2 and 11 typed datetime and boolean.
                const QJsonObject read = test::mdbReaderDump(produced, Settings::exchangePassword());
                QCOMPARE(read["password"].toString(), QStringLiteral("B1F74D12F6AB6F8C"));
                QCOMPARE(read["tables"].toObject().keys().size(), 9);
                QCOMPARE(read["tables"]["GameUnit"]["rows"].toArray().size(), 3);
                QCOMPARE(read["tables"]["Game"]["columns"][2]["type"].toString(), QStringLiteral("datetime"));
                QCOMPARE(read["tables"]["Game"]["columns"][11]["type"].toString(), QStringLiteral("boolean"));
            }
        }
        QCOMPARE(fromJet, fromLite);
        QVERIFY(fromJet.contains(QStringLiteral("陈七")));
    }

    // An organiser whose site uses another password sets it; one Access
    // cannot hold is refused before the file is touched.
    void thePasswordIsTheSetting()
    {
        Meets m;
        const QString file = dir_.filePath(QStringLiteral("password.ddb"));
        // Writes with a chosen password, then tries 21 characters, one over the limit of 20 the
        // refusal names.
        Settings::setExchangePassword(QStringLiteral("Site2026"));
        writeExchangeFile(*m.db, kMeet, file, ExchangeKind::Entries);
        const QByteArray written = contents(file);
        Settings::setExchangePassword(QString(21, QLatin1Char('x')));
        const QString refusal = test::refusalOf([&] { writeExchangeFile(*m.db, kMeet, file, ExchangeKind::Entries); });
        // Restored before the checks, since a failing QCOMPARE returns at once and a later test
        // compares the file's password with this setting.
        Settings::setExchangePassword(QStringLiteral("B1F74D12F6AB6F8C"));
        QCOMPARE(refusal, QStringLiteral("数据库密码最多 20 个字符。"));
        // The refused write leaves the earlier file byte for byte.
        QCOMPARE(contents(file), written);
        if (!test::hasMdbReader())
            QSKIP(qPrintable(test::whyNoMdbReader()));
        // The file's password is the one set when it was written.
        QCOMPARE(test::mdbReaderDump(file)["password"].toString(), QStringLiteral("Site2026"));
    }

    // Each row damages a valid received file one way: by SQL run on it, by cutting it in half
    // (truncate), or by replacing it with comma-separated text (text).
    void badFilesAreRefusedAndChangeNothing_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing table") << "DROP TABLE GameUnitPlayer" << "缺少数据表 GameUnitPlayer";
        QTest::newRow("missing column") << "ALTER TABLE School DROP COLUMN Staff" << "数据表 School 缺少字段 Staff";
        QTest::newRow("empty Game") << "DELETE FROM Game" << "不是Kestrav网的报名数据库，不能导入";
        QTest::newRow("not a number") << "UPDATE Player SET PlayerID='abc' WHERE PlayerID=2"
                                      << "数据表 Player 第 2 行的字段 PlayerID 不是整数";
        // Setting every entry's key to 100 makes the key repeat.
        QTest::newRow("repeated key") << "UPDATE GameUnit SET GameUnitID=100" << "编号 100 重复";
        // Seven characters where six is the limit.
        QTest::newRow("too long") << "UPDATE Player SET PlayerNO='1234567'" << "字段 PlayerNO 超过 6 个字符";
        QTest::newRow("truncated") << "truncate" << "报名数据库已损坏";
        QTest::newRow("not a database") << "text" << "不是报名数据库文件";
    }
    void badFilesAreRefusedAndChangeNothing()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        Meets m;
        const QString produced = dir_.filePath(QStringLiteral("bad.ddb"));
        writeExchangeFile(*m.db, kMeet, produced, ExchangeKind::Entries);
        const QString received = dir_.filePath(QStringLiteral("bad.mdb"));
        test::writeReceivedSqlite(received, test::receivedFromProduced(produced));
        if (damage == QStringLiteral("truncate") || damage == QStringLiteral("text")) {
            QFile f(received);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (damage == QStringLiteral("truncate")) {
                QVERIFY(f.resize(f.size() / 2));
            } else {
                QVERIFY(f.resize(0));
                f.write("GameID,GameName\n1,x\n");
            }
        } else {
            test::execOnFile(received, {damage});
        }
        // The database is dumped before and must dump the same after the refusal, whether reading
        // or receiving refused.
        const QString before = dump(*m.db);
        const QString refusal = test::refusalOf([&] {
            const ReceivedEntries entries = readReceivedEntries(received);
            receiveEntries(*m.db, entries, 10);
        });
        QVERIFY2(refusal.contains(message), qPrintable(refusal));
        QCOMPARE(dump(*m.db), before);
    }

private:
    // Created with the test object and removed with it, so every test function shares it.
    QTemporaryDir dir_;
};

VELMORA_DB_TEST_MAIN(TestExchange)
#include "tst_exchange.moc"
