#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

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

// The prepared meet of a backend, made by prepare(backend) on first use.
template <typename Meet, typename Prepare>
Meet& preparedOn(std::map<std::string, Meet>& meets, const std::string& backend, Prepare prepare)
{
    auto it = meets.find(backend);
    if (it == meets.end())
        it = meets.emplace(backend, prepare(backend)).first;
    return it->second;
}

// The value below which the share q of the values lie (0 for none).
inline double percentile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[size_t(q * double(values.size() - 1))];
}

} // namespace velmora::bench
