#pragma once

#include <QString>
#include <QTemporaryFile>

#include <memory>

namespace velmora {

// Embedded databases copied whole through SQLite's online backup.
namespace SqliteCopy {

// Copies the database file `from` to `to` as one self-contained file; a
// database that fails SQLite's integrity check is refused, so damage never
// spreads into the backups.
void save(const QString& from, const QString& to);

// A backup taken into a private copy and checked there: a database of this
// system, at a version this program can use, with every table, that passes
// SQLite's integrity check. Only the checked copy is ever written into the
// live database, so a backup file changed after the check cannot slip in.
class CheckedBackup {
public:
    // Throws velmora::Error, naming what is wrong, when the file fails.
    explicit CheckedBackup(const QString& file);
    ~CheckedBackup();

    // Replaces the content of the database file `into` by the checked copy in
    // one write transaction: until it commits the old content stays whole.
    void restoreInto(const QString& into) const;

private:
    std::unique_ptr<QTemporaryFile> copy_;
};

} // namespace SqliteCopy
} // namespace velmora
