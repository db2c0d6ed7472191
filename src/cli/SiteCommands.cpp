// The results site as plain files: "site export" writes the pages the
// board serves under /site/ and the meet's data beside them into a folder
// that any web server or object store can serve without this program.
#include "board/SiteAssets.h"
#include "cli/Commands.h"
#include "core/data/Db.h"
#include "core/site/SiteChanges.h"
#include "core/site/SiteData.h"
#include "core/site/SiteFolder.h"

#include <QElapsedTimer>
#include <QThread>

namespace velmora::cli {

namespace {

const QString kUsage = QStringLiteral("site export --meet ID --out DIR [--watch]");

// How often --watch looks for a committed change.
constexpr int kWatchPollMs = 300;

void exportOnce(Db& db, SiteReader& reader, const QString& dir, QTextStream& out)
{
    QElapsedTimer clock;
    clock.start();
    std::map<QString, QByteArray> files = board::siteAssets();
    for (const auto& [name, json] : reader.read(db))
        files[siteDocumentPath(name)] = json;
    const SiteFolderWrite done = writeSiteFolder(dir, files);
    out << QStringLiteral("写入 %1 个文件，%2 个未变，删除 %3 个（%4 毫秒）：%5\n")
               .arg(done.written)
               .arg(done.unchanged)
               .arg(done.removed)
               .arg(clock.elapsed())
               .arg(dir);
    out.flush();
}

int runSite(Db* db, const CliArgs& args, QTextStream& out)
{
    if (args.positional() != QStringList{QStringLiteral("export")})
        throw UsageError(QStringLiteral("用法：") + kUsage);
    const int meetId = args.requiredInt(QStringLiteral("meet"));
    const QString dir = args.required(QStringLiteral("out"));
    QString mark = committedChangeMark(*db);
    SiteReader reader(meetId);
    exportOnce(*db, reader, dir, out);
    if (!args.has(QStringLiteral("watch")))
        return 0;
    // Until stopped: each commit of another connection writes the files
    // whose content it changed.
    for (;;) {
        QThread::msleep(kWatchPollMs);
        const QString now = committedChangeMark(*db);
        if (now == mark)
            continue;
        mark = now;
        exportOnce(*db, reader, dir, out);
    }
}

} // namespace

std::vector<Command> siteCommands()
{
    return {{QStringLiteral("site"), kUsage, DbNeed::Existing,
             {QStringLiteral("meet"), QStringLiteral("out"), QStringLiteral("watch")}, {QStringLiteral("watch")},
             runSite}};
}

} // namespace velmora::cli
