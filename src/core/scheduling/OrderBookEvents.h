#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace velmora {

class Db;

// An entrant as the order book places it.
struct OrderBookEntrant {
    int lane = 0;  // RunWay as a number
    QString name;  // UnitName
    QString unit;  // the unit's ShortName
};

struct OrderBookHeat {
    int number = 0;
    // The entrants whose heat text is the number's text, by lane.
    QList<OrderBookEntrant> entrants;
};

// One (session, event) pair of the order book.
struct OrderBookEvent {
    int orderIndex = 0; // counted afresh for every session and category
    int id = 0;
    QString kind;
    bool team = false;
    QDateTime runDate;
    QString ageGroup;
    QString sex;
    QString playItem;
    QList<OrderBookHeat> heats;
};

// The number of places for events in the meet's sessions.
int scheduledEventCount(Db& db, int meetId);

// Every event placed in a session of the meet, session by session in
// order of start, within a session track, field and swimming events each by
// planned start; an event placed twice is listed twice. Events of any other
// category are left out. Three queries, whatever the size of the meet.
QList<OrderBookEvent> orderBookEvents(Db& db, int meetId);

} // namespace velmora
