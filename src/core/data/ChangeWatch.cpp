#include "core/data/ChangeWatch.h"

#include "core/Error.h"
#include "core/data/Db.h"

#include <QSqlDriver>
#include <QTimer>

namespace velmora {

void announceChange(Db& db, const QString& channel)
{
    if (!db.dialect().isSqlite())
        db.scalar(QStringLiteral("SELECT pg_notify(?, '')"), {channel});
}

ChangeWatch::ChangeWatch(Db& db, const QString& channel, int pollMs, QObject* parent)
    : QObject(parent), db_(db), channel_(channel)
{
    if (db_.dialect().isSqlite()) {
        version_ = db_.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
        timer_ = new QTimer(this);
        timer_->setInterval(pollMs);
        connect(timer_, &QTimer::timeout, this, &ChangeWatch::poll);
        timer_->start();
        return;
    }
    listen();
}

void ChangeWatch::listen()
{
    QSqlDriver* driver = db_.handle().driver();
    // The driver hands every notification of its connection to this signal;
    // connecting once is enough however often the listener is re-armed.
    if (!driver->subscribeToNotification(channel_))
        throw Error(QStringLiteral("无法接收数据库的变更通知。"), QStringLiteral("提示"),
                    driver->lastError().text());
    connect(driver, &QSqlDriver::notification, this, &ChangeWatch::notified, Qt::UniqueConnection);
}

void ChangeWatch::notified(const QString& name)
{
    if (name.compare(channel_, Qt::CaseInsensitive) == 0)
        emit changed();
}

void ChangeWatch::check()
{
    if (db_.dialect().isSqlite())
        return; // the poll keeps going by itself
    // Any statement reconnects a broken connection, which forgets LISTEN.
    db_.scalar(QStringLiteral("SELECT 1"));
    if (!db_.handle().driver()->subscribedToNotifications().contains(channel_)) {
        listen();
        emit changed();
    }
}

void ChangeWatch::poll()
{
    qlonglong version;
    try {
        version = db_.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    } catch (const Error& e) {
        emit failed(e.message());
        return;
    }
    if (version != version_) {
        version_ = version;
        emit changed();
    }
}

} // namespace velmora
