#include "core/data/TableLock.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/Schema.h"

namespace velmora {

void lockTableAgainstWriters(Db& db, const QString& table)
{
    if (!db.inTransaction())
        throw Error(QStringLiteral("锁定数据表必须在事务中进行：%1").arg(table));
    if (db.dialect().isSqlite())
        return;
    // The name is spliced, so it must be one of the schema's tables.
    const QString name = schemaTable(table).name;
    // Conflicts with itself and with plain inserts; readers go on reading.
    db.exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(name));
}

} // namespace velmora
