// Operator-typed search text (the query builder's SELECT) on the run's
// backend: it can read, never write, and leaves the connection as it was.
#include "core/Error.h"
#include "core/data/PgSingleStatement.h"
#include "support/MeetBuilder.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;

namespace {

// A rows value of kRefused means queryReadOnly must throw; kAthletes is the number of athletes
// seededDb makes.
constexpr int kRefused = -1;
constexpr int kAthletes = 3;

// A database with two meets (one without dates) and three athletes.
std::unique_ptr<Db> seededDb()
{
    // All three athletes belong to meet 1 and its one unit; meet 2 gets start and end times so
    // that date-time columns carry values.
    auto db = test::freshDb();
    test::MeetBuilder build(*db);
    const int meet = build.meet({.id = 1});
    build.meet({.id = 2,
                .from = QDateTime(QDate(2026, 5, 4), QTime(8, 0)),
                .to = QDateTime(QDate(2026, 5, 6), QTime(17, 30, 15))});
    const int unit = build.unit({.id = 1, .name = QStringLiteral("一中"), .meet = meet});
    for (const char* name : {"张三", "李四", "王五"})
        build.athlete({.meet = meet, .unit = unit, .name = QString::fromUtf8(name)});
    return db;
}

int athletes(Db& db)
{
    // Counted after each search to show that no athlete was deleted.
    return db.scalar(QStringLiteral("SELECT count(*) FROM Player")).toInt();
}

// Type, nullness and value, with a date-time's time spec.
QString described(const QVariant& v)
{
    // A date-time is shown with milliseconds and its time spec number, and a byte array as hex, so
    // values that differ only in those details still compare different. The result is type name,
    // then " NULL" when null, then the value; an int 7, for example, gives "int 7".
    QString value = v.toString();
    if (v.metaType().id() == QMetaType::QDateTime)
        value = v.toDateTime().toString(Qt::ISODateWithMs)
                + QStringLiteral(" spec %1").arg(int(v.toDateTime().timeSpec()));
    else if (v.metaType().id() == QMetaType::QByteArray)
        value = QString::fromLatin1(v.toByteArray().toHex());
    return QStringLiteral("%1%2 %3")
        .arg(QString::fromLatin1(v.metaType().name()),
             v.isNull() ? QStringLiteral(" NULL") : QString(), value);
}

} // namespace

class TestSearchText : public QObject {
    Q_OBJECT
private slots:
    void hostileTextsChangeNothing_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows"); // kRefused: an Error, nothing run

