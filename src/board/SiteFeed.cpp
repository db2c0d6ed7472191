#include "board/SiteFeed.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/site/SiteChanges.h"

namespace velmora::board {

namespace {

// A saved mark is to show on every page within two seconds: a look at the
// change mark ten times a second leaves the rest of that time to reading
// the site and sending it. While the database is away, once in two seconds.
constexpr int kPollMs = 100;
constexpr int kRetryMs = 2000;

// The session may read only, whatever the role could do.
void makeReadOnly(Db& db)
{
    if (db.dialect().isSqlite())
        db.exec(QStringLiteral("PRAGMA query_only=ON"));
    else
        db.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
}

} // namespace

SiteFeed::SiteFeed(const ConnectionTarget& target, int meetId, QObject* parent)
    : QObject(parent), target_(target), meetId_(meetId), reader_(meetId)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SiteFeed::poll);
}

SiteFeed::~SiteFeed() = default;

QByteArray SiteFeed::document(const QString& name) const
{
    const auto found = documents_.find(name);
    return found == documents_.end() ? QByteArray() : found->second;
}

void SiteFeed::start()
{
    poll();
}

void SiteFeed::openDatabase()
{
    if (db_ && db_->connectionLost()) {
        if (!db_->tryReconnect())
            throw Error(QStringLiteral("数据库服务器没有响应。"));
        makeReadOnly(*db_);
        mark_.clear(); // whatever happened meanwhile is read again
    }
    if (db_)
        return;
    auto db = std::make_unique<Db>(target_);
    makeReadOnly(*db);
    db_ = std::move(db);
}

void SiteFeed::poll()
{
    int next = kPollMs;
    try {
        openDatabase();
        const QString mark = committedChangeMark(*db_);
        if (!read_ || mark != mark_) {
            SiteDocuments fresh = reader_.read(*db_);
            mark_ = mark;
            read_ = true;
            QStringList changed;
            for (const auto& [name, json] : fresh) {
                const auto old = documents_.find(name);
                if (old == documents_.end() || old->second != json)
                    changed << name;
            }
            for (const auto& [name, json] : documents_)
                if (!fresh.count(name))
                    changed << name;
            documents_ = std::move(fresh);
            if (!changed.isEmpty())
                emit documentsChanged(changed);
        }
        setNotice(QString());
    } catch (const Error& e) {
        setNotice(QStringLiteral("暂时无法读取数据库，正在自动重新连接……（%1）").arg(e.message()));
        next = kRetryMs;
    }
    timer_.start(next);
}

void SiteFeed::setNotice(const QString& notice)
{
    notice_ = notice;
}

} // namespace velmora::board
