/*
 * Makes and reads the databases that reception tests exchange with a simulated entry site.
 * receivedFromProduced reads a produced file, first turning an Access file into an SQLite copy
 * through sqliteCopyOf, and selects the six received tables with fixed queries.
 * writeReceivedSqlite and writeReceivedJet write such content back as SQLite or as Jet. Every
 * SQLite access goes through onFile, which opens a uniquely named connection and removes it
 * afterwards. Any failed statement ends the test program through qFatal instead of returning an
 * error.
 */
#include "support/ReceivedFiles.h"

#include "core/data/DateText.h"
#include "core/exchange/JetFile.h"
#include "core/exchange/ReceivedEntries.h"
#include "support/ReceivedEntryFile.h"

#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace velmora::test {

namespace {

// Runs fn on an SQLite connection to path, then closes it.
template <typename Fn>
void onFile(const QString& path, Fn fn)
{
    // The counter gives each call its own connection name, e.g. "received-files-3" on the third
    // call, so no call reuses a name Qt still has registered.
    static int counter = 0;
    const QString name = QStringLiteral("received-files-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Failing to open the file is fatal: the whole test program stops and reports the path.
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
        fn(db);
        db.close();
    }
    // removeDatabase runs only after the inner block has destroyed db, because Qt expects no
    // QSqlDatabase handle to the connection to remain at that point.
    QSqlDatabase::removeDatabase(name);
}

void run(QSqlQuery& q, const QString& sql)
{
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// Returns every row as its values in select-list order. An empty result gives an empty vector.
std::vector<QVariantList> select(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    run(q, sql);
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        rows.push_back(row);
    }
    return rows;
}

// Text and date columns become TEXT and every other received type becomes INTEGER. Dates are
// therefore stored as text, just as sqliteCopyOf stores them.
QString sqlType(ReceivedType type)
{
    return type == ReceivedType::Text || type == ReceivedType::DateTime ? QStringLiteral("TEXT")
                                                                        : QStringLiteral("INTEGER");
}

} // namespace

QString sqliteCopyOf(const QString& jetFile)
{
    // The copy sits beside the Access file with ".sqlite" appended, e.g. "entry.mdb" gives
    // "entry.mdb.sqlite". An earlier copy is removed first so CREATE TABLE does not hit tables
    // that already exist.
    const QString copy = jetFile + QStringLiteral(".sqlite");
    QFile::remove(copy);
    const JetFile file(jetFile);
    onFile(copy, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        // One transaction wraps every table and insert, so the rows are committed together at the
        // end.
        run(q, QStringLiteral("BEGIN"));
        for (const QString& table : file.tables()) {
            const JetTable whole = file.wholeTable(table);
            QStringList names;
            QStringList marks;
            for (const JetColumn& c : whole.columns) {
                names << c.name;
                marks << QStringLiteral("?");
            }
            // Columns are created without types, so SQLite keeps each value as it was bound.
            run(q, QStringLiteral("CREATE TABLE %1 (%2)").arg(table, names.join(QLatin1Char(','))));
            for (const QVariantList& row : whole.rows) {
                q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QLatin1Char(','))));
                // Date-times become text through toDateText and booleans become 1 or 0, matching
                // what an SQLite produced file holds. This lets receivedFromProduced read both
                // kinds with the same queries. Every other value binds unchanged.
                for (const QVariant& v : row)
                    q.addBindValue(v.metaType().id() == QMetaType::QDateTime ? QVariant(toDateText(v.toDateTime()))
                                   : v.metaType().id() == QMetaType::Bool    ? QVariant(v.toBool() ? 1 : 0)
                                                                             : v);
                if (!q.exec())
                    qFatal("insert into %s: %s", qPrintable(table), qPrintable(q.lastError().text()));
            }
        }
        run(q, QStringLiteral("COMMIT"));
    });
    return copy;
}

// Searches by table name. A missing table ends the test program instead of returning.
ReceivedTableRows& tableOf(ReceivedContent& content, const QString& table)
{
    for (ReceivedTableRows& t : content)
        if (t.table == table)
            return t;
    qFatal("no table %s", qPrintable(table));
}

