#pragma once

#include <QString>

namespace velmora {

class Db;
class Prompter;

// Writes a copy of the whole database to file, replacing that file only when
// the copy is complete. An embedded database is copied page by page through
// SQLite's online backup, so other programs may go on reading it; a server
// database is written by pg_dump in its custom format.
void backupDatabase(Db& db, const QString& file);

// Replaces the whole content of the database by the backup in file, after the
// operator confirms which database and which file. A file that is not a
// backup of this system is refused with an Error and nothing changes.
// Returns false when the operator declines.
bool restoreDatabase(Db& db, Prompter& prompter, const QString& file);

} // namespace velmora
