#pragma once

#include <QString>

namespace velmora {

class Db;

// One entry (GameUnit): who enters which event of which meet.
struct Entry {
    int id = 0;
    int meetId = 0;
    int eventId = 0;
    int schoolId = 0;
    int playerId = -1; // -1 for a unit
    QString unitName;  // the athlete's name, or the unit's short name
};

// Refuses an entry that is gone with "该报名记录已不存在，请刷新后再试。".
Entry loadEntry(Db& db, int entryId);

// The event's entries, counted, seated or not.
int entryCount(Db& db, int eventId);

} // namespace velmora
