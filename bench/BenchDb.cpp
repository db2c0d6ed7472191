#include "BenchDb.h"
#include "core/database/Migrations.h"

#include <QDir>
#include <QFile>

namespace velmora::bench {

std::vector<std::string> backendNames()
{
    std::vector<std::string> names{"sqlite"};
    if (!qEnvironmentVariable("VELMORA_BENCH_PG").isEmpty())
        names.push_back("pg");
    return names;
}

std::unique_ptr<Db> freshBenchDb(const std::string& backend)
{
    ConnectionTarget spec;
    if (backend == "pg") {
        spec = ConnectionTarget::parse(qEnvironmentVariable("VELMORA_BENCH_PG"));
        Db reset(spec);
        reset.exec(QStringLiteral("DROP SCHEMA IF EXISTS public CASCADE"));
        reset.exec(QStringLiteral("CREATE SCHEMA public"));
    } else {
        spec.file = QDir::temp().filePath(QStringLiteral("velmora-bench.db"));
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(spec.file + QLatin1String(suffix));
    }
    auto db = std::make_unique<Db>(spec, Db::OpenMode::CreateIfMissing);
    initializeDatabase(*db, InitialDictionary::Empty);
    return db;
}

void settle(Db& db)
{
    // What the setup wrote is put away before anything is timed: SQLite's
    // log is checkpointed, and PostgreSQL's tables are vacuumed and analysed
    // now rather than by its background worker in the middle of a timing.
    db.exec(db.dialect().isSqlite() ? QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")
                                    : QStringLiteral("VACUUM ANALYZE"));
}

} // namespace velmora::bench
