// The exchange files of the synthetic meet (15,000 entries): producing the
// entry file (a new one, and over an old one; Access, and SQLite on request), and receiving a completed
// entry database of the same size in place of the meets, on SQLite and (with
// VELMORA_BENCH_PG) PostgreSQL, each beside its floor: the same rows read and
// written through sqlite3 / libpq directly, one statement per table.
#include "BenchDb.h"
#include "RawDb.h"
#include "RawInsert.h"
#include "Registration.h"
#include "SyntheticMeet.h"
#include "core/data/DateText.h"
#include "core/data/Db.h"
#include "core/data/Schema.h"
#include "core/exchange/EntryReception.h"
#include "core/exchange/ExchangeExport.h"
#include "core/exchange/ExchangeTables.h"
#include "core/exchange/JetWriter.h"
#include "core/exchange/ReceivedEntries.h"
#include "core/setup/PointsTable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <map>
#include <unordered_map>

using namespace velmora;

namespace {

struct BenchMeet {
    std::unique_ptr<Db> db;
    int gameId = 0;
    QTemporaryDir dir;
    QString received;    // the completed entry file, made on first use
    QString receivedJet; // the same rows in an Access file
};

// One meet per backend, made on first use; it lives in main, so its
// connection closes before the application does.
using Meets = std::map<std::string, BenchMeet>;

BenchMeet& benchMeet(Meets& meets, const std::string& backend)
{
    BenchMeet& m = meets[backend];
    if (!m.db) {
        m.db = bench::freshBenchDb(backend);
        m.gameId = generateSyntheticMeet(*m.db, requestedMeetSize()).gameId;
        bench::settle(*m.db);
    }
    return m;
}

// What a site returns for a produced entry file: its rows in the received
// layout, in a new SQLite file.
void writeReceivedFile(const QString& produced, const QString& received)
{
    QFile::remove(received);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("received"));
        db.setDatabaseName(received);
        db.open();
        QSqlQuery q(db);
        const QStringList statements{
            QStringLiteral("ATTACH DATABASE '%1' AS p").arg(QString(produced).replace(QLatin1Char('\''), QStringLiteral("''"))),
            "CREATE TABLE Game AS SELECT GameID, GameName, FromDate, ToDate, Limit1 AS SingleLimit, "
            "Limit2 AS TeamLimit FROM p.Game",
            "CREATE TABLE GameItems AS SELECT GameItemsID, GameID, Kind, AgeGroup, PlayItem, Sex, IsTeam, "
            "IsAlmightiness, RecordUnit, OrderType, MaskString, DefaultValue FROM p.GameItems",
            "CREATE TABLE GameUnit AS SELECT GameUnitID, GameID, SchoolID, PlayerID, ItemID AS GameItemsID, "
            "UnitName, CallRecord FROM p.GameUnit",
            "CREATE TABLE Player AS SELECT PlayerID, GameID, SchoolID, PlayerNO, Name, Sex, Birth, Height, Weight, "
            "IsSportMan, '甲组' AS AgeGroup FROM p.Player",
            "CREATE TABLE School AS SELECT SchoolID, SchoolNO, Name AS FullName, ShortName, Master, Contact, Phone, "
            "Remark AS Staff FROM p.School",
            "CREATE TABLE GameUnitPlayer AS SELECT * FROM p.GameUnitPlayer",
        };
        for (const QString& sql : statements)
            if (!q.exec(sql))
                qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("received"));
}

