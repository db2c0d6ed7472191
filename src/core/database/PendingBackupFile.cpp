#include "core/database/PendingBackupFile.h"

#include "core/Error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace velmora {

PendingBackupFile::PendingBackupFile(const QString& target, const QString& failure)
    : part_(target + QStringLiteral(".XXXXXX")), target_(target), failure_(failure)
{
    if (!part_.open())
        throw Error(failure_, QStringLiteral("提示"), part_.errorString());
    // The copying library or tool opens the file by its name.
    part_.close();
}

void PendingBackupFile::complete()
{
    // rename() replaces an existing file atomically; QFile::rename would not.
    if (std::rename(QFile::encodeName(part_.fileName()).constData(), QFile::encodeName(target_).constData())
        != 0)
        throw Error(failure_, QStringLiteral("提示"), QString::fromLocal8Bit(std::strerror(errno)));
    part_.setAutoRemove(false);
}

} // namespace velmora
