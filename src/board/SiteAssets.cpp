#include "board/SiteAssets.h"

#include <QDir>
#include <QFile>

namespace velmora::board {

std::map<QString, QByteArray> siteAssets()
{
    std::map<QString, QByteArray> files;
    const QDir dir(QStringLiteral(":/site"));
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files[name] = file.readAll();
    }
    return files;
}

} // namespace velmora::board
