#include "core/data/PgConnection.h"

#include "core/data/LibPq.h"

#include <QSqlDriver>
#include <QVariant>

namespace velmora {

pg_conn* pgConnection(const QSqlDatabase& db)
{
    if (!db.driver())
        return nullptr;
    // Qt 6 names the handle's type after the struct behind libpq's typedef.
    const QVariant handle = db.driver()->handle();
    const QByteArray type(handle.typeName());
    if (type != "PGconn*" && type != "pg_conn*")
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

bool pgConnectionBroken(const QSqlDatabase& db)
{
    PGconn* connection = pgConnection(db);
    return connection && libPq().status(connection) == CONNECTION_BAD;
}

} // namespace velmora
