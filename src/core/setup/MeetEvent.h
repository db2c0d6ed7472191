#pragma once

#include "core/marks/Direction.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

class Db;
class RowCursor;

// A meet event (GameItems) as entries, the draw, the next round, ranking,
// the points award and combined scoring read it.
struct MeetEvent {
    int id = 0;
    int meetId = 0;
    QString kind;
    QString ageGroup;
    QString sex;
    QString playItem;
    bool isTeam = false;
    bool isCombined = false;
    QString recordUnit;
    QString maskString;
    QString defaultValue;
    int dictionaryId = 0; // OldItemID: the dictionary event holding the standing record
    Direction direction = Direction::LargerIsBetter;
    int places = 0;                // Config: the number of places admitted
    int lanes = 0;                 // RunWay: entrants a heat
    bool drawn = false;            // HasOrder
    std::optional<int> orderIndex; // none when left blank

    // Age group, sex and event name run together, as the window titles it.
    QString title() const;
    // The entry mark a new entry starts with: the event's empty-mark template
    // (the record unit's when the event has none).
    QString startingMark() const;
};

// The GameItems columns an event is read from, for a query that reads more
// after them; meetEventAt reads them back by position.
QString meetEventColumns();
constexpr int kMeetEventColumns = 17;
MeetEvent meetEventAt(const RowCursor& r);

// The event; none when there is no such event.
std::optional<MeetEvent> findMeetEvent(Db& db, int gameItemsId);
// The event; refuses an unknown one with "比赛项目 N 不存在。".
MeetEvent loadMeetEvent(Db& db, int gameItemsId);

// The meet's events in key order; refuses a meet that does not exist.
std::vector<MeetEvent> loadMeetEvents(Db& db, int meetId);
// Refuses with "必须先设置好运动会项目" when the meet has no events.
void requireMeetEvents(Db& db, int meetId);
// The meet's event; refuses when the meet has no events or the event is not
// one of them.
MeetEvent requireMeetEvent(Db& db, int meetId, int eventId);

} // namespace velmora
