#pragma once

#include <QString>

namespace velmora {

// Embedded databases copied whole through SQLite's online backup.
namespace SqliteCopy {

// Copies the database file `from` to `to` as one self-contained file.
void save(const QString& from, const QString& to);
// Error unless file is a database of this system at a version this program
// can use.
void checkIsBackup(const QString& file);
// Replaces the content of the database file `into` by that of `from` in one
// write transaction.
void restore(const QString& from, const QString& into);

} // namespace SqliteCopy
} // namespace velmora