// The received SQLite file's rows as a site built for Access files returns
// them: whole numbers as Long Integer, yes/no as Yes/No, dates as Date/Time.
void writeReceivedJet(const QString& received, const QString& jet)
{
    std::vector<JetTable> tables;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("received-jet"));
        db.setDatabaseName(received);
        db.open();
        for (const ReceivedTableLayout& layout : receivedLayout()) {
            JetTable table{layout.file, {}, {}};
            QStringList names;
            for (const ReceivedColumn& c : layout.columns) {
                const JetType type = c.type == ReceivedType::Key || c.type == ReceivedType::Number ? JetType::LongInteger
                    : c.type == ReceivedType::YesNo                                                 ? JetType::YesNo
                    : c.type == ReceivedType::DateTime                                              ? JetType::DateTime
                                                                                                    : JetType::Text;
                table.columns.push_back({c.file, type, 255});
                names << c.file;
            }
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(names.join(QLatin1Char(',')), layout.file)))
                qFatal("%s", qPrintable(q.lastError().text()));
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < int(names.size()); ++i) {
                    const QVariant v = q.value(i);
                    const JetType type = table.columns[size_t(i)].type;
                    row << (v.isNull()                     ? QVariant()
                            : type == JetType::DateTime    ? QVariant(fromDateText(v.toString()))
                            : type == JetType::YesNo       ? QVariant(v.toInt() != 0)
                            : type == JetType::LongInteger ? QVariant(v.toLongLong())
                                                           : QVariant(v.toString()));
                }
                table.rows.push_back(row);
            }
            tables.push_back(std::move(table));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("received-jet"));
    QFile file(jet);
    if (!file.open(QIODevice::WriteOnly) || file.write(jetDatabase(exchangeTemplate(), tables, {})) <= 0)
        qFatal("cannot write %s", qPrintable(jet));
}

// The points a record earns in the received events' points tables.
constexpr int kRecordPoints = 10;

// Made from the generated meet before any reception replaces it, so the
// product and its floor receive the same file.
const QString& receivedFile(BenchMeet& m)
{
    if (m.received.isEmpty()) {
        const QString produced = m.dir.filePath(QStringLiteral("meet.ddb"));
        writeExchangeFile(*m.db, m.gameId, produced, ExchangeKind::Entries, ExchangeFormat::Sqlite);
        m.received = m.dir.filePath(QStringLiteral("meet.mdb"));
        writeReceivedFile(produced, m.received);
        m.receivedJet = m.dir.filePath(QStringLiteral("meet-access.mdb"));
        writeReceivedJet(m.received, m.receivedJet);
    }
    return m.received;
}

// Where an export writes: a file made for it, or the file of an earlier
// export, whose tables are emptied and filled again (and whose old pages
// SQLite journals first, so that a failed export leaves it whole).
enum class Into { NewFile, OldFile };

void produceEntryFile(benchmark::State& state, Meets* meets, std::string backend, Into into,
                      ExchangeFormat format)
{
    BenchMeet& m = benchMeet(*meets, backend);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("meet.ddb"));
    if (into == Into::OldFile)
        writeExchangeFile(*m.db, m.gameId, file, ExchangeKind::Entries, format);
    for (auto _ : state) {
        if (into == Into::NewFile)
            QFile::remove(file);
        writeExchangeFile(*m.db, m.gameId, file, ExchangeKind::Entries, format);
    }
    state.counters["entries"] = m.db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnit")).toDouble();
}

void receiveEntryFile(benchmark::State& state, Meets* meets, std::string backend, bool access)
{
    BenchMeet& m = benchMeet(*meets, backend);
    const QString received = access ? (receivedFile(m), m.receivedJet) : receivedFile(m);
    for (auto _ : state)
        receiveEntries(*m.db, readReceivedEntries(received), kRecordPoints);
    state.counters["entries"] = m.db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnit")).toDouble();
}

// The floors ----------------------------------------------------------------

using bench::RawDb;
using bench::RawInsert;
using ValueRow = RawDb::ValueRow;

QStringList columnNames(const TableDef& table)
{
    QStringList names;
    for (const ColumnDef& c : table.columns)
        names << c.name;
    return names;
}

