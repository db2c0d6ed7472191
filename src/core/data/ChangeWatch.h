#pragma once

#include <QObject>
#include <QString>

class QTimer;

namespace velmora {

class Db;

// Tells readers on other connections that a change is on its way: on
// PostgreSQL a notification on the channel, delivered when the transaction
// commits; SQLite readers see the file's change counter move instead.
void announceChange(Db& db, const QString& channel);

// Watches the database for changes committed by any connection and emits
// changed(): on PostgreSQL it listens on the channel; on SQLite it polls the
// file's change counter (PRAGMA data_version), which costs no table read.
// A listener lost with its connection is made again by check(), which the
// owner calls now and then; changed() follows so nothing missed goes unseen.
class ChangeWatch : public QObject {
    Q_OBJECT
public:
    ChangeWatch(Db& db, const QString& channel, int pollMs, QObject* parent = nullptr);

    // Re-arms a PostgreSQL listener a reconnection dropped. Throws like any
    // statement when the server cannot be reached.
    void check();

signals:
    void changed();
    // A poll failed: the database went away.
    void failed(const QString& message);

private slots:
    void notified(const QString& name);

private:
    void poll();
    void listen();

    Db& db_;
    QString channel_;
    QTimer* timer_ = nullptr;
    qlonglong version_ = -1;
};

} // namespace velmora
