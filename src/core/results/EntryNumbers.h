#pragma once

#include <QString>

namespace velmora {

class Db;

// The event's entry of the number officials know it by: the athlete's
// number in an individual event, the unit's in a team event (blanks around
// it ignored). Refuses a number no entry of the event has, and one that
// names more than one entry, listing them.
int entryByNumber(Db& db, int eventId, const QString& number);

} // namespace velmora
