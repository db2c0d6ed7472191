// Generating a large synthetic meet beside its floor, and allocating keys
// one at a time, on SQLite and (with VELMORA_BENCH_PG) PostgreSQL.
#include "BenchDb.h"
#include "RawDb.h"
#include "RawInsert.h"
#include "Registration.h"
#include "SyntheticMeet.h"
#include "core/data/DateText.h"
#include "core/data/Ids.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// The program's share of generating: the key blocks and the bulk inserts.
// The rows themselves are built untimed, as the floor builds its rows
// beforehand.
void generateMeet(benchmark::State& state, std::string backend)
{
    const MeetSize size = requestedMeetSize();
    for (auto _ : state) {
        state.PauseTiming();
        auto db = bench::freshBenchDb(backend);
        state.ResumeTiming();
        Transaction tx(*db);
        const SyntheticKeys keys = allocateSyntheticKeys(*db, size);
        state.PauseTiming();
        std::vector<SyntheticTable> tables = syntheticMeetRows(size, keys);
        state.ResumeTiming();
        writeSyntheticTables(*db, std::move(tables));
        tx.commit();
    }
}

// A value as the raw library binds it; dates as the text they are stored as.
bench::RawDb::Value rawValue(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return (long long)v.toLongLong();
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QDateTime:
        return toDateText(v.toDateTime()).toStdString();
    default:
        return v.toString().toStdString();
    }
}

// The floor of generating: the same rows (built beforehand) into a fresh
// database through the raw library in one transaction, one prepared INSERT
// per table (multi-row on PostgreSQL, where each statement is a round trip).
void floorGenerateMeet(benchmark::State& state, std::string backend)
{
    std::vector<std::pair<const SyntheticTable*, std::vector<bench::RawDb::ValueRow>>> tables;
    const std::vector<SyntheticTable> meet = syntheticMeetRows(requestedMeetSize(), {1, 1, 1, 1, 1});
    for (const SyntheticTable& t : meet) {
        std::vector<bench::RawDb::ValueRow> rows;
        for (const QVariantList& row : t.rows) {
            bench::RawDb::ValueRow values;
            for (const QVariant& v : row)
                values.push_back(rawValue(v));
            rows.push_back(std::move(values));
        }
        tables.emplace_back(&t, std::move(rows));
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench::RawDb raw(bench::freshBenchDb(backend)->spec());
        state.ResumeTiming();
        raw.begin();
        for (const auto& [table, rows] : tables)
            bench::RawInsert(raw, table->name, table->columns, {}, bench::rowsPerStatement(backend)).write(rows);
        raw.commit();
    }
}

void allocateKeys(benchmark::State& state, std::string backend)
{
    auto db = bench::freshBenchDb(backend);
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(Ids::allocate(*db, QLatin1Char('I')));
}

} // namespace

int main(int argc, char** argv)
{
    takeScaleArgument(argc, argv);
    QCoreApplication app(argc, argv);
    for (const std::string& backend : bench::backendNames()) {
        bench::timed("generate_meet", backend, 3, generateMeet, backend);
        bench::timed("floor_generate_meet", backend, 3, floorGenerateMeet, backend);
        bench::timed("allocate_10000_keys", backend, 1, allocateKeys, backend);
    }
    return bench::runRegistered(argc, argv);
}
