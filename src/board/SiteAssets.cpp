#include "board/SiteAssets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::board {

namespace {

QByteArray resource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A page: the frame with the part's title line, the page's name and the
// rest of the part as the content of <main>.
QByteArray framed(const QByteArray& frame, const QString& name, const QByteArray& part)
{
    const qsizetype titleEnd = part.indexOf('\n');
    QByteArray page = frame;
    page.replace("{{title}}", part.left(titleEnd));
    page.replace("{{page}}", name.toUtf8());
    page.replace("{{main}}\n", part.mid(titleEnd + 1));
    return page;
}

} // namespace

std::map<QString, QByteArray> siteAssets()
{
    std::map<QString, QByteArray> files;
    const QDir site(QStringLiteral(":/site"));
    for (const QString& name : site.entryList({QStringLiteral("*.css"), QStringLiteral("*.js")}, QDir::Files))
        files[name] = resource(site.filePath(name));
    const QByteArray frame = resource(site.filePath(QStringLiteral("frame.html")));
    const QDir pages(QStringLiteral(":/site/pages"));
    for (const QString& name : pages.entryList(QDir::Files))
        files[name] = framed(frame, QFileInfo(name).completeBaseName(), resource(pages.filePath(name)));
    return files;
}

} // namespace velmora::board
