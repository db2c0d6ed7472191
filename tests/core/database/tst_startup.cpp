// What runs after a login: mark repair, the fun-event card right, the
// component place column, masks, counters and the working defaults.
#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/database/StartupRepairs.h"
#include "core/session/RightsCatalogue.h"
#include "core/session/SessionContext.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;

namespace {

// Builds a session whose only field taken from the database is CurrentUserID, looked up by account
// number. Every other field keeps its default until runStartupRepairs fills it in.
SessionContext loggedInAs(Db& db, const QString& account)
{
    SessionContext s;
    s.CurrentUserID = db.scalar(QStringLiteral("SELECT UserID FROM SystemAccount WHERE AccountNO=?"),
                                {account})
                          .toString();
    return s;
}

// Creates an account with status 0 and a placeholder password, with the user name equal to the
// account number. The new UserID comes back from the same statement through RETURNING.
int addUser(Db& db, const QString& account)
{
    return db.scalar(QStringLiteral("INSERT INTO SystemAccount(AccountNO,UserName,Password,Status) "
                                    "VALUES(?,?,'x',0) RETURNING UserID"),
                     {account, account})
        .toInt();
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Of these rows only the eight-character "01.05.30" form changes, with its first dot becoming
    // a colon. Seven characters, a colon already in place, a plain seconds mark and an empty mark
    // are all left as stored.
    void minuteMarksAreRepairedOnce_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("old minutes form") << "01.05.30" << "01:05.30";
        QTest::newRow("seven characters") << "1.05.30" << "1.05.30";
        QTest::newRow("colon in third place") << "01:05.30" << "01:05.30";
        QTest::newRow("seconds") << "10.12" << "10.12";
        QTest::newRow("empty") << "" << "";
    }
    // The repair runs twice on the same database, and both times the mark must equal the expected
    // text. A repaired "01:05.30" must not match the old form again and be rewritten.
    void minuteMarksAreRepairedOnce()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        auto db = test::freshDb();
        db->exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,Record) VALUES(1,?)"), {stored});
        SessionContext s = loggedInAs(*db, QStringLiteral("admin"));
        runStartupRepairs(*db, s);
        QCOMPARE(db->scalar(QStringLiteral("SELECT Record FROM GameUnit")).toString(), expected);
        runStartupRepairs(*db, s);
        QCOMPARE(db->scalar(QStringLiteral("SELECT Record FROM GameUnit")).toString(), expected);
    }

    // Deleting both the right and its model first gives a database where the fun-event card right
    // was never set up. That makes "clerk" the first user to log in afterwards.
    void funEventCardRightGoesOnlyToTheFirstUserLoggingIn()
    {
        auto db = test::freshDb();
        const int modelId = funEventCardRight().modelId;
        db->exec(QStringLiteral("DELETE FROM UserRight WHERE ModelID=?"), {modelId});
        db->exec(QStringLiteral("DELETE FROM SystemModel WHERE ModelID=?"), {modelId});
        const int clerk = addUser(*db, QStringLiteral("clerk"));
        const int other = addUser(*db, QStringLiteral("other"));

        SessionContext s = loggedInAs(*db, QStringLiteral("clerk"));
        runStartupRepairs(*db, s);
        // The repair recreates exactly one model row under the right's parent menu. Only the
        // clerk, who triggered that creation, holds the right.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM SystemModel WHERE ParentMenu=?"),
                            {funEventCardRight().parentMenu})
                     .toInt(),
                 1);
        const Rows holders = db->query(QStringLiteral("SELECT UserID FROM UserRight WHERE ModelID=?"),
                                       {modelId});
        QCOMPARE(int(holders.size()), 1);
        QCOMPARE(holders[0].toInt(QStringLiteral("UserID")), clerk);

        // A second user logging in once the model already exists receives nothing. The grant goes
        // only to the login that creates the model.
        SessionContext s2 = loggedInAs(*db, QStringLiteral("other"));
        runStartupRepairs(*db, s2);
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM UserRight WHERE ModelID=? AND UserID=?"),
                            {modelId, other})
                     .toInt(),
                 0);
    }

    // The column is dropped so the repair has to add it back. The second run passes only if it
    // returns normally when the column is already there.
    void componentPlaceColumnIsAddedWhenMissing()
    {
        auto db = test::freshDb();
        db->dialect().dropColumn(*db, QStringLiteral("GameUnitAlmightiness"), QStringLiteral("StortNO"));
        SessionContext s = loggedInAs(*db, QStringLiteral("admin"));
        runStartupRepairs(*db, s);
        QVERIFY(db->dialect().columnExists(*db, QStringLiteral("GameUnitAlmightiness"),
                                           QStringLiteral("StortNO")));
        runStartupRepairs(*db, s);
    }

    // Each unit name carries a stored mask and the mask expected after the repair. One decimal
    // place widens to two; the "米" row, whatever its mask, ends up with the seconds form. The
    // "(分数)" row widens to four integer places.
    void masksReturnToHundredths()
    {
        auto db = test::freshDb();
        const struct {
            const char* unit;
            const char* mask;
            const char* expected;
        } rows[] = {
            {"秒.毫秒", "!90.0;1;_", "!90.00;1;_"},
            {"米", "x", "!90.00;1;_"},
            {"分:秒.毫秒", "!90:00.0;1;_", "!90:00.00;1;_"},
            {"(分数)", "!990.00;1;_", "!9999.00;1;_"},
            {"小时:分:秒.毫秒", "!90:00:00.0;1;_", "!90:00:00.00;1;_"},
        };
        // Both tables get the same key per row. The key is incremented only after the SetItems
        // insert, so rows 1 to 5 line up in both tables.
        int id = 1;
        for (const auto& r : rows) {
            db->exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,RecordUnit,MaskString) VALUES(?,?,?)"),
                     {id, QString::fromUtf8(r.unit), QString::fromUtf8(r.mask)});
            db->exec(QStringLiteral("INSERT INTO SetItems(SetItemsID,RecordUnit,MaskString) VALUES(?,?,?)"),
                     {id++, QString::fromUtf8(r.unit), QString::fromUtf8(r.mask)});
        }
        SessionContext s = loggedInAs(*db, QStringLiteral("admin"));
        runStartupRepairs(*db, s);
        // The same check runs on both tables, looking each row up by its unit name.
        for (const char* table : {"GameItems", "SetItems"})
            for (const auto& r : rows)
                QCOMPARE(db->scalar(QStringLiteral("SELECT MaskString FROM %1 WHERE RecordUnit=?")
                                        .arg(QLatin1String(table)),
                                    {QString::fromUtf8(r.unit)})
                             .toString(),
                         QString::fromUtf8(r.expected));
    }

    // With GameUnit holding key 41, counter 'I' must peek 42, one above the largest key. Counter
    // 'A' is already at 500, above anything stored, and stays there: resynchronising only raises a
    // counter.
    void countersAreResynchronised()
    {
        auto db = test::freshDb();
        db->exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID) VALUES(41)"));
        Ids::setNext(*db, QLatin1Char('A'), 500);
        SessionContext s = loggedInAs(*db, QStringLiteral("admin"));
        runStartupRepairs(*db, s);
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('I')), 42);
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('A')), 500); // never moved back
    }

    // Three cases are covered. A settings value of '5' becomes 5, and an empty DefaultConfig
    // becomes nullopt. A missing DefaultBreakGet row gives 10, replacing the 99 placed in the
    // session beforehand rather than keeping it.
    void defaultsComeFromSettingsRows()
    {
        auto db = test::freshDb();
        db->exec(QStringLiteral("UPDATE SystemSetting SET TheValue='5' WHERE TheKey='DefaultRunWay'"));
        db->exec(QStringLiteral("UPDATE SystemSetting SET TheValue='' WHERE TheKey='DefaultConfig'"));
        db->exec(QStringLiteral("DELETE FROM SystemSetting WHERE TheKey='DefaultBreakGet'"));
        SessionContext s = loggedInAs(*db, QStringLiteral("admin"));
        s.DefaultBreakGet = 99;
        runStartupRepairs(*db, s);
        QCOMPARE(s.DefaultRunWay, 5);
        QCOMPARE(s.DefaultConfig, std::nullopt);
        QCOMPARE(s.DefaultBreakGet, 10);
    }

    // Dropping the Scene table makes the repair run throw. The mark written as "01.05.30" is still
    // in its old form afterwards, so the run leaves no part of its work behind.
    void failedRepairLeavesEverythingAsItWas()
    {
        auto db = test::freshDb();
        db->exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,Record) VALUES(1,'01.05.30')"));
        db->exec(QStringLiteral("DROP TABLE Scene"));
        SessionContext s = loggedInAs(*db, QStringLiteral("admin"));
        QVERIFY_THROWS_EXCEPTION(Error, runStartupRepairs(*db, s));
        QCOMPARE(db->scalar(QStringLiteral("SELECT Record FROM GameUnit")).toString(),
                 QStringLiteral("01.05.30"));

        // A session with a cleared user id is refused with the same Error type.
        SessionContext nobody;
        nobody.CurrentUserID.clear();
        QVERIFY_THROWS_EXCEPTION(Error, runStartupRepairs(*db, nobody));
    }
};

VELMORA_DB_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
