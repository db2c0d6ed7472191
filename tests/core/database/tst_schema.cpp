// A new database: tables and columns in their documented order, initial
// content, idempotent init, and the upgrade of an older database.
#include "core/Error.h"
#include "core/data/Schema.h"
#include "core/data/Settings.h"
#include "core/database/Migrations.h"
#include "core/session/PasswordDigest.h"
#include "core/session/RightsCatalogue.h"
#include "support/TestDb.h"

#include <QSqlRecord>
#include <QtTest>

using namespace velmora;

namespace {

QStringList actualColumns(Db& db, const QString& table)
{
    // On PostgreSQL the record must be asked for in lower case, since unquoted names are folded;
    // names are lower-cased on both sides so that the comparison ignores case.
    const QSqlRecord rec = db.handle().record(db.backend() == Backend::Postgres ? table.toLower()
                                                                                 : table);
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i).toLower();
    return names;
}

QStringList documentedColumns(const QString& table)
{
    QStringList names;
    // schemaTable gives the columns in their documented order, which the comparison requires the
    // database to match.
    for (const ColumnDef& c : schemaTable(table).columns)
        names << c.name.toLower();
    return names;
}

int count(Db& db, const QString& table)
{
    // The table name goes straight into the SQL text, so this is used only with the fixed names of
    // this file.
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

} // namespace

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void everyTableHasItsColumnsInOrder()
    {
        auto db = test::freshDb();
        for (const TableDef& t : schemaTables())
            QCOMPARE(actualColumns(*db, t.name), documentedColumns(t.name));
        // The view VGameItems must expose exactly the columns of GameItems, in the same order.
        QCOMPARE(actualColumns(*db, QStringLiteral("VGameItems")),
                 documentedColumns(QStringLiteral("GameItems")));
    }

    void positionalInsertsFitTheTables()
    {
        auto db = test::freshDb();
        // Inserts without a column list depend on the count and order of columns, so any missing,
        // extra or reordered column makes one fail or put a value in the wrong column.
        const QStringList inserts = {
            "INSERT INTO Player VALUES(1,1,'001',1,'张三','男子','','','',0,'')",
            "INSERT INTO GameUnit VALUES(1,1,1,1,1,'张三','001','1','1','米','00.00','','',0,0,0,0,0,0,0,'')",
            "INSERT INTO GameUnitPlayer VALUES(1,1,1,'张三')",
            "INSERT INTO GameUnitAlmightiness VALUES(1,1,'跳远','米','!90.00;1;_','',1,'田赛',9,1,'','',0,0,0,'')",
            "INSERT INTO GameAlmightinessItems VALUES(1,1,'跳远','米','!90.00;1;_','00.00','田赛',9,1)",
            "INSERT INTO Pay VALUES(1,1,1,9)",
            "INSERT INTO GameSchool VALUES(1,1,0,0,0,0,0,0,0,0,0,0,0,0,0)",
            "INSERT INTO SceneItems VALUES(1,1,NULL,NULL)",
            "INSERT INTO UserRight VALUES(1,1)",
            "INSERT INTO SystemModel VALUES(999,'菜单','菜单','BtnNone')",
            "INSERT INTO LCDTitle VALUES(1,'男子100米',0,'2026-05-04 09:30:00','管理员',1)",
        };
        for (const QString& sql : inserts)
            db->exec(sql);
        // The last values of the LCDTitle insert, 0 and 1, must land in Displayable and IsNew,
        // which shows the columns before them are in place.
        QCOMPARE(db->scalar(QStringLiteral("SELECT Displayable FROM LCDTitle")).toInt(), 0);
        QCOMPARE(db->scalar(QStringLiteral("SELECT IsNew FROM LCDTitle")).toInt(), 1);
    }

    void externalTablesReadEmpty()
    {
        auto db = test::freshDb();
        // The external tables exist even though nothing here fills them; CS is queried by its own
        // column names.
        QVERIFY(db->query(QStringLiteral("SELECT * FROM SporterClass")).empty());
        QVERIFY(db->query(QStringLiteral("SELECT 准考证, 序号 FROM CS ORDER BY 序号")).empty());
        QVERIFY(db->query(QStringLiteral("SELECT * FROM MergeGameUnit")).empty());
    }

    void newDatabaseHasItsInitialContent()
    {
        auto db = test::freshDb();
        QCOMPARE(schemaVersion(*db), kSchemaVersion);
        QCOMPARE(count(*db, QStringLiteral("UpdateInfo")), 1);
        const Rows counters =
            db->query(QStringLiteral("SELECT Mark, TheNumber, Distance FROM SysParameter ORDER BY Mark"));
        // Twelve counters, marked A through L in order, each start at 1 in both TheNumber and
        // Distance.
        QCOMPARE(int(counters.size()), 12);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(counters[i].text(QStringLiteral("Mark")), QString(QChar('A' + i)));
            QCOMPARE(counters[i].toInt(QStringLiteral("TheNumber")), 1);
            QCOMPARE(counters[i].toInt(QStringLiteral("Distance")), 1);
        }
        // Each of the three default settings must exist and carry a non-empty ChineseKeyName.
        for (const char* key : {"DefaultRunWay", "DefaultConfig", "DefaultBreakGet"}) {
            const Row r = db->first(QStringLiteral("SELECT * FROM SystemSetting WHERE TheKey=?"),
                                    {QString::fromLatin1(key)});
            QVERIFY(r.count() > 0);
            QVERIFY(!r.text(QStringLiteral("ChineseKeyName")).isEmpty());
        }
        QCOMPARE(count(*db, QStringLiteral("SystemModel")), int(rightsCatalogue().size()));

        const Row admin = db->first(QStringLiteral("SELECT * FROM SystemAccount WHERE AccountNO='admin'"));
        // The admin account holds the digest of the default password, not the password, has status
        // 0, and gets one UserRight row per catalogue entry.
        QCOMPARE(admin.text(QStringLiteral("Password")), passwordDigest(Settings::defaultAdminPassword()));
        QCOMPARE(admin.toInt(QStringLiteral("Status")), 0);
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM UserRight WHERE UserID=?"),
                            {admin.toInt(QStringLiteral("UserID"))})
                     .toInt(),
                 int(rightsCatalogue().size()));
    }

    void userIdsAreAssignedByTheDatabase()
    {
        auto db = test::freshDb();
        // UserID is left out, and the two ids, the admin's and this one, must come out increasing.
        db->exec(QStringLiteral("INSERT INTO SystemAccount(AccountNO,UserName,Password,Status) "
                                "VALUES('u2','乙','x',0)"));
        const Rows ids = db->query(QStringLiteral("SELECT UserID FROM SystemAccount ORDER BY UserID"));
        QCOMPARE(int(ids.size()), 2);
        QVERIFY(ids[1].toInt(QStringLiteral("UserID")) > ids[0].toInt(QStringLiteral("UserID")));
    }

    void secondInitChangesNothing()
    {
        auto db = test::freshDb();
        // A changed counter and the stored stamp show whether a second initialize writes over
        // anything.
        db->exec(QStringLiteral("UPDATE SysParameter SET TheNumber=40 WHERE Mark='C'"));
        const QVariant stamp = db->scalar(QStringLiteral("SELECT UpdateTime FROM UpdateInfo"));
        QCOMPARE(initializeDatabase(*db), InitOutcome::UpToDate);
        QCOMPARE(db->scalar(QStringLiteral("SELECT UpdateTime FROM UpdateInfo")), stamp);
        QCOMPARE(db->scalar(QStringLiteral("SELECT TheNumber FROM SysParameter WHERE Mark='C'")).toInt(), 40);
        QCOMPARE(count(*db, QStringLiteral("SystemAccount")), 1);
        QCOMPARE(count(*db, QStringLiteral("SystemModel")), int(rightsCatalogue().size()));
    }

    void olderDatabaseIsUpgradedOnce()
    {
        auto db = test::freshDb();
        // Columns are dropped and added through the dialect, because SQLite and PostgreSQL change
        // columns differently.
        const Dialect& d = db->dialect();
        // Bring the database back to the shape it had before version 4.
        d.dropColumn(*db, QStringLiteral("SceneItems"), QStringLiteral("BeginTime"));
        d.dropColumn(*db, QStringLiteral("SceneItems"), QStringLiteral("OverTime"));
        d.dropColumn(*db, QStringLiteral("Scene"), QStringLiteral("OrderIndex"));
        d.dropColumn(*db, QStringLiteral("Scene"), QStringLiteral("RunTime"));
        // GameGroup is added back and RunTime comes back as 50-character text, so the upgrade must
        // turn RunTime into a date-time column while keeping the row inserted below.
        d.addColumn(*db, QStringLiteral("Scene"), QStringLiteral("GameGroup"), ColType::Text, 50);
        d.addColumn(*db, QStringLiteral("Scene"), QStringLiteral("RunTime"), ColType::Text, 50);
        d.dropColumn(*db, QStringLiteral("SetAlmightinessItems"), QStringLiteral("OrderIndex"));
        // The old menu label is put back; after the upgrade no row may carry it.
        db->exec(QStringLiteral("UPDATE SystemModel SET ParentMenu='田径项目基础数据' "
                                "WHERE ParentMenu='竞赛项目及最高纪录'"));
        db->exec(QStringLiteral("INSERT INTO Scene VALUES(1,'第一场',1,'A组','上午八点')"));
        // With UpdateInfo emptied, schemaVersion reports 0.
        db->exec(QStringLiteral("DELETE FROM UpdateInfo"));
        QCOMPARE(schemaVersion(*db), 0);

        QCOMPARE(initializeDatabase(*db), InitOutcome::Upgraded);
        for (const char* t : {"Scene", "SceneItems", "SetAlmightinessItems"})
            QCOMPARE(actualColumns(*db, QString::fromLatin1(t)), documentedColumns(QString::fromLatin1(t)));
        QVERIFY(d.isDateTimeColumn(*db, QStringLiteral("Scene"), QStringLiteral("RunTime")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT SceneName FROM Scene")).toString(), QStringLiteral("第一场"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM SystemModel WHERE ParentMenu='田径项目基础数据'")).toInt(), 0);
        QCOMPARE(count(*db, QStringLiteral("UpdateInfo")), 1);
        QCOMPARE(schemaVersion(*db), kSchemaVersion);
        // A second initialize after the upgrade must find nothing to do.
        QCOMPARE(initializeDatabase(*db), InitOutcome::UpToDate);
    }

    // A database from before the rule may hold an event in two sessions: the
    // upgrade keeps its earliest place, and a second place is refused after.
    void upgradeKeepsOnePlacePerEvent()
    {
        auto db = test::freshDb();
        // The unique index is dropped so that an event can be placed twice, as an older database
        // may hold it; setting CopyInfo to 4 marks the database as version 4.
        db->exec(QStringLiteral("DROP INDEX IF EXISTS UX_SceneItems_Item"));
        const auto at = [](int hour) { return QDateTime(QDate(2026, 5, 4), QTime(hour, 0)); };
        const QString place = QStringLiteral("INSERT INTO SceneItems(SceneID,ItemID,BeginTime,OverTime) "
                                             "VALUES(?,?,?,?)");
        // Item 10 is placed first in scene 2 at 14:00, then in scene 1 at 9:00; the upgrade keeps
        // scene 1, so earliest means earliest BeginTime, not first inserted.
        db->exec(place, {2, 10, at(14), at(15)});
        db->exec(place, {1, 10, at(9), at(10)});
        db->exec(place, {1, 11, at(10), at(11)});
        db->exec(QStringLiteral("UPDATE UpdateInfo SET CopyInfo=4"));

        QCOMPARE(initializeDatabase(*db), InitOutcome::Upgraded);
        QCOMPARE(schemaVersion(*db), kSchemaVersion);
        const Rows kept = db->query(QStringLiteral("SELECT SceneID, BeginTime, OverTime FROM SceneItems "
                                                   "WHERE ItemID=10"));
        QCOMPARE(int(kept.size()), 1);
        QCOMPARE(kept[0].toInt(QStringLiteral("SceneID")), 1);
        QCOMPARE(kept[0].dateTime(QStringLiteral("BeginTime")), at(9));
        QCOMPARE(kept[0].dateTime(QStringLiteral("OverTime")), at(10));
        QCOMPARE(count(*db, QStringLiteral("SceneItems")), 2);
        // The upgrade restores the rule: placing item 11 a second time throws Error and adds no
        // row.
        QVERIFY_THROWS_EXCEPTION(Error, db->exec(place, {3, 11, at(12), at(13)}));
        QCOMPARE(count(*db, QStringLiteral("SceneItems")), 2);
    }

    // Version 6: the event's entries index takes the meet too, so the
    // entry lists cannot be planned through the meet's index.
    void upgradeWidensTheEventEntriesIndex()
    {
        auto db = test::freshDb();
        // The one-column index of the older shape is rebuilt and the database marked as version 5.
        db->exec(QStringLiteral("DROP INDEX IF EXISTS IX_GameUnit_Item"));
        db->exec(QStringLiteral("CREATE INDEX IX_GameUnit_Item ON GameUnit(ItemID)"));
        db->exec(QStringLiteral("UPDATE UpdateInfo SET CopyInfo=5"));
        QCOMPARE(initializeDatabase(*db), InitOutcome::Upgraded);
        QCOMPARE(schemaVersion(*db), kSchemaVersion);
        // pg_indexes holds the index name in lower case; SQLite keeps the original CREATE
        // statement.
        const QString definition = test::isPostgres()
            ? db->scalar(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname='ix_gameunit_item'"))
                  .toString()
            : db->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='IX_GameUnit_Item'")).toString();
        // The widened index must list ItemID first, then GameID.
        QVERIFY2(definition.contains(QStringLiteral("(ItemID, GameID)"), Qt::CaseInsensitive), qPrintable(definition));
        if (!test::isPostgres()) {
            // On SQLite a query on both the meet and the event must be planned through this index,
            // as the first line of the plan shows.
            const Rows plan = db->query(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM GameUnit u "
                                                       "WHERE u.GameID=? AND u.ItemID=?"),
                                        {1, 2});
            QVERIFY(plan.front().text(QStringLiteral("detail")).contains(QStringLiteral("IX_GameUnit_Item")));
        }
    }

    // Version 8: lines published before it are numbered in the order the
    // database held them, each publication from 1; grade standards get their
    // index.
    void upgradeNumbersTheDisplayLines()
    {
        auto db = test::freshDb();
        // The index and the LineNO column are removed and the database marked as version 7, the
        // shape before version 8.
        db->exec(QStringLiteral("DROP INDEX IX_SporterClass"));
        db->dialect().dropColumn(*db, QStringLiteral("LCDDisplay"), QStringLiteral("LineNO"));
        // Title 1 gets StortNO 3, 1 and 2 and title 2 gets 2 and 1, in that order, so the expected
        // lines below number them by insertion order, not by StortNO.
        for (const auto& [title, place] : {std::pair{1, "3"}, {1, "1"}, {2, "2"}, {1, "2"}, {2, "1"}})
            db->exec(QStringLiteral("INSERT INTO LCDDisplay(LCDTitleID, StortNO) VALUES(?,?)"),
                     {title, QString::fromLatin1(place)});
        db->exec(QStringLiteral("UPDATE UpdateInfo SET CopyInfo=7"));
        QCOMPARE(initializeDatabase(*db), InitOutcome::Upgraded);
        QCOMPARE(actualColumns(*db, QStringLiteral("LCDDisplay")), documentedColumns(QStringLiteral("LCDDisplay")));
        QStringList lines;
        for (const Row& r : db->query(QStringLiteral("SELECT LCDTitleID, LineNO, StortNO FROM LCDDisplay "
                                                     "ORDER BY LCDTitleID, LineNO")))
            lines << QStringLiteral("%1.%2:%3").arg(r.text(QStringLiteral("LCDTitleID")),
                                                   r.text(QStringLiteral("LineNO")), r.text(QStringLiteral("StortNO")));
        QCOMPARE(lines, (QStringList{"1.1:3", "1.2:1", "1.3:2", "2.1:2", "2.2:1"}));
        // The grade standards index must exist exactly once after the upgrade.
        QCOMPARE(db->scalar(test::isPostgres()
                                ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname='ix_sporterclass'")
                                : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='IX_SporterClass'"))
                     .toInt(),
                 1);
    }

    // UpdateInfo is empty although the columns already have their current shape, so the upgrade
    // must only record the version and keep the data.
    void emptyVersionTableOnCurrentShapeIsRepairedNotBroken()
    {
        auto db = test::freshDb();
        db->exec(QStringLiteral("INSERT INTO Scene(SceneID,SceneName,GameID,RunTime) VALUES(1,'第一场',1,?)"),
                 {QDateTime(QDate(2026, 5, 4), QTime(8, 0))});
        db->exec(QStringLiteral("DELETE FROM UpdateInfo"));
        QCOMPARE(initializeDatabase(*db), InitOutcome::Upgraded);
        QCOMPARE(count(*db, QStringLiteral("UpdateInfo")), 1);
        QCOMPARE(schemaVersion(*db), kSchemaVersion);
        // Times that are already date-times are kept.
        QCOMPARE(db->first(QStringLiteral("SELECT RunTime FROM Scene")).dateTime(QStringLiteral("RunTime")),
                 QDateTime(QDate(2026, 5, 4), QTime(8, 0)));
    }
};

VELMORA_DB_TEST_MAIN(TestSchema)
#include "tst_schema.moc"
