#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

namespace velmora {

// Watches the folder the timing computer writes its result files (".lif")
// into, and hands over each file once it is complete: it ends with a line
// end and has stopped growing. A file that stops without its line end is
// handed over after a longer wait, so that the reader can say it is cut
// off. A file is handed over again only when its content changed: a
// rewritten file with changes is, a rewrite with the same bytes is not, nor
// is a new file whose bytes another file brought already, whatever the
// files are called.
class ResultFolderWatch : public QObject {
    Q_OBJECT
public:
    // How long a file must stay as it is before it is read, and how long a
    // file without its last line end is waited for.
    static constexpr int kSettleMs = 300;
    static constexpr int kCutOffMs = 3000;

    explicit ResultFolderWatch(QObject* parent = nullptr);

    // Watches the folder, the files already in it included. Throws Error
    // when it does not exist.
    void watch(const QString& folder);
    QString folder() const { return folder_; }

signals:
    void fileReady(const QString& path, const QByteArray& bytes);

private:
    struct FileState {
        qint64 size = -1;
        QDateTime modified;
        QElapsedTimer unchangedFor;
    };

    void scan();
    void settle();
    bool changed(const QString& path, FileState& state) const;

    QString folder_;
    QFileSystemWatcher watcher_;
    QTimer settleTimer_;
    QHash<QString, FileState> pending_;
    QHash<QString, std::pair<qint64, QDateTime>> lastSeen_;
    QHash<QString, QByteArray> lastContent_; // the hash of what each file last brought
    QSet<QByteArray> handedOver_;            // the hashes of everything handed over
};

} // namespace velmora
