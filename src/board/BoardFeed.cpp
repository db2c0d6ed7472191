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
    connect(&heartbeat_, &QTimer::timeout, this, &BoardFeed::refresh);
}

BoardFeed::~BoardFeed() = default;

void BoardFeed::start()
{
    refresh();
    heartbeat_.start();
}

void BoardFeed::openDatabase()
{
    if (db_ && db_->connectionLost() && !db_->tryReconnect())
        throw Error(QStringLiteral("数据库服务器没有响应。"));
    if (db_)
        return;
    // Kept only once both stand, so a failure here is simply tried again.
    auto db = std::make_unique<Db>(target_);
    auto watch = std::make_unique<ChangeWatch>(*db, kDisplayChannel, kPollMs);
    connect(watch.get(), &ChangeWatch::changed, this, &BoardFeed::refresh);
    connect(watch.get(), &ChangeWatch::failed, this, &BoardFeed::setNotice);
    db_ = std::move(db);
    watch_ = std::move(watch);
}

void BoardFeed::refresh()
{
    try {
        openDatabase();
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
    openDatabase();
    return readPublishedTitles(*db_);
}

} // namespace velmora::board
