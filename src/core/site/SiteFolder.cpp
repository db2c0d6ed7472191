#include "core/site/SiteFolder.h"

#include "core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velmora {

namespace {

bool sameContent(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    return file.readAll() == bytes;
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
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString()));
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
