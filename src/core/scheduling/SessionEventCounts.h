#pragma once

#include <QString>

namespace velmora {

class Db;

// What the scheduling dialog shows of an event's entries.
struct EventCounts {
    int entrants = 0;
    int groups = 0; // the highest heat number, compared as a number
};

EventCounts eventCounts(Db& db, int itemId);

// Field events ("田赛") take no heats when scheduled: they end when they start.
bool countsNoGroups(const QString& kind);

} // namespace velmora
