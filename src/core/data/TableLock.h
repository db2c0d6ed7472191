#pragma once

#include <QString>

namespace velmora {

class Db;

// Inside a transaction, keeps other connections from writing the table until
// it ends, so a key read as "one above the largest" stays free. SQLite's write
// transaction already holds the whole database; PostgreSQL locks the table.
void lockTableAgainstWriters(Db& db, const QString& table);

} // namespace velmora
