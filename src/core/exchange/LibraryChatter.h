#pragma once

#include <QString>

#include <cstdio>

namespace velmora {

// libmdb prints its warnings and read failures straight to standard error,
// in English, before the operator's own message. While one of these lives,
// what the process writes there goes to an anonymous file instead; text()
// tells what was said, so a reported failure can fail the read.
class LibraryChatter {
public:
    LibraryChatter();
    ~LibraryChatter();
    LibraryChatter(const LibraryChatter&) = delete;
    LibraryChatter& operator=(const LibraryChatter&) = delete;

    QString text() const;
    // Whether the library reported a read that failed (not a mere warning).
    bool reportsFailure() const;

private:
    std::FILE* sink_ = nullptr;
    int saved_ = -1;
};

} // namespace velmora
