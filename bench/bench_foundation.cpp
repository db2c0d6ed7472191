// Generating a large synthetic meet, and allocating keys one at a time, on
// SQLite and (with VELMORA_BENCH_PG) PostgreSQL.
#include "BenchDb.h"
#include "Registration.h"
#include "SyntheticMeet.h"
#include "core/data/Ids.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

void generateMeet(benchmark::State& state, std::string backend)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto db = bench::freshBenchDb(backend);
        state.ResumeTiming();
        generateSyntheticMeet(*db, requestedMeetSize());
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
        bench::timed("generate_meet", backend, 1, generateMeet, backend);
        bench::timed("allocate_10000_keys", backend, 1, allocateKeys, backend);
    }
    return bench::runRegistered(argc, argv);
}
