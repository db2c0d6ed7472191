#include "core/site/SiteFolder.h"

#include "core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace velmora {

namespace {

bool sameContent(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    return file.readAll() == bytes;
}

// Writes beside the file, then renames over it: a reader (a web server
// sending it, a sync tool copying it) sees the old file or the new one,
// never half of one. Not flushed to the disk one by one: a folder lost to a
// crash is written again by the next export, and five hundred syncs would
// cost seconds.
void replaceFile(const QString& path, const QByteArray& bytes)
{
    const QString temporary = path + QStringLiteral(".velmora-new");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.remove();
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, why));
    }
    file.close();
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        // Where renaming over a file is refused (Windows), make way first.
        QFile::remove(path);
        if (!QFile::rename(temporary, path)) {
            QFile::remove(temporary);
            throw Error(QStringLiteral("无法写入文件 %1。").arg(path));
        }
    }
}

} // namespace

SiteFolderWrite writeSiteFolder(const QString& dir, const std::map<QString, QByteArray>& files)
{
    SiteFolderWrite done;
    const QDir root(dir);
    if (!root.mkpath(QStringLiteral(".")))
        throw Error(QStringLiteral("无法创建文件夹 %1。").arg(dir));
    for (const auto& [name, bytes] : files) {
        if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1String(".."))
            || name.contains(QLatin1Char('\\')))
            throw Error(QStringLiteral("文件名无效：%1").arg(name));
        const QString path = root.filePath(name);
        if (sameContent(path, bytes)) {
            ++done.unchanged;
            continue;
        }
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            throw Error(QStringLiteral("无法创建文件夹 %1。").arg(QFileInfo(path).absolutePath()));
        replaceFile(path, bytes);
        ++done.written;
    }
    QDir data(root.filePath(QStringLiteral("data")));
    for (const QString& stale : data.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        if (files.count(QStringLiteral("data/") + stale))
            continue;
        if (!data.remove(stale))
            throw Error(QStringLiteral("无法删除文件 %1。").arg(data.filePath(stale)));
        ++done.removed;
    }
    return done;
}

} // namespace velmora
