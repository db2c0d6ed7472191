/*
 * Turns file-system notices about the result folder into one fileReady signal per complete, new
 * content. watch() resets the folder and calls scan(). scan() runs on every directory or file
 * notice: it makes each .lif file whose size or time moved pending and starts the settle timer.
 * settle() runs on each tick: it reads a pending file once it has stayed unchanged long enough and
 * ends with a line end (or has waited out the cut-off), and hands it over unless its hash shows
 * the content came before.
 */
#include "core/timing/ResultFolderWatch.h"

#include "core/Error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

constexpr int kSettleTickMs = 100;

} // namespace

ResultFolderWatch::ResultFolderWatch(QObject* parent) : QObject(parent)
{
    settleTimer_.setInterval(kSettleTickMs);
    connect(&settleTimer_, &QTimer::timeout, this, &ResultFolderWatch::settle);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &ResultFolderWatch::scan);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &ResultFolderWatch::scan);
}

void ResultFolderWatch::watch(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw Error(QStringLiteral("文件夹“%1”不存在。").arg(folder));
    // Only the old paths are unwatched. lastContent_ and handedOver_ are kept, so content handed
    // over from an earlier folder is not handed over again from this one.
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    folder_ = QDir(folder).absolutePath();
    pending_.clear();
    lastSeen_.clear();
    watcher_.addPath(folder_);
    scan();
}

bool ResultFolderWatch::changed(const QString& path, FileState& state) const
{
    const QFileInfo info(path);
    // A fresh FileState has size -1 and a null time, so the first call for a path always counts as
    // a change and starts unchangedFor.
    if (info.size() == state.size && info.lastModified() == state.modified)
        return false;
    state.size = info.size();
    state.modified = info.lastModified();
    state.unchangedFor.start();
    return true;
}

// Every result file that is new or changed since it was last seen waits
// to settle. A file replaced by a new one drops out of the watcher, so each
// is watched again.
void ResultFolderWatch::scan()
{
    if (folder_.isEmpty())
        return;
    const QFileInfoList files
        = QDir(folder_).entryInfoList({QStringLiteral("*.lif"), QStringLiteral("*.LIF")}, QDir::Files, QDir::Name);
    const QStringList watched = watcher_.files();
    for (const QFileInfo& info : files) {
        const QString path = info.absoluteFilePath();
        if (!watched.contains(path))
            watcher_.addPath(path);
        const std::pair<qint64, QDateTime> seen{info.size(), info.lastModified()};
        // Notices come for many reasons; a file whose size and time still match lastSeen_ is not
        // made pending again.
        if (lastSeen_.value(path) == seen)
            continue;
        lastSeen_.insert(path, seen);
        changed(path, pending_[path]);
    }
    if (!pending_.isEmpty() && !settleTimer_.isActive())
        settleTimer_.start();
}

void ResultFolderWatch::settle()
{
    for (auto it = pending_.begin(); it != pending_.end();) {
        const QString path = it.key();
        FileState& state = it.value();
        if (!QFileInfo::exists(path)) {
            it = pending_.erase(it);
            continue;
        }
        // Example: a file that last grew at 250 ms is read at the first tick no earlier than about
        // 550 ms, since every change restarts unchangedFor.
        if (changed(path, state) || state.unchangedFor.elapsed() < kSettleMs) {
            ++it;
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ++it; // held by the writer; tried again
            continue;
        }
        const QByteArray bytes = file.readAll();
        if (!bytes.endsWith('\n') && state.unchangedFor.elapsed() < kCutOffMs) {
            ++it;
            continue;
        }
        it = pending_.erase(it);
        // A file read before is read again when its bytes change; a new
        // file only when no file brought its bytes before.
        const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        const auto last = lastContent_.constFind(path);
        // Example: a.lif rewritten with the same bytes matches its own last hash and is skipped. A
        // new b.lif with those bytes is found in handedOver_ and skipped. A later changed a.lif is
        // handed over again.
        if (last != lastContent_.cend() ? *last == hash : handedOver_.contains(hash))
            continue;
        lastContent_.insert(path, hash);
        handedOver_.insert(hash);
        emit fileReady(path, bytes);
    }
    if (pending_.isEmpty())
        settleTimer_.stop();
}

} // namespace velmora