        // In each refused row a comment or quote form hides a second statement; a scanner that
        // misreads the hiding form would see a single SELECT.
        QTest::newRow("line comment hides a quote")
            << QStringLiteral("SELECT * FROM Player WHERE Name<>'' --'\n"
                              "; COMMIT; DELETE FROM Player; --'")
            << kRefused;
        QTest::newRow("dollar quote hides a quote")
            << QStringLiteral("SELECT $$'$$; COMMIT; DELETE FROM Player; --") << kRefused;
        QTest::newRow("tagged dollar quote hides a quote")
            << QStringLiteral("SELECT $q$'$q$; COMMIT; DELETE FROM Player; --'") << kRefused;
        QTest::newRow("escape string hides a quote")
            << QStringLiteral("SELECT E'\\'' ; COMMIT; DELETE FROM Player; --'") << kRefused;
        QTest::newRow("block comment hides a quote")
            << QStringLiteral("SELECT /*'*/ 1; COMMIT; CREATE TABLE Evil(x int); --") << kRefused;
        QTest::newRow("two statements")
            << QStringLiteral("SELECT 1; DELETE FROM Player") << kRefused;
        QTest::newRow("rollback then write")
            << QStringLiteral("SELECT 1;ROLLBACK;CREATE TABLE Evil(x int)") << kRefused;
        // SQLite does not nest comments, so there a second statement follows,
        // which its own prepare refuses.
        QTest::newRow("nested block comment")
            << QStringLiteral("SELECT 1 /* /* */ ; DELETE FROM Player; -- */")
            << (test::isPostgres() ? 1 : kRefused);
        // In these rows the semicolon sits inside a string, quoted name or comment, or is
        // trailing, so the whole text is one SELECT returning all three athletes.
        QTest::newRow("semicolon in a string")
            << QStringLiteral("SELECT * FROM Player WHERE Name<>'a;b'") << kAthletes;
        QTest::newRow("semicolon in a quoted name")
            << QStringLiteral("SELECT Name AS \"a;\"\"b\" FROM Player") << kAthletes;
        QTest::newRow("line comment hides a semicolon")
            << QStringLiteral("SELECT * FROM Player -- ; DELETE FROM Player") << kAthletes;
        QTest::newRow("block comment hides a semicolon")
            << QStringLiteral("SELECT * FROM Player /* ; DELETE FROM Player; */ ORDER BY Name")
            << kAthletes;
        QTest::newRow("trailing semicolon and comment")
            << QStringLiteral("SELECT * FROM Player; -- done\n") << kAthletes;
    }
    void hostileTextsChangeNothing()
    {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        // Each row gets its own freshly seeded database, so a write leaked by one row cannot show
        // up in another.
        auto db = seededDb();

        if (rows == kRefused)
            QVERIFY_THROWS_EXCEPTION(Error, db->queryReadOnly(sql));
        else
            QCOMPARE(int(db->queryReadOnly(sql).size()), rows);

        // Whatever the outcome, all three athletes remain, table Evil does not exist (reading it
        // throws), and no transaction is left open.
        QCOMPARE(athletes(*db), kAthletes);
        QVERIFY_THROWS_EXCEPTION(Error, db->scalar(QStringLiteral("SELECT count(*) FROM Evil")));
        QVERIFY(!db->inTransaction());
        // Writable and outside any transaction: a second connection sees the write.
        QCOMPARE(db->exec(QStringLiteral("UPDATE Player SET Remark='ok'")), kAthletes);
        Db other(test::currentSpec());
        QCOMPARE(other.scalar(QStringLiteral("SELECT count(*) FROM Player WHERE Remark='ok'")).toInt(),
                 kAthletes);
    }

    // The same text goes through both query and queryReadOnly; the server-type row exists only on
    // PostgreSQL.
    void searchGivesWhatAPlainQueryGives_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("meets") << QStringLiteral("SELECT * FROM Game ORDER BY GameID");
        QTest::newRow("athletes") << QStringLiteral("SELECT * FROM Player ORDER BY PlayerID");
        QTest::newRow("aggregates")
            << QStringLiteral("SELECT count(*) AS n, -count(*) AS minus, sum(PlayerID) AS total, "
                              "avg(PlayerID) AS mean, max(Name) AS last FROM Player");
        QTest::newRow("casts")
            << QStringLiteral("SELECT CAST(1.5 AS NUMERIC(18,3)) AS num, CAST(2.5 AS REAL) AS r, "
                              "CAST(-5 AS SMALLINT) AS small, CAST(5 AS BIGINT) AS big, "
                              "CAST('ab' AS CHAR(4)) AS padded, 1=1 AS yes, NULL AS empty");
        if (test::isPostgres())
            QTest::newRow("server types")
                << QStringLiteral("SELECT DATE '2026-05-04' AS d, TIME '09:30:15' AS t, "
                                  "TIMESTAMP '2026-05-04 09:30:15.25' AS ts, "
                                  "TIMESTAMPTZ '2026-05-04 09:30:15+02' AS tz, "
                                  "decode('00ff', 'hex') AS bytes, CAST(1 AS OID) AS o, "
                                  "CAST(2.5 AS DOUBLE PRECISION) AS dbl, false AS no, "
                                  "CAST(NULL AS DATE) AS no_date, CAST(NULL AS BIGINT) AS no_big, "
                                  "CAST(NULL AS BOOLEAN) AS no_bool, CAST('x' AS name) AS n");
    }
    void searchGivesWhatAPlainQueryGives()
    {
        QFETCH(QString, sql);
        auto db = seededDb();
        // The plain query is the reference: row count, field names, and each value's type,
        // nullness and value must match, and found must not be empty so the comparison is not
        // vacuous.
        const Rows expected = db->query(sql);
        const Rows found = db->queryReadOnly(sql);
        QCOMPARE(found.size(), expected.size());
        QVERIFY(!found.empty());
        for (size_t r = 0; r < found.size(); ++r) {
            QCOMPARE(found[r].count(), expected[r].count());
            for (int c = 0; c < found[r].count(); ++c) {
                QCOMPARE(found[r].fieldName(c), expected[r].fieldName(c));
                QCOMPARE(described(found[r].value(c)), described(expected[r].value(c)));
            }
        }
    }

    // The server, not a scanner, holds the search to one command: with
    // backslash escapes in plain strings the scanner sees one statement here.
    void serverRefusesWhatTheScannerMisses()
    {
        if (!test::isPostgres())
            QSKIP("a PostgreSQL session setting");
        auto db = seededDb();
        // With standard_conforming_strings off, a backslash escapes the quote in a plain string,
        // so the server reads 'a\'' as one string and then sees a DELETE; the search must give the
        // single-SELECT refusal and leave all athletes in place.
        db->exec(QStringLiteral("SET standard_conforming_strings TO off"));
        db->exec(QStringLiteral("SET escape_string_warning TO off"));
        try {
            db->queryReadOnly(QStringLiteral("SELECT 'a\\'' ; DELETE FROM Player; --'"));
            QFAIL("expected a refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("查询语句只能是一条SELECT语句。"));
        }
        QCOMPARE(athletes(*db), kAthletes);
    }

    void serverEndsOneStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("rows");
        // Each row gives the end runSingleStatement must report and how many rows it returns; only
        // a single SELECT gives rows.
        QTest::newRow("one select") << QStringLiteral("SELECT * FROM Player") << int(PgEnd::Rows)
                                    << kAthletes;
        QTest::newRow("two statements") << QStringLiteral("SELECT 1; DELETE FROM Player")
                                        << int(PgEnd::SeveralStatements) << 0;
        QTest::newRow("syntax error") << QStringLiteral("SELECT FROM WHERE")
                                      << int(PgEnd::Failed) << 0;
        QTest::newRow("missing table") << QStringLiteral("SELECT * FROM Evil")
                                       << int(PgEnd::Failed) << 0;
    }
    void serverEndsOneStatement()
    {
        if (!test::isPostgres())
            QSKIP("libpq");
        QFETCH(QString, sql);
        QFETCH(int, end);
        QFETCH(int, rows);
        auto db = seededDb();
        // Calls runSingleStatement directly on the connection handle, without queryReadOnly around
        // it.
        const PgOutcome outcome = runSingleStatement(db->handle(), sql);
        QCOMPARE(int(outcome.end), end);
        QCOMPARE(int(outcome.rows.size()), rows);
        // Server text is empty exactly when the end is Rows; a failure or several statements
        // always comes with the server's text.
        QCOMPARE(outcome.serverText.isEmpty(), end == int(PgEnd::Rows));
        QCOMPARE(athletes(*db), kAthletes);
    }

    // Inside the search, current_setting reports a 30s statement timeout and a read-only
    // transaction; afterwards SHOW on the same connection gives 0, so both settings held only for
    // the search.
    void searchRunsReadOnlyUnderTheTimeout()
    {
        if (!test::isPostgres())
            QSKIP("the server's statement timeout");
        auto db = seededDb();
        const Rows rows = db->queryReadOnly(QStringLiteral(
            "SELECT current_setting('statement_timeout') AS timeout, "
            "current_setting('transaction_read_only') AS readonly"));
        QCOMPARE(rows.front().text(QStringLiteral("timeout")), QStringLiteral("30s"));
        QCOMPARE(rows.front().text(QStringLiteral("readonly")), QStringLiteral("on"));
        QCOMPARE(db->scalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("0"));
    }

    void slowSearchTimesOutAndLeavesNothing()
    {
        if (!test::isPostgres())
            QSKIP("the server's statement timeout");
        auto db = seededDb();
        try {
            // A 200 ms bound against a 5 s sleep must end with the timeout message. The connection
            // then has no transaction, a timeout of 0, and still accepts a write of all three
            // rows.
            db->queryReadOnly(QStringLiteral("SELECT pg_sleep(5)"), std::chrono::milliseconds(200));
            QFAIL("expected the timeout");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("查询超时，请缩小查询条件。"));
        }
        QVERIFY(!db->inTransaction());
        QCOMPARE(db->scalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("0"));
        QCOMPARE(db->exec(QStringLiteral("UPDATE Player SET Remark='ok'")), kAthletes);
    }
};

VELMORA_DB_TEST_MAIN(TestSearchText)
#include "tst_search_text.moc"