// The column's type in SQLite's own words, which decides how a value read
// from PostgreSQL as text is stored.
QLatin1String liteType(ColType type)
{
    switch (type) {
    case ColType::Float:
        return QLatin1String("REAL");
    case ColType::Numeric:
        return QLatin1String("NUMERIC");
    case ColType::Text:
    case ColType::DateTime:
        return QLatin1String("TEXT");
    default:
        return QLatin1String("INTEGER");
    }
}

std::string plainCreateSql(const TableDef& table)
{
    QStringList columns;
    for (const ColumnDef& c : table.columns)
        columns << c.name + QLatin1Char(' ') + liteType(c.type);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, columns.join(QLatin1Char(','))).toStdString();
}

// The floor of producing the entry file: each table's rows of the meet read
// by one statement and written by one prepared INSERT into a SQLite file, in
// one transaction there; a new file gets its tables made, an old one has
// them emptied first.
struct ExportFloor {
    explicit ExportFloor(BenchMeet& m) : source(m.db->spec()), meetId(m.gameId)
    {
        for (const ExchangeTable& t : exchangeTables(ExchangeKind::Entries)) {
            const TableDef& table = schemaTable(t.name);
            tables.push_back(&table);
            const QString meetRows = QString(t.condition).replace(QLatin1Char('?'), QStringLiteral("?1"));
            reads.push_back(source.prepare(QStringLiteral("SELECT %1 FROM %2%3")
                                               .arg(columnNames(table).join(QLatin1Char(',')), table.name, meetRows)
                                               .toStdString()));
        }
    }
    void write(const QString& path, Into into)
    {
        if (into == Into::NewFile) {
            QFile::remove(path);
            QFile(path).open(QIODevice::WriteOnly); // an empty file is an empty database
        }
        RawDb file(ConnectionTarget{Backend::Sqlite, path});
        file.begin();
        for (size_t t = 0; t < tables.size(); ++t) {
            file.run(file.prepare(into == Into::NewFile ? plainCreateSql(*tables[t])
                                                        : "DELETE FROM " + tables[t]->name.toStdString()));
            RawInsert(file, tables[t]->name, columnNames(*tables[t]), {}, 1).write(source.read(reads[t], {meetId}));
        }
        file.commit();
    }
    RawDb source;
    long long meetId;
    std::vector<const TableDef*> tables;
    std::vector<int> reads;
};

void floorProduceEntryFile(benchmark::State& state, Meets* meets, std::string backend, Into into)
{
    BenchMeet& m = benchMeet(*meets, backend);
    ExportFloor floor(m);
    const QString file = m.dir.filePath(QStringLiteral("floor.ddb"));
    if (into == Into::OldFile)
        floor.write(file, Into::NewFile);
    for (auto _ : state)
        floor.write(file, into);
}

QStringList localColumns(const QString& local)
{
    for (const ReceivedTableLayout& table : receivedLayout())
        if (table.local == local) {
            QStringList names;
            for (const ReceivedColumn& c : table.columns)
                names << c.local;
            return names;
        }
    qFatal("no received table %s", qPrintable(local));
}

// Where a received event's values sit in its row (the layout's order).
enum EventValue { EvId, EvMeet, EvKind, EvAgeGroup, EvName, EvSex, EvTeam, EvCombined, EvUnit, EvOrder };
constexpr size_t kEntryEvent = 4;
constexpr int kReceivedPlaces = 8;

bool isSet(const RawDb::Value& v)
{
    return std::holds_alternative<long long>(v) && std::get<long long>(v) != 0;
}

