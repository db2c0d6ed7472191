#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace velmora {

class Db;

// What ranking an event did.
struct RankResult {
    bool ranked = false;   // false when the event has no entries
    QList<int> misfits;    // entries left without a place: the mark lacks the event's form

    // What the operator is told about the misfits; empty when there are none.
    QString notice() const;
};

// " 排名次 ": places the event's entries from scratch, in one transaction.
// Every entry first loses its place; entries that did not start, fouled,
// dropped out or only ran for a test, entries without a mark, and entries
// whose mark does not have the event's form (a combined event's also takes
// the total's form) keep an empty place; the others are placed by their
// marks in the event's direction, ties sharing the better place (1, 1, 3).
// The event is then marked as finished. Points are not touched. Only the
// places and the flag that change are written, so ranking again with no mark
// changed writes nothing. Does nothing when the event has no entries;
// refuses an unknown event.
RankResult rankEvent(Db& db, int eventId);

struct MeetRanking {
    int eventId = 0;
    RankResult result;
};

// Every event of the meet, in key order, in one transaction: a failure
// leaves every event as it was.
std::vector<MeetRanking> rankMeet(Db& db, int meetId);

} // namespace velmora
