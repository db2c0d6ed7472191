#pragma once

#include <QSqlDatabase>

struct pg_conn;

namespace velmora {

// libpq's handle behind a QPSQL connection; null for any other driver.
pg_conn* pgConnection(const QSqlDatabase& db);

// Whether libpq has given the connection up: the server went away (restart,
// network) and nothing more can be sent on it.
bool pgConnectionBroken(const QSqlDatabase& db);

} // namespace velmora
