/*
 * Creates temporary files in an owner-only tmp folder inside the data folder, naming each after
 * its kind and the creating process's id. Before each new file is made, files whose process no
 * longer runs are deleted, so a crashed process's leftovers go away the next time a file is
 * needed.
 */
#include "core/data/PrivateTempFiles.h"

#include "core/Error.h"
#include "core/data/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <csignal>
#include <cerrno>

namespace velmora {

namespace {

QString tempFolder()
{
    const QString folder = dataFile(QStringLiteral("tmp"));
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw Error(QStringLiteral("无法创建临时文件夹：%1").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

// Names are "<kind>.<pid>.<random>".
qint64 ownerOf(const QString& name)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    bool ok = false;
    // The pid is the part before the random suffix, counted from the end so the kind may contain
    // dots: export.4711.Ab12Cd gives 4711. A name with fewer than three parts gives 0.
    const qint64 pid = parts.size() >= 3 ? parts.at(parts.size() - 2).toLongLong(&ok) : 0;
    return ok ? pid : 0;
}

bool processRuns(qint64 pid)
{
    // Signal 0 only probes the process, and EPERM means it exists under another user. A pid of 0
    // counts as not running, so files with unparseable names are removed.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

void removeStalePrivateTempFiles()
{
    const QString folder = dataFile(QStringLiteral("tmp"));
    if (!QDir(folder).exists())
        return;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        if (!processRuns(ownerOf(name)))
            QFile::remove(folder + QLatin1Char('/') + name);
}

std::unique_ptr<QTemporaryFile> privateTempFile(const QString& kind)
{
    const QString folder = tempFolder();
    removeStalePrivateTempFiles();
    auto file = std::make_unique<QTemporaryFile>(
        QStringLiteral("%1/%2.%3.XXXXXX").arg(folder, kind).arg(QCoreApplication::applicationPid()));
    // QTemporaryFile creates the file for its owner alone.
    if (!file->open())
        throw Error(QStringLiteral("无法在 %1 中创建临时文件。").arg(QDir::toNativeSeparators(folder)),
                    QStringLiteral("提示"), file->errorString());
    return file;
}

} // namespace velmora
