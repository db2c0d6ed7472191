#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace velmora::bench {

// Registers fn(state, args…) as "name/backend", timed in milliseconds over
// the given number of iterations (0: as many as the library picks).
template <typename Fn, typename... Args>
void timed(const std::string& name, const std::string& backend, int iterations, Fn fn, Args... args)
{
    auto* benchmark = benchmark::RegisterBenchmark((name + "/" + backend).c_str(), fn, args...)
                          ->Unit(benchmark::kMillisecond);
    if (iterations > 0)
        benchmark->Iterations(iterations);
}

// Runs what was registered, with the library's own options from the command line.
inline int runRegistered(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace velmora::bench
