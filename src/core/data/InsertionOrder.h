#pragma once

#include <QString>

namespace velmora {

class Db;

// An ORDER BY term giving a table's rows in the order the database holds
// them: SQLite's rowid, PostgreSQL's row position. Neither is kept by an
// update or a rewrite of the table, so only an upgrade that gives rows a
// column to keep their order takes it, once.
QString insertionOrder(Db& db);

} // namespace velmora
