#pragma once

#include "core/data/Db.h"

#include <memory>
#include <string>
#include <vector>

namespace velmora::bench {

// The databases a bench run measures: a SQLite file always, and the
// PostgreSQL database named by VELMORA_BENCH_PG when set.
std::vector<std::string> backendNames();
// A new, empty database with schema and initial content on that backend.
std::unique_ptr<Db> freshBenchDb(const std::string& backend);

} // namespace velmora::bench
