// The exchange files of the synthetic meet (15,000 entries): producing the
// entry file, and receiving a completed entry database of the same size in
// place of the meets, on SQLite and (with VELMORA_BENCH_PG) PostgreSQL.
#include "BenchDb.h"
#include "Registration.h"
#include "SyntheticMeet.h"
#include "core/data/Db.h"
#include "core/exchange/EntryReception.h"
#include "core/exchange/ExchangeExport.h"
#include "core/exchange/ReceivedEntries.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <map>

using namespace velmora;

namespace {

struct BenchMeet {
    std::unique_ptr<Db> db;
    int gameId = 0;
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

void produceEntryFile(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("meet.ddb"));
    for (auto _ : state)
        writeExchangeFile(*m.db, m.gameId, file, ExchangeKind::Entries);
    state.counters["entries"] = m.db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnit")).toDouble();
}

void receiveEntryFile(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    QTemporaryDir dir;
    const QString produced = dir.filePath(QStringLiteral("meet.ddb"));
    const QString received = dir.filePath(QStringLiteral("meet.mdb"));
    writeExchangeFile(*m.db, m.gameId, produced, ExchangeKind::Entries);
    writeReceivedFile(produced, received);
    for (auto _ : state)
        receiveEntries(*m.db, readReceivedEntries(received), 10);
    state.counters["entries"] = m.db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnit")).toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    takeScaleArgument(argc, argv);
    QCoreApplication app(argc, argv);
    Meets meets;
    for (const std::string& backend : bench::backendNames()) {
        bench::timed("exchange_export", backend, 3, produceEntryFile, &meets, backend);
        bench::timed("exchange_import", backend, 3, receiveEntryFile, &meets, backend);
    }
    return bench::runRegistered(argc, argv);
}
