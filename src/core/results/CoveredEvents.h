#pragma once

#include <QString>

namespace velmora {

class Db;

// The events a results command covers: one by its key, or every event of a
// meet. Both conditions bind the one key.
struct CoveredEvents {
    QString events;  // a condition on GameItems
    QString entries; // the same events' entries, a condition on GameUnit
    int key = 0;
};

CoveredEvents oneEvent(int eventId);
CoveredEvents wholeMeet(int meetId);

// Inside a ranking's or an award's transaction, before it reads anything:
// another workstation ranking or awarding the same events waits until this
// transaction ends, so the two never interleave their reads and writes.
// Rows are locked in key order, so two commands over overlapping events
// never deadlock. SQLite's write transaction already holds the whole file.
void lockCoveredEvents(Db& db, const CoveredEvents& covered);

} // namespace velmora
