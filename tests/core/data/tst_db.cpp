// The database layer on the run's backend: parameters, row access, to_num,
// dates, transactions and errors.
#include "core/Error.h"
#include "core/data/BindMarks.h"
#include "core/data/BulkInsert.h"
#include "core/data/RowCursor.h"
#include "core/marks/MarkCompare.h"
#include "support/MeetBuilder.h"
#include "support/TestDb.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

#include <unistd.h>

using namespace velmora;

// Each slot opens a fresh database through test::freshDb on the run's backend, so rows never carry
// over between slots. A few slots skip on one of the backends.
class TestDbLayer : public QObject {
    Q_OBJECT
private slots:
    void textValuesAreStoredExactly_data()
    {
        // Values with quotes, SQL words, question marks and backslashes, all bound as parameters.
        // Each must come back unchanged and must never run as SQL.
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien 中学");
        QTest::newRow("quotes") << QStringLiteral("\"quoted\" and 'single'");
        QTest::newRow("semicolon sql") << QStringLiteral("x'; DROP TABLE School; --");
        QTest::newRow("sql words") << QStringLiteral("SELECT * FROM Game WHERE 1=1");
        QTest::newRow("question mark") << QStringLiteral("谁? 什么?");
        QTest::newRow("backslash") << QStringLiteral("a\\b\\'c");
    }
    void textValuesAreStoredExactly()
    {
        QFETCH(QString, value);
        auto db = test::freshDb();
        // School needs a number and a short name too; only Name varies between rows.
        db->exec(QStringLiteral("INSERT INTO School(SchoolID,SchoolNO,Name,ShortName) VALUES(?,?,?,?)"),
                 {1, QStringLiteral("01"), value, QStringLiteral("s")});
        // Name is bound in the WHERE as well, so the read matches exactly the stored text.
        QCOMPARE(db->scalar(QStringLiteral("SELECT Name FROM School WHERE Name=?"), {value}).toString(),
                 value);
        // Exactly one row, and the table still exists: none of the values ran as a statement.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM School")).toInt(), 1);
    }

