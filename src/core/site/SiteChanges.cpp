#include "core/site/SiteChanges.h"

#include "core/data/Db.h"

namespace velmora {

QString committedChangeMark(Db& db)
{
    if (db.dialect().isSqlite())
        return db.scalar(QStringLiteral("PRAGMA data_version")).toString();
    // txid_…: present in every server version, unlike pg_snapshot_… (13 on).
    return db.scalar(QStringLiteral("SELECT txid_snapshot_xmax(txid_current_snapshot())::text")).toString();
}

} // namespace velmora