// The floor of receiving: the six tables of the received file read through
// sqlite3, then in one transaction on the database the same tables emptied
// and the same rows written as receiving writes, by one prepared INSERT per
// table (every unit entered in every meet by one INSERT … SELECT, as
// receiving does). Receiving's checks and conversions, its record-unit
// corrections, key counters and carried component definitions are left out.
struct ImportFloor {
    ImportFloor(BenchMeet& m, int perStatement)
        : db(m.db->spec()),
          meets(db, QStringLiteral("Game"), localColumns(QStringLiteral("Game")),
                {{"IsLock", "0"}, {"GameStatus", "0"}}, perStatement),
          dictionary(db, QStringLiteral("SetItems"),
                     {"SetItemsID", "Kind", "AgeGroup", "PlayItem", "Sex", "IsTeam", "IsAlmightiness", "RecordUnit",
                      "OrderType"},
                     {}, perStatement),
          events(db, QStringLiteral("GameItems"),
                 localColumns(QStringLiteral("GameItems")) + QStringList{"OldItemID", "RunDate"},
                 {{"GameGroupID", "-1"}, {"PlayItemKey", "0"}, {"RunWay", "8"}, {"Config", "8"}, {"NewRecord", "0"},
                  {"HasOrder", "0"}, {"IsPayItem", "1"}, {"IsPlayOver", "0"}, {"OrderIndex", "999"}},
                 perStatement),
          entries(db, QStringLiteral("GameUnit"), localColumns(QStringLiteral("GameUnit")) + QStringList{"RecordUnit"},
                  {{"NewRecord", "0"}, {"PlayAgain", "0"}, {"Abandon", "0"}, {"Fault", "0"}, {"MidOut", "0"},
                   {"IsTest", "0"}, {"GetPay", "0"}},
                  perStatement),
          athletes(db, QStringLiteral("Player"), localColumns(QStringLiteral("Player")), {}, perStatement),
          units(db, QStringLiteral("School"), localColumns(QStringLiteral("School")), {}, perStatement),
          teamMembers(db, QStringLiteral("GameUnitPlayer"), localColumns(QStringLiteral("GameUnitPlayer")), {},
                      perStatement),
          points(db, QStringLiteral("Pay"), {"PayID", "GameItemID", "StortNO", "Pay"}, {}, perStatement)
    {
        for (const char* table : {"Game", "GameItems", "GameUnit", "GameSchool", "Player", "School", "GameUnitPlayer",
                                  "SetItems", "Pay", "Scene", "SceneItems", "GameAlmightinessItems",
                                  "GameUnitAlmightiness"})
            deletes.push_back(db.prepare(std::string("DELETE FROM ") + table));
        everyUnitInEveryMeet = db.prepare("INSERT INTO GameSchool (GameID, SchoolID, RunTotal, MixTotal, MaleTotal, "
                                          "FemaleTotal, Breaks, NO1, NO2, NO3, NO4, NO5, NO6, NO7, NO8) "
                                          "SELECT GameID, SchoolID, 0,0,0,0,0,0,0,0,0,0,0,0,0 FROM Game, School");
    }