ReceivedContent receivedFromProduced(const QString& producedFile)
{
    ReceivedContent content;
    // An Access file is read through its SQLite copy; any other file is taken to be SQLite
    // already.
    const QString readable = JetFile::looksLikeJet(producedFile) ? sqliteCopyOf(producedFile) : producedFile;
    onFile(readable, [&](QSqlDatabase& db) {
        // Values are matched to the received columns by position, not by name. So Limit1 and
        // Limit2 fill the fifth and sixth places, and later ItemID, Name and Remark stand where
        // the received tables have their own column names.
        content.push_back({QStringLiteral("Game"),
                           select(db, QStringLiteral("SELECT GameID, GameName, FromDate, ToDate, Limit1, Limit2 "
                                                     "FROM Game ORDER BY GameID"))});
        // GameItems follow the produced file's OrderIndex, with GameItemsID breaking ties.
        content.push_back({QStringLiteral("GameItems"),
                           select(db, QStringLiteral("SELECT GameItemsID, GameID, Kind, AgeGroup, PlayItem, Sex, "
                                                     "IsTeam, IsAlmightiness, RecordUnit, OrderType, MaskString, "
                                                     "DefaultValue FROM GameItems ORDER BY OrderIndex, GameItemsID"))});
        content.push_back({QStringLiteral("GameUnit"),
                           select(db, QStringLiteral("SELECT GameUnitID, GameID, SchoolID, PlayerID, ItemID, UnitName, "
                                                     "CallRecord FROM GameUnit ORDER BY GameUnitID"))});
        // The produced Player table has no age group of its own. The subquery takes the AgeGroup
        // of the event of the player's lowest-numbered unit, and gives null when the player has no
        // unit.
        content.push_back(
            {QStringLiteral("Player"),
             select(db, QStringLiteral("SELECT PlayerID, GameID, SchoolID, PlayerNO, Name, Sex, Birth, Height, "
                                       "Weight, IsSportMan, (SELECT i.AgeGroup FROM GameUnit u JOIN GameItems i "
                                       "ON i.GameItemsID=u.ItemID WHERE u.PlayerID=Player.PlayerID "
                                       "ORDER BY u.GameUnitID LIMIT 1) FROM Player ORDER BY PlayerID"))});
        content.push_back({QStringLiteral("School"),
                           select(db, QStringLiteral("SELECT SchoolID, SchoolNO, Name, ShortName, Master, Contact, "
                                                     "Phone, Remark FROM School ORDER BY SchoolID"))});
        content.push_back({QStringLiteral("GameUnitPlayer"),
                           select(db, QStringLiteral("SELECT GameUnitPlayerID, GameUnitID, PlayerID, PlayerName "
                                                     "FROM GameUnitPlayer ORDER BY GameUnitPlayerID"))});
    });
    return content;
}

void writeReceivedSqlite(const QString& path, const ReceivedContent& content)
{
    // An earlier file at path is removed so the tables are created fresh.
    QFile::remove(path);
    QHash<QString, const ReceivedTableLayout*> layouts;
    for (const ReceivedTableLayout& t : receivedLayout())
        layouts.insert(t.file, &t);
    onFile(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        run(q, QStringLiteral("BEGIN"));
        for (const ReceivedTableRows& table : content) {
            // Each table name in content must be a file name in receivedLayout(), since its layout
            // supplies the column declarations.
            const ReceivedTableLayout* layout = layouts.value(table.table);
            QStringList columns;
            QStringList marks;
            for (const ReceivedColumn& c : layout->columns) {
                // Each column is declared with its SQLite type, e.g. "FromDate TEXT".
                columns << c.file + QLatin1Char(' ') + sqlType(c.type);
                marks << QStringLiteral("?");
            }
            run(q, QStringLiteral("CREATE TABLE %1 (%2)").arg(table.table, columns.join(QLatin1Char(','))));
            for (const QVariantList& row : table.rows) {
                // Values bind exactly as given and in layout order, so rows must already hold
                // dates as text and flags as 0 or 1.
                q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table.table, marks.join(QLatin1Char(','))));
                for (const QVariant& v : row)
                    q.addBindValue(v);
                if (!q.exec())
                    qFatal("insert into %s: %s", qPrintable(table.table), qPrintable(q.lastError().text()));
            }
        }
        run(q, QStringLiteral("COMMIT"));
    });
}

void writeReceivedJet(const QString& path, const ReceivedContent& content, const QString& password)
{
    // Starts from the empty Jet schema and appends the converted rows. Row values are matched to
    // the schema's columns by position.
    std::vector<JetTable> tables = receivedEntryTables();
    for (const ReceivedTableRows& received : content) {
        JetTable& table = tableNamed(tables, received.table);
        for (const QVariantList& row : received.rows) {
            QVariantList values;
            for (int i = 0; i < row.size(); ++i) {
                const JetColumn& column = table.columns[i];
                const QVariant& v = row[i];
                // Null stays null and date text is parsed back with fromDateText. Yes/no values
                // become booleans. OrderType, although a text column, turns a number into "True"
                // or "False", e.g. 1 gives "True". Long integers go through toInt and everything
                // else becomes a string.
                if (v.isNull())
                    values << QVariant();
                else if (column.type == JetType::DateTime)
                    values << fromDateText(v.toString());
                else if (column.type == JetType::YesNo)
                    values << (v.toInt() != 0);
                else if (column.name == QStringLiteral("OrderType"))
                    values << (v.toInt() != 0 ? QStringLiteral("True") : QStringLiteral("False"));
                else if (column.type == JetType::LongInteger)
                    values << v.toInt();
                else
                    values << v.toString();
            }
            table.rows.push_back(values);
        }
    }
    writeJetFile(path, tables, password);
}

// Statements run in order on one connection, outside any transaction, and any failure is fatal.
void execOnFile(const QString& path, const QStringList& statements)
{
    onFile(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        for (const QString& sql : statements)
            run(q, sql);
    });
}

} // namespace velmora::test
