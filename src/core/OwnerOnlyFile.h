#pragma once

#include <QString>

namespace velmora {

// Files that hold meet data (databases, exchange files, the connection file,
// the data-source list, workbooks, PDFs) are their owner's alone, whatever
// the umask. Made before the writer opens the path: when nothing is there
// yet, an empty file only its owner may read and write takes the name, and
// the writer, finding a file, keeps its mode (SQLite, stdio, QSaveFile and
// QSettings all do). A file that is already there keeps the mode its owner
// gave it. Unless kept, the empty file made here goes again when this ends,
// so a writer that fails leaves nothing behind.
class OwnerOnlyFile {
public:
    explicit OwnerOnlyFile(const QString& path);
    ~OwnerOnlyFile();
    OwnerOnlyFile(const OwnerOnlyFile&) = delete;
    OwnerOnlyFile& operator=(const OwnerOnlyFile&) = delete;

    // Whether the file was made here (nothing was at the path before).
    bool made() const { return made_; }
    // The writing succeeded: the file stays.
    void keep() { made_ = false; }

private:
    QString path_;
    bool made_ = false;
};

} // namespace velmora
