// Copying a table's rows into an embedded database in its stored form,
// from an embedded database and from PostgreSQL alike.
#include "core/data/Db.h"
#include "core/data/StoredCopy.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// kProbe has one column of each ColType, keyed on K, so one table covers every conversion
// copyStored makes; createTableSql builds it in the dialect of each side.
const TableDef kProbe{QStringLiteral("CopyProbe"),
                      {{QStringLiteral("K"), ColType::Int},
                       {QStringLiteral("T"), ColType::Text},
                       {QStringLiteral("F"), ColType::Float},
                       {QStringLiteral("N"), ColType::Numeric},
                       {QStringLiteral("B"), ColType::Bit},
                       {QStringLiteral("D"), ColType::DateTime}},
                      QStringLiteral("K")};

} // namespace

class TestStoredCopy : public QObject {
    Q_OBJECT

private slots:
    void everyTypeArrivesInItsStoredForm()
    {
        // The source is whichever backend the test run is configured for, so the same test reads
        // from SQLite or PostgreSQL, while the target is always a new SQLite file.
        auto from = test::freshDb();
        from->exec(createTableSql(from->dialect(), kProbe));
        const QString insert = QStringLiteral("INSERT INTO CopyProbe (K,T,F,N,B,D) VALUES (?,?,?,?,?,?)");
        // Row 1 fills every column, with non-Latin text and both quote kinds; B is given 5 so that
        // the target shows how a non-zero bit is stored.
        from->exec(insert, {1, QStringLiteral("跳远 A'\""), 0.1, 12.5, 5, QStringLiteral("2026-05-04 09:30:00")});
        // Row 2 holds the edge values: empty text, a large negative float, and zero in the numeric
        // and bit columns, with D null.
        from->exec(insert, {2, QStringLiteral(""), -1e20, 0, 0, QVariant()});
        // Row 3 is null in every column except the key.
        from->exec(insert, {3, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        // Row 4 is left out by the WHERE clause passed to copyStored, so it checks that both the
        // filter and its bound value reach the source query.
        from->exec(insert, {4, QStringLiteral("other"), 2.0, 1, 1, QVariant()});

        QTemporaryDir dir;
        Db to(ConnectionTarget{Backend::Sqlite, dir.filePath(QStringLiteral("copy.db"))},
              Db::OpenMode::CreateIfMissing);
        to.exec(createTableSql(to.dialect(), kProbe));
        QList<int> reports;
        // The copy runs inside a transaction on the target that is committed only after copyStored
        // returns.
        Transaction tx(to);
        // With a batch size of 2 and 3 matching rows, the test expects the callback exactly once,
        // with 2, so it is not called for the final partial batch.
        const int copied = copyStored(*from, kProbe, QStringLiteral(" WHERE K<>?"), {4}, to, 2,
                                      [&](int done) { reports << done; });
        tx.commit();
        QCOMPARE(copied, 3);
        QCOMPARE(reports, QList<int>{2});

        // typeof() gives the storage class SQLite holds for each value, which tells text, real,
        // integer and null apart where the value alone would not.
        const Rows rows = to.query(QStringLiteral(
            "SELECT K, T, typeof(T) AS TT, F, typeof(F) AS FT, N, B, typeof(B) AS BT, D, typeof(D) AS DT "
            "FROM CopyProbe ORDER BY K"));
        QCOMPARE(rows.size(), std::size_t(3));
        const Row& full = rows[0];
        QCOMPARE(full.text(QStringLiteral("T")), QStringLiteral("跳远 A'\""));
        QCOMPARE(full.toDouble(QStringLiteral("F")), 0.1);
        QCOMPARE(full.text(QStringLiteral("FT")), QStringLiteral("real"));
        QCOMPARE(full.toDouble(QStringLiteral("N")), 12.5);
        QCOMPARE(full.toInt(QStringLiteral("B")), 1); // yes as 1, whatever number held it
        QCOMPARE(full.text(QStringLiteral("BT")), QStringLiteral("integer"));
        QCOMPARE(full.text(QStringLiteral("D")), QStringLiteral("2026-05-04 09:30:00"));
        QCOMPARE(full.text(QStringLiteral("DT")), QStringLiteral("text"));

        const Row& empty = rows[1];
        QCOMPARE(empty.text(QStringLiteral("TT")), QStringLiteral("text")); // empty text stays text
        QCOMPARE(empty.toDouble(QStringLiteral("F")), -1e20);
        QCOMPARE(empty.toDouble(QStringLiteral("N")), 0.0);
        QCOMPARE(empty.toInt(QStringLiteral("B")), 0);
        // The null D of row 2 must arrive as null, not as empty text or a zero date.
        QCOMPARE(empty.text(QStringLiteral("DT")), QStringLiteral("null"));

        const Row& nulls = rows[2];
        // Every column of row 3 except the key must arrive as null, whatever its type.
        for (const char* type : {"TT", "FT", "BT", "DT"})
            QCOMPARE(nulls.text(QLatin1String(type)), QStringLiteral("null"));
    }
};

VELMORA_DB_TEST_MAIN(TestStoredCopy)
#include "tst_stored_copy.moc"
