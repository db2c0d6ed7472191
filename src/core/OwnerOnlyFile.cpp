#include "core/OwnerOnlyFile.h"

#include <QFile>

namespace velmora {

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
} // namespace

OwnerOnlyFile::OwnerOnlyFile(const QString& path) : path_(path)
{
    QFile file(path);
    // Created with the mode at once, so the file is never readable by others
    // even for a moment; the umask can only take bits away, so the mode is
    // set again exactly.
    made_ = file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
    if (made_)
        file.setPermissions(kOwnerOnly);
}

OwnerOnlyFile::~OwnerOnlyFile()
{
    if (made_)
        QFile::remove(path_);
}

} // namespace velmora
