#pragma once

#include <QString>

namespace velmora {

// The events a results command covers: one by its key, or every event of a
// meet. Both conditions bind the one key.
struct CoveredEvents {
    QString events;  // a condition on GameItems
    QString entries; // the same events' entries, a condition on GameUnit
    int key = 0;
};

CoveredEvents oneEvent(int eventId);
CoveredEvents wholeMeet(int meetId);

} // namespace velmora
