// Telling one statement from several in search text, with PostgreSQL's
// quoting and comment rules.
#include "core/data/SoleStatement.h"

#include <QtTest>

using namespace velmora;

class TestSoleStatement : public QObject {
    Q_OBJECT
private slots:
    void statementIsFound_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("statement"); // null: a second statement follows

        // A null QString: rows that expect it must get no statement back at all.
        const QString several;
        QTest::newRow("plain") << "SELECT 1" << "SELECT 1";
        // Trailing semicolons are cut but the space before them is kept; in the next row, comments
        // after the last semicolon are dropped along with it.
        QTest::newRow("trailing semicolons") << "SELECT 1 ;; " << "SELECT 1 ";
        QTest::newRow("trailing comments") << "SELECT 1; -- a\n/* b */" << "SELECT 1";
        QTest::newRow("two statements") << "SELECT 1; SELECT 2" << several;
        QTest::newRow("semicolon in a string") << "SELECT 'a;b'" << "SELECT 'a;b'";
        QTest::newRow("doubled quote in a string") << "SELECT 'it''s;' ; x" << several;
        // In a plain string a backslash is an ordinary character, so the quote right after it
        // closes the string and DELETE is a second statement.
        QTest::newRow("backslash in a plain string") << "SELECT '\\'; DELETE" << several;
        QTest::newRow("semicolon in a quoted name") << "SELECT 1 AS \"a;\"\"b\"" << "SELECT 1 AS \"a;\"\"b\"";
        QTest::newRow("line comment hides a quote") << "SELECT '' --'\n; DELETE --'" << several;
        QTest::newRow("line comment hides a semicolon") << "SELECT 1 -- ; DELETE" << "SELECT 1 -- ; DELETE";
        QTest::newRow("block comment hides a quote") << "SELECT /*'*/ 1; DELETE --" << several;
        QTest::newRow("block comment hides a semicolon") << "SELECT /* ; */ 1" << "SELECT /* ; */ 1";
        QTest::newRow("nested block comment") << "SELECT /* /* */ ; */ 1" << "SELECT /* /* */ ; */ 1";
        // After E or e a backslash escapes the quote; a word merely ending in e, such as se, does
        // not start an escape string.
        QTest::newRow("escape string") << "SELECT E'\\'' ; DELETE --'" << several;
        QTest::newRow("lower-case escape string") << "SELECT e'\\';' AS x" << "SELECT e'\\';' AS x";
        QTest::newRow("word ending in e before a string") << "SELECT se'\\'; DELETE x'" << several;
        QTest::newRow("dollar quote") << "SELECT $$'$$; DELETE --" << several;
        QTest::newRow("dollar quote hides a semicolon") << "SELECT $$;$$" << "SELECT $$;$$";
        QTest::newRow("tagged dollar quote") << "SELECT $q$ $$; $q$; DELETE" << several;
        QTest::newRow("tagged dollar quote hides a semicolon") << "SELECT $q$;$$;$q$" << "SELECT $q$;$$;$q$";
        // Dollars inside a name, and $1 as a parameter, open no dollar quote, so a semicolon after
        // them still ends the statement.
        QTest::newRow("dollar in a name is no quote") << "SELECT a$$b, ';' FROM t" << "SELECT a$$b, ';' FROM t";
        QTest::newRow("parameter is no quote") << "SELECT $1; DELETE $1" << several;
        // An unterminated string hides everything after its opening quote, so the whole text comes
        // back as one statement.
        QTest::newRow("unterminated string") << "SELECT 'a; DELETE" << "SELECT 'a; DELETE";
    }
    void statementIsFound()
    {
        QFETCH(QString, sql);
        QFETCH(QString, statement);
        // soleStatement gives no value when a second statement follows; otherwise it gives the one
        // statement's text, which the row must match exactly.
        const std::optional<QString> found = soleStatement(sql);
        QCOMPARE(found.has_value(), !statement.isNull());
        if (found)
            QCOMPARE(*found, statement);
    }
};

QTEST_APPLESS_MAIN(TestSoleStatement)
#include "tst_sole_statement.moc"
