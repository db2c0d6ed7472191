#pragma once

#include "core/data/ConnectionTarget.h"

#include <QString>

namespace velmora {

// Server databases saved and restored through PostgreSQL's client tools.
namespace PgArchive {

// pg_dump in the custom format.
void save(const ConnectionTarget& target, const QString& file);
// Error unless file is a pg_dump archive holding this system's tables.
void checkIsBackup(const QString& file);
// pg_restore --clean into the target, in one transaction.
void restore(const QString& file, const ConnectionTarget& target);

} // namespace PgArchive
} // namespace velmora