    // A written value is NULL exactly when it holds nothing, whichever way
    // the backend's writes bind it.
    void emptyValuesAreStoredAsNull_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("null");
        // A null QVariant, a null QString and an invalid QDateTime store NULL. An empty but
        // non-null string, 0 and false store values.
        QTest::newRow("no value") << "Caller" << QVariant() << true;
        QTest::newRow("null text") << "Caller" << QVariant(QString()) << true;
        QTest::newRow("empty text") << "Caller" << QVariant(QStringLiteral("")) << false;
        QTest::newRow("invalid date") << "FromDate" << QVariant(QDateTime()) << true;
        QTest::newRow("zero") << "Limit1" << QVariant(0) << false;
        QTest::newRow("false") << "IsLock" << QVariant(false) << false;
    }
    void emptyValuesAreStoredAsNull()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, null);
        auto db = test::freshDb();
        // The column name is spliced into the text with arg, since a name cannot be bound; only
        // the value is a parameter.
        db->exec(QStringLiteral("INSERT INTO Game(GameID,GameName,%1) VALUES(?,?,?)").arg(column),
                 {1, QStringLiteral("g"), value});
        // The count is 1 where the row's column is NULL and 0 otherwise.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Game WHERE %1 IS NULL").arg(column)).toInt(),
                 null ? 1 : 0);
    }

    void rowAccessIgnoresCaseAndReadsNullsAsEmpty()
    {
        auto db = test::freshDb();
        // Raw SQL: the columns it leaves out are what is read back.
        db->exec(QStringLiteral("INSERT INTO Game(GameID,GameName) VALUES(?,?)"),
                 {5, QStringLiteral("运动会")});
        const Row r = db->first(QStringLiteral("SELECT * FROM Game WHERE GameID=?"), {5});
        // Field names match in any case, so gameid and GAMENAME find GameID and GameName.
        QCOMPARE(r.toInt(QStringLiteral("gameid")), 5);
        QCOMPARE(r.text(QStringLiteral("GAMENAME")), QStringLiteral("运动会"));
        // NULL columns read as empty text, 0, false and an invalid date instead of failing.
        QCOMPARE(r.text(QStringLiteral("Caller")), QString());
        QCOMPARE(r.toInt(QStringLiteral("Limit1")), 0);
        QCOMPARE(r.toBool(QStringLiteral("IsLock")), false);
        QVERIFY(!r.dateTime(QStringLiteral("FromDate")).isValid());
        // A name the row lacks is an Error, unlike a NULL.
        QVERIFY_THROWS_EXCEPTION(Error, r.text(QStringLiteral("NoSuchField")));
        // No matching row gives an empty Row with count 0, not an Error.
        QCOMPARE(db->first(QStringLiteral("SELECT * FROM Game WHERE GameID=?"), {6}).count(), 0);
    }

    // Rows read in turn give what the same rows read whole give: text,
    // whole numbers, numbers and yes/no, NULLs included.
    void forEachReadsWhatRowsRead()
    {
        auto db = test::freshDb();
        // Raw SQL: the columns it leaves out are read back as NULL.
        db->exec(QStringLiteral("INSERT INTO Game(GameID,GameName,IsLock,Limit1) VALUES(?,?,?,?),(?,?,?,?),(?,?,?,?)"),
                 {1, QStringLiteral("春季运动会"), 1, 12, 2, QStringLiteral("0.5"), 0, 0, 3, QString(), 1, -7});
        // A comparison is a boolean on PostgreSQL, a number on SQLite.
        const QString sql = QStringLiteral("SELECT GameID, GameName, IsLock, Limit1, Caller, GameID * 1.5 AS Half, "
                                           "GameID > 1 AS Later FROM Game WHERE GameID>? ORDER BY GameID");
        const QStringList names{"GameID", "GameName", "IsLock", "Limit1", "Caller", "Half", "Later"};
        // The reference is the same statement read whole, with fields looked up by name.
        const Rows rows = db->query(sql, {0});
        QCOMPARE(rows.size(), std::size_t(3));
        std::size_t seen = 0;
        // RowCursor reads by column index in the order of names, and each of its four readings
        // must equal Row's reading by name.
        db->forEach(sql, {0}, [&](const RowCursor& r) {
            const Row& whole = rows.at(seen++);
            for (int c = 0; c < names.size(); ++c) {
                QCOMPARE(r.text(c), whole.text(names[c]));
                QCOMPARE(r.number(c), whole.toDouble(names[c]));
                QCOMPARE(r.whole(c), whole.toInt(names[c]));
                QCOMPARE(r.flag(c), whole.toBool(names[c]));
            }
        });
        // Every cursor row was matched against a whole row.
        QCOMPARE(seen, rows.size());
        // An unknown column fails before any row arrives.
        QVERIFY_THROWS_EXCEPTION(Error, db->forEach(QStringLiteral("SELECT NoSuchColumn FROM Game WHERE GameID=?"),
                                                    {1}, [](const RowCursor&) {}));
        // The statement is kept and runs again after a caller's failure part-way.
        QVERIFY_THROWS_EXCEPTION(Error, db->forEach(sql, {0}, [](const RowCursor&) { throw Error(QStringLiteral("停")); }));
        int again = 0;
        // With GameID>1, the kept statement yields rows 2 and 3.
        db->forEach(sql, {1}, [&](const RowCursor&) { ++again; });
        QCOMPARE(again, 2);
    }

    void bitsAndDatesRoundTrip()
    {
        auto db = test::freshDb();
        // The time includes seconds, to check that they survive.
        const QDateTime when(QDate(2026, 5, 4), QTime(9, 30, 15));
        // Raw SQL: Db's conversion of the bound bool and date is the subject.
        db->exec(QStringLiteral("INSERT INTO Game(GameID,GameName,FromDate,IsLock) VALUES(?,?,?,?)"),
                 {1, QStringLiteral("g"), when, true});
        const Row r = db->first(QStringLiteral("SELECT FromDate, IsLock FROM Game"));
        QCOMPARE(r.dateTime(QStringLiteral("FromDate")), when);
        // Read as text, the date shows year, month and day with dashes, then hours, minutes and
        // seconds with colons.
        QCOMPARE(r.text(QStringLiteral("FromDate")), QStringLiteral("2026-05-04 09:30:15"));
        QVERIFY(r.toBool(QStringLiteral("IsLock")));
        // The stored bool compares equal to 1 on both backends.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Game WHERE IsLock=1")).toInt(), 1);
        // A bound date compares with the stored one: midnight of the next day is later.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Game WHERE FromDate<?"),
                            {QDateTime(QDate(2026, 5, 5), QTime(0, 0))})
                     .toInt(),
                 1);
    }

    // Rows read with values bound come back as Qt's driver gives them:
    // the same field names and types, values of the same types, NULLs alike.
    void rowsReadWithValuesMatchTheDriver_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        // Table columns of every type, with NULLs in row 2.
        QTest::newRow("typed columns, nulls among them")
            << QStringLiteral("SELECT * FROM GameUnit WHERE GameUnitID>=? ORDER BY GameUnitID") << QVariantList{1};
        // Bound and literal expressions, to_num of ' 2', and arithmetic on a stored number.
        QTest::newRow("expressions") << QStringLiteral(
            "SELECT ?+1 AS n, 'x' AS t, NULL AS z, 1.5 AS f, to_num(RunGroup) AS tn, GetPay*2 AS g "
            "FROM GameUnit WHERE GameUnitID=?") << QVariantList{1, 1};
        // Aggregates over both rows: a count of 2, and MIN over a column that is NULL in every
        // row.
        QTest::newRow("aggregates") << QStringLiteral(
            "SELECT COUNT(*), SUM(GetPay), MAX(UnitName), MIN(Remark) FROM GameUnit WHERE GameUnitID<?")
                                    << QVariantList{100};
        // A join with alias-prefixed names, whose field names must come out as the driver names
        // them.
        QTest::newRow("join, prefixed names") << QStringLiteral(
            "SELECT u.GameUnitID, i.GameItemsID, i.RunDate, i.OrderType, g.FromDate FROM GameUnit u "
            "JOIN GameItems i ON u.ItemID=i.GameItemsID JOIN Game g ON g.GameID=i.GameID WHERE u.GameUnitID>?")
                                              << QVariantList{0};
    }
    void rowsReadWithValuesMatchTheDriver()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        auto db = test::freshDb();
        test::MeetBuilder m(*db);
        const int meet = m.meet();
        const int event = m.event({.meet = meet});
        const int unit = m.unit({.name = QStringLiteral("一中")});
        // Row 1 fills typed columns, with RunGroup given a leading blank. Row 2 leaves most
        // columns NULL, UnitName among them.
        db->exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,UnitName,RunGroup,GetPay,"
                                "Abandon) VALUES(1,?,?,?,'甲',' 2',1.5,1)"),
                 {meet, event, unit});
        db->exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,UnitName) VALUES(2,?,?,NULL)"),
                 {meet, event});

        const Rows rows = db->query(sql, params);
        // A plain QSqlQuery on the same connection, bound by position, gives the reference rows.
        QSqlQuery driver(db->handle());
        QVERIFY(driver.prepare(sql));
        for (int i = 0; i < params.size(); ++i)
            driver.bindValue(i, params[i]);
        QVERIFY2(driver.exec(), qPrintable(driver.lastError().text()));
        std::size_t n = 0;
        for (; driver.next(); ++n) {
            // The driver must not yield more rows than Db did.
            QVERIFY(n < rows.size());
            const QSqlRecord expected = driver.record();
            QCOMPARE(rows[n].count(), expected.count());
            for (int c = 0; c < expected.count(); ++c) {
                const QString name = expected.fieldName(c);
                QCOMPARE(rows[n].fieldName(c), name);
                const QVariant got = rows[n].value(c);
                // Each value must have the same type, NULL values included, not merely equal
                // contents.
                QVERIFY2(got.metaType() == expected.value(c).metaType(), qPrintable(name));
                QCOMPARE(got.isNull(), expected.value(c).isNull());
                QCOMPARE(got, expected.value(c));
            }
        }
        QCOMPARE(n, rows.size());
        // Every statement yields at least one row, so the checks above were not run on nothing.
        QVERIFY(n > 0);
    }

    void placeholdersAreNumberedOutsideQuotesAndComments_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("numbered");
        // Each ? outside quotes and comments becomes $1, $2, … in order.
        QTest::newRow("plain") << "SELECT a FROM t WHERE b=? AND c IN (?,?)"
                               << "SELECT a FROM t WHERE b=$1 AND c IN ($2,$3)";
        // A ? inside single quotes is text, even after a doubled quote '' inside them.
        QTest::newRow("quoted text") << "SELECT '?', ? FROM t WHERE a='it''s ?'"
                                     << "SELECT '?', $1 FROM t WHERE a='it''s ?'";
        QTest::newRow("quoted name") << "SELECT \"odd?\" FROM t WHERE a=?"
                                     << "SELECT \"odd?\" FROM t WHERE a=$1";
        QTest::newRow("comments") << "SELECT ? -- why?\nFROM t /* ? */ WHERE a=?"
                                  << "SELECT $1 -- why?\nFROM t /* ? */ WHERE a=$2";
        QTest::newRow("none") << "SELECT 1" << "SELECT 1";
    }
    void placeholdersAreNumberedOutsideQuotesAndComments()
    {
        QFETCH(QString, sql);
        QFETCH(QString, numbered);
        QCOMPARE(numberedPlaceholders(sql), numbered);
    }

    // A statement runs unnamed the first time and prepared after: the values
    // of every kind come back alike each time, and after the table changes shape.
    void valuesTravelAlikeEveryRun()
    {
        auto db = test::freshDb();
        // Four bytes starting with NUL. The length is given because the literal's leading NUL
        // would otherwise end it.
        const QByteArray bytes("\x00\x01'\\", 4);
        const QDateTime when(QDate(2026, 5, 4), QTime(8, 30));
        for (int run = 1; run <= 4; ++run) {
            // Run 4 alters Game first, so the kept statements must still work on the changed
            // table.
            if (run == 4)
                db->exec(QStringLiteral("ALTER TABLE Game ADD Spare INTEGER"));
            db->exec(QStringLiteral("INSERT INTO Game(GameID,GameName,FromDate,Limit1,IsLock) VALUES(?,?,?,?,?)"),
                     {run, QStringLiteral("第%1届 'O''Brien' ?").arg(run), when, 7, true});
            db->exec(QStringLiteral("INSERT INTO Pay(PayID,GameItemID,StortNO,Pay) VALUES(?,?,?,?)"),
                     {run, run, QVariant(), 2.75});
            const Row game = db->first(QStringLiteral("SELECT GameName, FromDate, Limit1, IsLock, ? AS Echo, ? AS Bytes, "
                                                      "? AS Big FROM Game WHERE GameID=?"),
                                       {QStringLiteral("回声"), bytes, qlonglong(1) << 40, run});
            QCOMPARE(game.text("GameName"), QStringLiteral("第%1届 'O''Brien' ?").arg(run));
            QCOMPARE(game.dateTime("FromDate"), when);
            QCOMPARE(game.toInt("Limit1"), 7);
            QCOMPARE(game.toLongLong("Big"), qlonglong(1) << 40);
            QVERIFY(game.toBool("IsLock"));
            QCOMPARE(game.text("Echo"), QStringLiteral("回声"));
            QCOMPARE(game.value("Bytes").toByteArray(), bytes);
            const Row pay = db->first(QStringLiteral("SELECT Pay, StortNO FROM Pay WHERE PayID=? AND Pay>?"),
                                      {run, 2.5});
            QCOMPARE(pay.toDouble("Pay"), 2.75);
            QVERIFY(pay.value("StortNO").isNull());
        }
        // LIKE with a bound pattern finds all four names.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Game WHERE GameName LIKE ?"), {QStringLiteral("第%")})
                     .toInt(),
                 4);
    }

    // Numbers travel as text on PostgreSQL: each comes back as the same number.
    void numbersComeBackExactly_data()
    {
        QTest::addColumn<QVariant>("number");
        QTest::newRow("int") << QVariant(-42);
        QTest::newRow("int limits") << QVariant(std::numeric_limits<int>::min());
        // -9007199254740993 is −(2^53+1), which a double cannot hold, so it must travel as a whole
        // number.
        QTest::newRow("bigint") << QVariant(qlonglong(-9007199254740993));
        QTest::newRow("bigint limit") << QVariant(std::numeric_limits<qlonglong>::max());
        // Doubles whose text must still read back as the same value, down to the smallest
        // denormal.
        QTest::newRow("tenth") << QVariant(0.1);
        QTest::newRow("small") << QVariant(1e-7);
        QTest::newRow("large") << QVariant(1e20);
        QTest::newRow("round") << QVariant(100000.0);
        QTest::newRow("fraction") << QVariant(-123456789.125);
        QTest::newRow("largest") << QVariant(std::numeric_limits<double>::max());
        QTest::newRow("tiniest") << QVariant(std::numeric_limits<double>::denorm_min());
    }
    void numbersComeBackExactly()
    {
        QFETCH(QVariant, number);
        auto db = test::freshDb();
        for (int run = 1; run <= 2; ++run) { // unnamed, then prepared
            const QVariant got = db->scalar(QStringLiteral("SELECT ? AS N"), {number});
            // Doubles are compared as doubles and whole numbers as long long, on both runs.
            if (number.metaType().id() == QMetaType::Double)
                QCOMPARE(got.toDouble(), number.toDouble());
            else
                QCOMPARE(got.toLongLong(), number.toLongLong());
        }
    }

    void bulkInsertKeepsEveryRow_data()
    {
        QTest::addColumn<int>("rows");
        // Around the full statement of 100 rows, and tails of every halving part.
        for (const int rows : {0, 1, 99, 100, 101, 200, 263})
            QTest::addRow("%d rows", rows) << rows;
    }
    void bulkInsertKeepsEveryRow()
    {
        QFETCH(int, rows);
        auto db = test::freshDb();
        std::vector<QVariantList> values;
        for (int i = 1; i <= rows; ++i)
            values.push_back({i, i % 9, i / 4.0});
        Transaction tx(*db);
        // The event is the same in every row: written into the statement.
        insertRows(*db, QStringLiteral("Pay"), {"PayID", "StortNO", "Pay"}, std::move(values),
                   {{QStringLiteral("GameItemID"), 7}});
        tx.commit();
        const Rows stored =
            db->query(QStringLiteral("SELECT PayID, GameItemID, StortNO, Pay FROM Pay ORDER BY PayID"));
        QCOMPARE(int(stored.size()), rows);
        for (int i = 1; i <= rows; ++i) {
            const Row& r = stored[std::size_t(i - 1)];
            QCOMPARE(r.toInt(QStringLiteral("PayID")), i);
            QCOMPARE(r.toInt(QStringLiteral("GameItemID")), 7);
            QCOMPARE(r.toInt(QStringLiteral("StortNO")), i % 9);
            QCOMPARE(r.toDouble(QStringLiteral("Pay")), i / 4.0);
        }
    }

    void toNumIsLenient_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("digits") << QVariant(QStringLiteral("12")) << 12.0;
        // to_num trims blanks, tabs and line ends, then takes an optional sign, digits, and an
        // optional point followed by digits. Anything else gives 0, including "5.", ".5", an
        // exponent and full-width digits.
        QTest::newRow("blanks") << QVariant(QStringLiteral(" 3 ")) << 3.0;
        QTest::newRow("tab and line end") << QVariant(QStringLiteral("\t7\r\n")) << 7.0;
        QTest::newRow("decimal") << QVariant(QStringLiteral("1.5")) << 1.5;
        QTest::newRow("signed") << QVariant(QStringLiteral("-2.25")) << -2.25;
        QTest::newRow("plus") << QVariant(QStringLiteral("+4")) << 4.0;
        QTest::newRow("leading zeros") << QVariant(QStringLiteral("007")) << 7.0;
        QTest::newRow("point without fraction") << QVariant(QStringLiteral("5.")) << 0.0;
        QTest::newRow("fraction without digits before") << QVariant(QStringLiteral(".5")) << 0.0;
        QTest::newRow("sign alone") << QVariant(QStringLiteral("-")) << 0.0;
        QTest::newRow("blank inside") << QVariant(QStringLiteral("1 2")) << 0.0;
        QTest::newRow("exponent") << QVariant(QStringLiteral("1e3")) << 0.0;
        QTest::newRow("full-width digits") << QVariant(QStringLiteral("１２")) << 0.0;
        QTest::newRow("empty") << QVariant(QString()) << 0.0;
        QTest::newRow("letters") << QVariant(QStringLiteral("第一")) << 0.0;
        QTest::newRow("mixed") << QVariant(QStringLiteral("3a")) << 0.0;
        QTest::newRow("injection") << QVariant(QStringLiteral("1;DROP TABLE Game")) << 0.0;
        // A null QVariant of type QString is stored as NULL and read back as 0.
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << 0.0;
    }
    void toNumIsLenient()
    {
        QFETCH(QVariant, text);
        QFETCH(double, expected);
        auto db = test::freshDb();
        // Remark is a text column, so to_num reads the stored text.
        db->exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,Remark) VALUES(1,?)"), {text});
        QCOMPARE(db->scalar(QStringLiteral("SELECT to_num(Remark) FROM GameUnit")).toDouble(),
                 expected);
    }

    void toNumOrdersHeatsAsNumbers()
    {
        auto db = test::freshDb();
        int id = 1;
        // As text, "10" would sort before "9". to_num gives 0 for the empty heat, so the order is
        // "", 1, 9, 10.
        for (const char* heat : {"10", "9", "", "1"})
            db->exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,RunGroup) VALUES(?,?)"),
                     {id++, QString::fromLatin1(heat)});
        QStringList order;
        for (const Row& r : db->query(
                 QStringLiteral("SELECT RunGroup FROM GameUnit ORDER BY to_num(RunGroup)")))
            order << r.text(QStringLiteral("RunGroup"));
        QCOMPARE(order, QStringList({"", "1", "9", "10"}));
    }

    void marksSortByCharacterCodeInSql()
    {
        // Plain text order by character code on both backends, and the mark
        // order key agreeing with the one core compares with.
        auto db = test::freshDb();
        const QStringList marks = {"10.12", " 9.87", "10.02", "09.80", "99.99", "12.3"};
        int id = 1;
        for (const QString& mark : marks)
            db->exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,Record) VALUES(?,?)"), {id++, mark});
        const auto ordered = [&](const QString& orderBy) {
            QStringList order;
            for (const Row& r : db->query(QStringLiteral("SELECT Record FROM GameUnit ORDER BY ") + orderBy))
                order << r.text(QStringLiteral("Record"));
            return order;
        };
        // A plain ORDER BY compares character codes. A blank sorts before 0, so " 9.87" leads and
        // "09.80" follows it.
        QCOMPARE(ordered(QStringLiteral("Record")),
                 QStringList({" 9.87", "09.80", "10.02", "10.12", "12.3", "99.99"}));
        QStringList expected = marks;
        std::sort(expected.begin(), expected.end(),
                  [](const QString& a, const QString& b) { return compareMarks(a, b) < 0; });
        // markOrderSql must order the rows exactly as compareMarks does in core.
        QCOMPARE(ordered(markOrderSql(QStringLiteral("Record"))), expected);
    }

    void transactionRollsBackUnlessCommitted()
    {
        auto db = test::freshDb();
        // The failing statement throws before commit, and leaving the block rolls the transaction
        // back.
        try {
            Transaction tx(*db);
            test::MeetBuilder(*db).meet({.id = 1});
            db->exec(QStringLiteral("INSERT INTO NoSuchTable VALUES(1)"));
            tx.commit();
            QFAIL("expected an error");
        } catch (const Error& e) {
            // The message starts with the fixed prefix and carries the server's detail after it.
            QVERIFY(e.message().startsWith(QStringLiteral("数据库执行出错：")));
            QVERIFY(e.message().size() > QStringLiteral("数据库执行出错：").size());
        }
        // The meet inserted before the failure is gone, and no transaction is left open.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Game")).toInt(), 0);
        QVERIFY(!db->inTransaction());

        {
            // A committed transaction keeps its row.
            Transaction tx(*db);
            test::MeetBuilder(*db).meet({.id = 2});
            tx.commit();
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Game")).toInt(), 1);
    }

    void abandonedInnerTransactionDoomsTheOuter()
    {
        auto db = test::freshDb();
        test::MeetBuilder build(*db);
        Transaction outer(*db);
        build.meet({.id = 1});
        {
            // The inner transaction ends without commit. The outer commit then throws, and nothing
            // from either remains.
            Transaction inner(*db);
            build.meet({.id = 2});
        }
        QVERIFY_THROWS_EXCEPTION(Error, outer.commit());
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Game")).toInt(), 0);
    }

    // Reads may run before the server's transaction opens; every other kind
    // of statement must run inside it, so that rolling back undoes it.
    void writesAfterReadsAreRolledBack_data()
    {
        // Each write follows a read in the same transaction and must be undone by the rollback.
        // The rows cover an insert, a lower-case indented update, a delete and a WITH that
        // inserts.
        QTest::addColumn<QString>("write");
        QTest::newRow("insert") << QStringLiteral("INSERT INTO Game(GameID, GameName) VALUES(2, '乙')");
        QTest::newRow("lower case, indented") << QStringLiteral("  update Game set GameName='乙' where GameID=1");
        QTest::newRow("delete") << QStringLiteral("DELETE FROM Game WHERE GameID=1");
        QTest::newRow("with") << QStringLiteral("WITH n AS (SELECT 2 AS id) INSERT INTO Game(GameID, GameName) "
                                                "SELECT id, '乙' FROM n");
    }

    void writesAfterReadsAreRolledBack()
    {
        QFETCH(QString, write);
        auto db = test::freshDb();
        test::MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("甲")});
        {
            Transaction tx(*db);
            // A read first, then the write.
            QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Game")).toInt(), 1);
            db->exec(write);
        }
        // Leaving the block without commit rolled back and closed the transaction, so Game is as
        // the meet was built.
        QVERIFY(!db->inTransaction());
        QCOMPARE(db->query(QStringLiteral("SELECT GameID, GameName FROM Game")).size(), size_t(1));
        QCOMPARE(db->scalar(QStringLiteral("SELECT GameName FROM Game WHERE GameID=1")).toString(),
                 QStringLiteral("甲"));
    }

    void searchTextCanOnlyRead_data()
    {
        // queryReadOnly must refuse a delete, a second statement after a SELECT, a CTE that
        // updates, SELECT INTO and DROP.
        QTest::addColumn<QString>("sql");
        QTest::newRow("delete") << QStringLiteral("DELETE FROM Game");
        QTest::newRow("second statement") << QStringLiteral("SELECT * FROM Game; DELETE FROM Game");
        QTest::newRow("update in a cte")
            << QStringLiteral("WITH d AS (UPDATE Game SET GameName='x' RETURNING *) SELECT * FROM d");
        QTest::newRow("select into")
            << QStringLiteral("SELECT * INTO Copy FROM Game");
        QTest::newRow("drop") << QStringLiteral("DROP TABLE Game");
    }
    void searchTextCanOnlyRead()
    {
        QFETCH(QString, sql);
        auto db = test::freshDb();
        // The name holds a semicolon, so the check further down shows that a quoted semicolon and
        // a trailing one are both allowed.
        test::MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("a;b")});
        QVERIFY_THROWS_EXCEPTION(Error, db->queryReadOnly(sql));
        QCOMPARE(db->scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("a;b"));
        QCOMPARE(int(db->queryReadOnly(QStringLiteral("SELECT * FROM Game WHERE GameName='a;b';")).size()), 1);
        // The read-only checks apply only to queryReadOnly: the connection writes as usual
        // afterwards.
        db->exec(QStringLiteral("UPDATE Game SET GameName='c'"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("c"));
    }

    void badDatabaseFilesAreRefusedUntouched()
    {
        // These checks are about SQLite files, so PostgreSQL runs skip.
        if (test::isPostgres())
            QSKIP("SQLite files only");
        QTemporaryDir dir;
        const QString junk = dir.filePath(QStringLiteral("junk.db"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray content("this is not a database, just text\n");
        f.write(content);
        f.close();
        ConnectionTarget spec;
        spec.file = junk;
        // Opening a text file is refused, and the file keeps its content.
        QVERIFY_THROWS_EXCEPTION(Error, Db{spec});
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);

        spec.file = dir.filePath(QStringLiteral("missing.db"));
        // MustExist refuses a missing file and creates none.
        QVERIFY_THROWS_EXCEPTION(Error, Db(spec, Db::OpenMode::MustExist));
        QVERIFY(!QFile::exists(spec.file));
        // An empty file is no database unless one is being created.
        spec.file = dir.filePath(QStringLiteral("empty.db"));
        QFile empty(spec.file);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        // An empty file is refused under MustExist and stays at 0 bytes.
        QVERIFY_THROWS_EXCEPTION(Error, Db(spec, Db::OpenMode::MustExist));
        QCOMPARE(QFileInfo(spec.file).size(), 0);
    }

    // A database in a folder nobody may write is read as it stands; a write
    // is refused with a message saying why.
    void readOnlyFolderIsOpenedForReading()
    {
        if (test::isPostgres())
            QSKIP("SQLite files only");
        // The superuser ignores the folder's permissions, so the test skips there.
        if (::geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        QTemporaryDir dir;
        ConnectionTarget spec;
        spec.file = dir.filePath(QStringLiteral("meet.db"));
        {
            // Creates the database and a table while the folder is still writable.
            Db db(spec, Db::OpenMode::CreateIfMissing);
            db.exec(QStringLiteral("CREATE TABLE Game(GameID INTEGER, GameName TEXT)"));
            db.exec(QStringLiteral("INSERT INTO Game VALUES(1, '春季')"));
        }
        // The folder is made read and search only, so the database can be read but not written.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        {
            // Opened in the default mode.
            Db db(spec);
            QCOMPARE(db.scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("春季"));
            try {
                db.exec(QStringLiteral("UPDATE Game SET GameName='秋季'"));
                QFAIL("a read-only database must not take a write");
            } catch (const Error& e) {
                QVERIFY2(e.message().contains(QStringLiteral("只读")), qPrintable(e.message()));
            }
        }
        // Write permission is restored so that QTemporaryDir can remove the folder and its file.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void nulInTextIsRefusedOnBothBackends()
    {
        auto db = test::freshDb();
        test::MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季")});
        // A QChar(0) between two characters.
        const QString withNul = QStringLiteral("春") + QChar(0) + QStringLiteral("季");
        try {
            db->exec(QStringLiteral("UPDATE Game SET GameName=? WHERE GameID=1"), {withNul});
            QFAIL("a NUL must not be stored");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("NUL")), qPrintable(e.message()));
        }
        // The refused update left the stored name unchanged.
        QCOMPARE(db->scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("春季"));
    }

    // A workstation that waits too long for another's lock is told so
    // plainly, whether the other holds the row by writing it or by reading it
    // to write it later.
    void lockWaitEndsWithAPlainMessage_data()
    {
        QTest::addColumn<bool>("byRead");
        QTest::newRow("written") << false;
        QTest::newRow("read for update") << true;
    }

    void lockWaitEndsWithAPlainMessage()
    {
        QFETCH(bool, byRead);
        auto db = test::freshDb();
        test::MeetBuilder(*db).meet({.id = 1});
        // A second connection to the same database stands for another workstation. It waits 200 ms
        // for a lock before giving up.
        Db other(test::currentSpec());
        other.exec(test::isPostgres() ? QStringLiteral("SET lock_timeout TO '200ms'")
                                      : QStringLiteral("PRAGMA busy_timeout=200"));
        Transaction holding(*db);
        // The holder locks the row either by reading it with the dialect's FOR UPDATE suffix or by
        // writing it.
        if (byRead)
            QVERIFY(db->exists(QStringLiteral("SELECT GameID FROM Game WHERE GameID=1") + db->dialect().forUpdate()));
        else
            db->exec(QStringLiteral("UPDATE Game SET GameName='甲' WHERE GameID=1"));
        try {
            Transaction waiting(other);
            // The other workstation's update waits for the lock, times out and throws the plain
            // message.
            other.exec(QStringLiteral("UPDATE Game SET GameName='乙' WHERE GameID=1"));
            waiting.commit();
            QFAIL("the second workstation must not get the lock");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("另一台工作站正在修改这些数据，请稍后再试。"));
        }
        // The holder carries on after the other's failure, and once it commits, the other reads
        // its value.
        db->exec(QStringLiteral("UPDATE Game SET GameName='甲' WHERE GameID=1"));
        holding.commit();
        QCOMPARE(other.scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("甲"));
    }

    // A key another workstation wrote first, after this one chose it, is
    // refused plainly instead of with the server's text and the statement.
    // (SQLite's writers take turns on the whole file: none can come between.)
    void keyTakenMeanwhileIsRefusedPlainly()
    {
        if (!test::isPostgres())
            QSKIP("PostgreSQL only");
        auto db = test::freshDb();
        Db other(test::currentSpec());
        // The other connection stores GameID 5 first, outside any transaction.
        other.exec(QStringLiteral("INSERT INTO Game (GameID, GameName) VALUES (?, ?)"), {5, QStringLiteral("乙")});
        try {
            Transaction tx(*db);
            // Inserting the same key here fails with the plain message and is rolled back.
            db->exec(QStringLiteral("INSERT INTO Game (GameID, GameName) VALUES (?, ?)"), {5, QStringLiteral("甲")});
            tx.commit();
            QFAIL("the key was taken twice");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("另一台工作站同时写入了编号相同的数据，本次操作没有完成，"
                                                 "也没有留下任何修改；请稍后重做。"));
        }
        // The other connection's row stands.
        QCOMPARE(db->scalar(QStringLiteral("SELECT GameName FROM Game WHERE GameID=5")).toString(),
                 QStringLiteral("乙"));
    }

    void unreachableServerIsAnError()
    {
        ConnectionTarget spec = ConnectionTarget::parse(QStringLiteral("postgresql://nobody@127.0.0.1:1/none"));
        QCOMPARE(spec.backend, Backend::Postgres);
        QCOMPARE(spec.port, 1);
        // Opening fails with an Error when no connection can be made.
        QVERIFY_THROWS_EXCEPTION(Error, Db{spec});
    }
};

VELMORA_DB_TEST_MAIN(TestDbLayer)
#include "tst_db.moc"
