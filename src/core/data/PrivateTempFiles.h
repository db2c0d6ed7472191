#pragma once

#include <QString>
#include <QTemporaryFile>

#include <memory>

namespace velmora {

// Short-lived files that hold secrets or a copy of the database (a password
// file for the server's client tools, a backup being checked) live in the
// data folder's "tmp" folder, which only this user can read, never in the
// system's shared temporary folder. Each name carries the process id, so a
// file left by a process that was killed can be told apart from one a
// running process still uses.

// A new empty file there, readable and writable by this user alone, removed
// when the returned object goes; stale files of ended processes are removed
// first. Throws velmora::Error when it cannot be made.
std::unique_ptr<QTemporaryFile> privateTempFile(const QString& kind);

// Removes the files whose process has ended; run at start and before each new file.
void removeStalePrivateTempFiles();

} // namespace velmora
