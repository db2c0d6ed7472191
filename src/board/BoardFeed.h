#pragma once

#include "core/data/ConnectionTarget.h"
#include "core/display/DisplayTitles.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

namespace velmora {
class ChangeWatch;
class Db;
}

namespace velmora::board {

// What the board shows, kept current: read afresh whenever any workstation
// commits a change (a PostgreSQL notification, or SQLite's change counter
// moving), and every few seconds besides. A lost database turns into a
// notice and the feed keeps trying until the database is back. It only
// ever reads.
class BoardFeed : public QObject {
    Q_OBJECT
public:
    explicit BoardFeed(const ConnectionTarget& target, QObject* parent = nullptr);
    ~BoardFeed() override;

    const BoardContent& content() const { return content_; }
    // Empty while the database answers; otherwise what the board tells.
    const QString& notice() const { return notice_; }
    // Every published title, newest first; throws when the database is away.
    std::vector<PublishedTitle> titles();

    void start();

signals:
    void contentChanged();
    void noticeChanged();

private slots:
    void refresh();

private:
    void openDatabase();
    void setNotice(const QString& notice);

    ConnectionTarget target_;
    std::unique_ptr<Db> db_;
    std::unique_ptr<ChangeWatch> watch_; // declared after db_: goes first
    QTimer heartbeat_;
    BoardContent content_;
    QString notice_;
};

} // namespace velmora::board
