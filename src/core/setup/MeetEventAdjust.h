#pragma once

#include <QDateTime>

#include <optional>

namespace velmora {

class Db;

// What the events grid changes on an event in place; a field left unset
// stays as stored.
struct EventAdjustment {
    std::optional<bool> scoring;   // IsPayItem: "派分"
    std::optional<int> orderIndex; // "显示次序"
    std::optional<QDateTime> runDate;
    std::optional<int> places;     // Config: "录取名额", 1 to 26
    std::optional<int> lanes;      // RunWay: "赛道数目", 1 to 20
    std::optional<bool> finished;  // IsPlayOver: "赛完"
};

// Writes the adjustment in one transaction. A new start time moves the
// event's session rows with it, as saving the event does. Refuses an
// unknown event and places or lanes out of range; nothing is written then.
void adjustMeetEvent(Db& db, int eventId, const EventAdjustment& change);

} // namespace velmora
