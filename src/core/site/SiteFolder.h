#pragma once

#include <QByteArray>
#include <QString>

#include <map>

namespace velmora {

// What writing a site folder did.
struct SiteFolderWrite {
    int written = 0;   // files created or replaced
    int unchanged = 0; // files that already held the same bytes
    int removed = 0;   // data files of documents that are gone
};

// Writes the files (paths relative to dir, "/"-separated, e.g.
// "index.html", "data/meet.json") into dir, creating folders as needed. A
// file that already holds the same bytes is not touched, so a folder synced
// to a web host or an object store sends only what changed; a changed file
// is replaced whole (written beside it, then renamed over it), so a reader
// never sees half of one. JSON files under data/ that are not among the
// files are removed: they belonged to an event or a unit that is gone.
// Paths that leave dir are refused. Throws velmora::Error when a file
// cannot be written.
SiteFolderWrite writeSiteFolder(const QString& dir, const std::map<QString, QByteArray>& files);

} // namespace velmora