    static std::map<QString, std::vector<ValueRow>> read(const QString& path)
    {
        RawDb file(ConnectionTarget{Backend::Sqlite, path});
        std::map<QString, std::vector<ValueRow>> tables;
        for (const ReceivedTableLayout& table : receivedLayout()) {
            QStringList columns;
            for (const ReceivedColumn& c : table.columns)
                columns << c.file;
            tables[table.local] = file.read(file.prepare(
                QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), table.file).toStdString()));
        }
        return tables;
    }

    void receive(const QString& path)
    {
        std::map<QString, std::vector<ValueRow>> received = read(path);
        const std::vector<ValueRow>& eventRows = received[QStringLiteral("GameItems")];
        db.begin();
        for (const int statement : deletes)
            db.run(statement);
        meets.write(received[QStringLiteral("Game")]);
        writeEvents(eventRows);
        writeEntries(received[QStringLiteral("GameUnit")], eventRows);
        athletes.write(received[QStringLiteral("Player")]);
        units.write(received[QStringLiteral("School")]);
        teamMembers.write(received[QStringLiteral("GameUnitPlayer")]);
        db.run(everyUnitInEveryMeet);
        writePoints(eventRows);
        db.commit();
    }

    void writeEvents(const std::vector<ValueRow>& rows)
    {
        const std::string now
            = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        std::vector<ValueRow> dictionaryRows;
        std::vector<ValueRow> eventRows;
        long long n = 0;
        for (const ValueRow& e : rows) {
            ++n;
            dictionaryRows.push_back({n, e[EvKind], e[EvAgeGroup], e[EvName], e[EvSex], e[EvTeam], e[EvCombined],
                                      e[EvUnit], e[EvOrder]});
            ValueRow event = e;
            event.push_back(n);
            event.push_back(now);
            eventRows.push_back(std::move(event));
        }
        dictionary.write(dictionaryRows);
        events.write(eventRows);
    }

    // Entries naming no received event are not written.
    void writeEntries(const std::vector<ValueRow>& rows, const std::vector<ValueRow>& eventRows)
    {
        std::unordered_map<long long, const RawDb::Value*> unitOfEvent;
        for (const ValueRow& e : eventRows)
            unitOfEvent.emplace(std::get<long long>(e[EvId]), &e[EvUnit]);
        std::vector<ValueRow> entryRows;
        entryRows.reserve(rows.size());
        for (const ValueRow& entry : rows) {
            const auto* event = std::get_if<long long>(&entry[kEntryEvent]);
            const auto unit = event ? unitOfEvent.find(*event) : unitOfEvent.end();
            if (unit == unitOfEvent.end())
                continue;
            ValueRow row = entry;
            row.push_back(*unit->second);
            entryRows.push_back(std::move(row));
        }
        entries.write(entryRows);
    }

    void writePoints(const std::vector<ValueRow>& eventRows)
    {
        std::vector<ValueRow> rows;
        long long key = 0;
        for (const ValueRow& e : eventRows)
            for (const PlacePoints& place :
                 defaultPointsTable(kReceivedPlaces, pointsMultiplier(isSet(e[EvTeam]), false), kRecordPoints))
                rows.push_back({++key, e[EvId], (long long)place.place, place.points});
        points.write(rows);
    }

    RawDb db;
    RawInsert meets, dictionary, events, entries, athletes, units, teamMembers, points;
    std::vector<int> deletes;
    int everyUnitInEveryMeet = 0;
};

void floorReceiveEntryFile(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    const QString received = receivedFile(m);
    ImportFloor floor(m, bench::rowsPerStatement(backend));
    for (auto _ : state)
        floor.receive(received);
}

} // namespace

int main(int argc, char** argv)
{
    takeScaleArgument(argc, argv);
    QCoreApplication app(argc, argv);
    Meets meets;
    for (const std::string& backend : bench::backendNames()) {
        // The Access file the sites open, and the SQLite file on request.
        bench::timed("exchange_export", backend, 3, produceEntryFile, &meets, backend, Into::NewFile,
                     ExchangeFormat::Jet);
        bench::timed("exchange_export_sqlite", backend, 3, produceEntryFile, &meets, backend, Into::NewFile,
                     ExchangeFormat::Sqlite);
        bench::timed("floor_exchange_export", backend, 3, floorProduceEntryFile, &meets, backend, Into::NewFile);
        bench::timed("exchange_export_over_old_file", backend, 3, produceEntryFile, &meets, backend, Into::OldFile,
                     ExchangeFormat::Jet);
        bench::timed("exchange_export_sqlite_over_old_file", backend, 3, produceEntryFile, &meets, backend,
                     Into::OldFile, ExchangeFormat::Sqlite);
        bench::timed("floor_exchange_export_over_old_file", backend, 3, floorProduceEntryFile, &meets, backend,
                     Into::OldFile);
        // Receiving replaces the meet, so it comes after producing.
        bench::timed("exchange_import", backend, 3, receiveEntryFile, &meets, backend, false);
        bench::timed("exchange_import_access", backend, 3, receiveEntryFile, &meets, backend, true);
        bench::timed("floor_exchange_import", backend, 3, floorReceiveEntryFile, &meets, backend);
    }
    return bench::runRegistered(argc, argv);
}
