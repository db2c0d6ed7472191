#pragma once

#include <QString>

namespace velmora {

class Db;

// An ORDER BY term giving a table's rows in the order they were inserted,
// for tables that have no column to keep it and are only ever appended to:
// SQLite's rowid, PostgreSQL's row position.
QString insertionOrder(Db& db);

} // namespace velmora
