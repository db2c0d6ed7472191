#pragma once

#include "core/data/ConnectionTarget.h"
#include "core/site/SiteData.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace velmora {
class Db;
}

namespace velmora::board {

// The results site of one meet, kept current: a cheap change mark
// (core/site/SiteChanges.h) is read a few times a second, and whenever
// another connection committed something the site's documents are read
// afresh and those whose bytes changed are announced. A lost database
// turns into a notice; the documents last read stay served meanwhile and
// the feed keeps trying. Its connection is read-only (PostgreSQL's session
// is READ ONLY, SQLite's query_only is on): the site cannot write.
class SiteFeed : public QObject {
    Q_OBJECT
public:
    SiteFeed(const ConnectionTarget& target, int meetId, QObject* parent = nullptr);
    ~SiteFeed() override;

    // The document's JSON; empty when there is no such document.
    QByteArray document(const QString& name) const;
    bool has(const QString& name) const { return documents_.count(name) > 0; }
    const SiteDocuments& documents() const { return documents_; }
    // Empty while the database answers.
    const QString& notice() const { return notice_; }

    // Reads the site at once (the first reading's failure is a notice too),
    // then follows the database.
    void start();

signals:
    // The documents whose content changed, appeared or went.
    void documentsChanged(const QStringList& names);

private:
    void poll();
    void openDatabase();
    void setNotice(const QString& notice);

    ConnectionTarget target_;
    int meetId_;
    SiteReader reader_;
    std::unique_ptr<Db> db_;
    QTimer timer_;
    QString mark_;
    bool read_ = false;
    SiteDocuments documents_;
    QString notice_;
};

} // namespace velmora::board
