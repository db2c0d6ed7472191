/*
 * Picks the physical row-order column that matches the Db's dialect.
 */
#include "core/data/InsertionOrder.h"

#include "core/data/Db.h"

namespace velmora {

QString insertionOrder(Db& db)
{
    return db.dialect().isSqlite() ? QStringLiteral("rowid") : QStringLiteral("ctid");
}

} // namespace velmora
