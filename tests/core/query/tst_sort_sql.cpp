// Sorting a grid query by title clicks.
#include "core/Error.h"
#include "core/query/SortSql.h"

#include <QtTest>

using namespace velmora;

namespace {

// Columns a clicked title is checked against: a field must match one of these, with at most one
// table qualifier, or sortByTitle throws Error.
const QStringList kColumns{QStringLiteral("GameID"), QStringLiteral("GameName"),
                           QStringLiteral("OrderIndex")};

} // namespace

class TestSortSql : public QObject {
    Q_OBJECT
private slots:
    void titleClicks_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("expected"); // SQL after each click

        const QString base = QStringLiteral("SELECT * FROM Game");
        // Repeated clicks on the current title flip the direction, giving ascending, descending,
        // then ascending again.
        QTest::newRow("same title three times")
            << base << QStringList{"GameName", "GameName", "GameName"}
            << QStringList{base + " ORDER BY GameName", base + " ORDER BY GameName DESC",
                           base + " ORDER BY GameName"};
        // A click on a different title starts ascending, whatever direction the previous title
        // had.
        QTest::newRow("another title after descending")
            << base << QStringList{"GameName", "GameName", "GameID"}
            << QStringList{base + " ORDER BY GameName", base + " ORDER BY GameName DESC",
                           base + " ORDER BY GameID"};
        // The query's own lowercase order clause is replaced rather than appended to, and since
        // current is still default-constructed the first click sorts ascending although the query
        // was descending.
        QTest::newRow("existing order dropped at the first click")
            << QStringLiteral("SELECT * FROM Game order by GameID DESC") << QStringList{"GameID"}
            << QStringList{base + " ORDER BY GameID"};
        // The WHERE clause survives, the trailing newline is dropped, and the word Order inside
        // OrderIndex is not mistaken for an order clause.
        QTest::newRow("where clause kept, OrderIndex is no order clause")
            << QStringLiteral("SELECT * FROM Game WHERE OrderIndex>0\n")
            << QStringList{"OrderIndex", "OrderIndex"}
            << QStringList{"SELECT * FROM Game WHERE OrderIndex>0 ORDER BY OrderIndex",
                           "SELECT * FROM Game WHERE OrderIndex>0 ORDER BY OrderIndex DESC"};
        // The click's own spelling goes into the SQL, yet differently cased clicks count as the
        // same title, so the second one flips to DESC.
        QTest::newRow("qualified field, any case")
            << base << QStringList{"Game.GameName", "game.gamename"}
            << QStringList{base + " ORDER BY Game.GameName", base + " ORDER BY game.gamename DESC"};
    }
    void titleClicks()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, expected);
        SortOrder current;
        // Each click starts from the SQL and order the previous click produced, as successive
        // clicks on one grid would.
        for (int i = 0; i < clicks.size(); ++i) {
            const SortedSql sorted = sortByTitle(sql, clicks[i], current, kColumns);
            QCOMPARE(sorted.sql, expected[i]);
            QCOMPARE(sorted.order.field, clicks[i]);
            // The reported direction must match what queryOrder reads back from the produced SQL,
            // so the two functions agree.
            QCOMPARE(sorted.order.direction, queryOrder(expected[i]));
            sql = sorted.sql;
            current = sorted.order;
        }
    }

    // The direction a further click on the last title flips, when the query
    // shows its own order again.
    void queryOrderIsTheLastOrderClause_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("direction");
        QTest::newRow("no order") << QStringLiteral("SELECT * FROM Game") << int(Qt::AscendingOrder);
        QTest::newRow("ascending") << QStringLiteral("SELECT * FROM Game ORDER BY GameName")
                                   << int(Qt::AscendingOrder);
        QTest::newRow("descending, any case") << QStringLiteral("SELECT * FROM Game order by GameID desc")
                                              << int(Qt::DescendingOrder);
        // DESC on any key of the last order clause makes the whole order descending.
        QTest::newRow("descending second key")
            << QStringLiteral("SELECT * FROM Game ORDER BY GameName, GameID DESC")
            << int(Qt::DescendingOrder);
        // Only the outermost, last order clause counts; a DESC inside the subquery is ignored.
        QTest::newRow("DESC only in a subquery's order")
            << QStringLiteral("SELECT * FROM (SELECT * FROM Game ORDER BY GameID DESC) g ORDER BY GameName")
            << int(Qt::AscendingOrder);
        // DESC must stand as a whole word; inside a column name it does not count.
        QTest::newRow("DESC inside a column name")
            << QStringLiteral("SELECT * FROM Game ORDER BY GameDESCription") << int(Qt::AscendingOrder);
    }
    void queryOrderIsTheLastOrderClause()
    {
        QFETCH(QString, sql);
        QFETCH(int, direction);
        QCOMPARE(queryOrder(sql), Qt::SortOrder(direction));
    }

    void unknownFieldsAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("not a column") << QStringLiteral("Remark");
        // A field followed by more SQL or by a direction keyword matches no column, so it is
        // refused.
        QTest::newRow("injection") << QStringLiteral("GameID; DROP TABLE Game");
        QTest::newRow("expression") << QStringLiteral("GameID DESC");
        QTest::newRow("empty") << QString();
        QTest::newRow("two qualifiers") << QStringLiteral("a.Game.GameID");
    }
    void unknownFieldsAreRefused()
    {
        QFETCH(QString, field);
        // The query and a default SortOrder are fixed, so only the field decides whether Error is
        // thrown.
        QVERIFY_THROWS_EXCEPTION(
            Error, sortByTitle(QStringLiteral("SELECT * FROM Game"), field, SortOrder{}, kColumns));
    }
};

QTEST_GUILESS_MAIN(TestSortSql)
#include "tst_sort_sql.moc"
