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
// Puts away what a bench's setup wrote once its meet is made (SQLite's
// write-ahead log folded into the file; PostgreSQL's tables vacuumed and
// analysed), so that the timed runs, the product's and the floor's alike,
// start from a settled database rather than the first of them paying for
// the checkpoint or meeting the background vacuum halfway.
void settle(Db& db);

} // namespace velmora::bench
