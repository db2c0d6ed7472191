#pragma once

#include "core/data/Db.h"

#include <memory>

namespace velmora {

// Opens the database that the connection file names: the data source it
// names gives the SQLite file or the server and database, the file gives the
// login. Any failure (no file, unknown data source, no server) is an Error.
// An embedded file that does not exist yet is created with its initial
// content.
std::unique_ptr<Db> openConfiguredDatabase(const QString& connectionFilePath);

// A server database without this system's tables: one holding no table at
// all may be set up (true); one holding other programs' tables is refused
// with an Error and left alone. An embedded file is set up when opened.
bool serverDatabaseNeedsSetUp(Db& db);

// First start: when there is no connection file, write one that names the
// embedded default database in the data folder and create that database with
// its initial content. Returns whether it did so.
bool ensureDefaultConnection(const QString& connectionFilePath);

} // namespace velmora
