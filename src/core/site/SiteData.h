#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>

namespace velmora {

class Db;

// The public results site of one meet as JSON documents, by name:
//   "meet"        the meet (name, dates, venue), its sessions with their
//                 events and planned times, every event with its state, the
//                 units taking part;
//   "event-ID"    one event: the start list by heat and lane (numbers, names,
//                 units, entry marks, a team's runners) and the results
//                 (places, marks, points, status, records broken, qualifiers
//                 for the next round), "ranked" false while a saved mark still
//                 waits for the ranking (the results are then unofficial);
//   "standings"   the unit points ranking over every event of the meet, as
//                 "统计" with "所有组别合计" and "总分" computes it;
//   "medals"      first, second and third places of the scoring events per
//                 unit;
//   "records"     the entries that broke a record, and each event's holder;
//   "unit-ID"     one unit's entries with their heats, lanes, marks, places.
// Only reads. Shows no personal data beyond names, units, numbers and
// results: no birth dates, heights, weights, phones, leaders or remarks.
// The same data give the same bytes (keys sorted, no clock), so a file
// written from a document changes only when its content does.
// Throws velmora::Error when there is no such meet.
using SiteDocuments = std::map<QString, QByteArray>;
SiteDocuments siteDocuments(Db& db, int meetId);

// The same documents read again and again, as a server following the meet
// reads them after each commit: a document is made afresh only when what it
// shows changed since the previous reading (an event's row or entries, a
// unit's entries, standing or medals, the meet); the others are taken from
// that reading, byte for byte as they would be made.
class SiteReader {
public:
    explicit SiteReader(int meetId);
    ~SiteReader();

    // Throws velmora::Error like siteDocuments(); the previous reading then
    // stays the one compared with.
    const SiteDocuments& read(Db& db);

private:
    struct Reading;
    int meetId_;
    std::unique_ptr<Reading> last_;
};

// The file a document is written to and served as: "data/NAME.json".
QString siteDocumentPath(const QString& name);

} // namespace velmora
