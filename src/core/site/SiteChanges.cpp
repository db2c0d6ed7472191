#include "core/site/SiteChanges.h"

#include "core/data/Db.h"

namespace velmora {

QString committedChangeMark(Db& db)
{
    if (db.dialect().isSqlite())
        return db.scalar(QStringLiteral("PRAGMA data_version")).toString();
    return db.scalar(QStringLiteral("SELECT pg_snapshot_xmax(pg_current_snapshot())::text")).toString();
}

} // namespace velmora
