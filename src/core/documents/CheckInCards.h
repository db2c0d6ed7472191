#pragma once

#include "core/data/ListQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

class Db;

// What one check-in card shows of an entry.
struct CheckInCard {
    QString event; // age group, sex and event name run together
    QString name;  // UnitName
    QString unit;  // the unit's short name
    QString heat;
    QString lane;
    QString bib; // empty for a team entry without an athlete
    QStringList members; // a team entry's runners, in row order
};

// The call room's list of a meet's events: every event but the field
// events, by display order and time.
ListQuery checkInEventsQuery(int meetId);

// The kinds of the meet's events the call room lists (field events never).
QStringList checkInKinds(Db& db, int meetId);

// Whether the event exists and is one the call room checks in (not a field
// event).
bool isCheckInEvent(Db& db, int eventId);

// One card per entry of the events: entries of individual events first,
// then those of team events; each by event, then heat and lane as numbers
// (heat 2 after heat 1 lane 10, not after heat 10). Field events give none.
// A team entry's card names its members.
std::vector<CheckInCard> checkInCards(Db& db, const QList<int>& eventIds);

} // namespace velmora
