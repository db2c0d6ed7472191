#include "board/BoardFeed.h"

#include "core/Error.h"
#include "core/data/ChangeWatch.h"
#include "core/data/Db.h"
#include "core/display/DisplayTables.h"

namespace velmora::board {

namespace {

// How often the board looks in even without a notification: the change
// counter of SQLite is cheap to poll often; the heartbeat finds a lost
// server and brings the board back once it returns.
constexpr int kPollMs = 200;
constexpr int kHeartbeatMs = 2000;

} // namespace

BoardFeed::BoardFeed(const ConnectionTarget& target, QObject* parent) : QObject(parent), target_(target)
{
    heartbeat_.setInterval(kHeartbeatMs);
    QObject::connect(&heartbeat_, &QTimer::timeout, this, &BoardFeed::refresh);
}

BoardFeed::~BoardFeed()
{
    delete watch_;
}

void BoardFeed::start()
{
    refresh();
    heartbeat_.start();
}

void BoardFeed::connect()
{
    if (db_ && db_->connectionLost() && !db_->tryReconnect())
        throw Error(QStringLiteral("数据库服务器没有响应。"));
    if (db_)
        return;
    db_ = std::make_unique<Db>(target_);
    watch_ = new ChangeWatch(*db_, kDisplayChannel, kPollMs);
    QObject::connect(watch_, &ChangeWatch::changed, this, &BoardFeed::refresh);
    QObject::connect(watch_, &ChangeWatch::failed, this, &BoardFeed::setNotice);
}

void BoardFeed::refresh()
{
    try {
        connect();
        // A reconnection forgets the listener; check() arms it again.
        watch_->check();
        BoardContent fresh = readBoardContent(*db_);
        setNotice(QString());
        if (fresh == content_)
            return;
        content_ = std::move(fresh);
        emit contentChanged();
    } catch (const Error& e) {
        setNotice(QStringLiteral("与数据库的连接中断，正在自动重新连接……（%1）").arg(e.message()));
    }
}

void BoardFeed::setNotice(const QString& notice)
{
    if (notice == notice_)
        return;
    notice_ = notice;
    emit noticeChanged();
}

std::vector<PublishedTitle> BoardFeed::titles()
{
    connect();
    return readPublishedTitles(*db_);
}

} // namespace velmora::board
