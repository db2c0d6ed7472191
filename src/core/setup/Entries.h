#pragma once

#include "core/data/ColumnWrites.h"
#include "core/setup/MeetEvent.h"

#include <QList>
#include <QString>

namespace velmora {

class Db;
class Prompter;

// A new entrant must be of the event's kind: units enter team events,
// athletes individual ones.
void requireEntrantKind(const MeetEvent& event, bool unit);

// Who enters: an athlete for an individual event, a unit for a team event.
struct Entrant {
    int schoolId = 0;
    int playerId = -1; // -1 for a unit
    QString unitName;  // the athlete's name, or the unit's short name
    QString shortName; // the unit's short name
    QString playerNO;  // the athlete's number; empty for a unit
};

// An athlete of the meet with his unit; refuses an unknown athlete or one
// of another meet.
Entrant athleteEntrant(Db& db, int meetId, int playerId);
// A unit entering a team event; refuses an unknown unit.
Entrant unitEntrant(Db& db, int schoolId);

// An entry as the window or a command hands it over for saving.
struct EntryDraft {
    int id = 0; // 0: a new entry
    int meetId = 0;
    int eventId = 0;
    int schoolId = 0; // 0: no entrant chosen yet
    int playerId = -1;
    QString unitName;
    QString runGroup;
    QString runWay;
    QString callRecord;
    QString remark;
};

// The columns a new entry starts with whoever enters it: no mark, no place,
// every flag false and no points.
ColumnValues freshEntryColumns();

// A new entry of the event for the entrant, its mark at the event's template.
EntryDraft newEntryDraft(const MeetEvent& event, const Entrant& entrant);

struct SavedEntry {
    int id = 0;
    QList<int> componentIds; // component result rows created with the entry
};

// Saves the entry in one transaction. Every save puts it in the draft's event
// and copies the event's record unit. A new entry gets its key (mark 'I'),
// empty mark and place, all flags false and no points; in a combined event it
// also gets one component result row per component (mark 'K'). An edit
// creates no component rows. Refuses an entry without entrant with the
// required-fields message, an athlete in a team event and a unit in an
// individual event.
SavedEntry saveEntry(Db& db, const EntryDraft& draft);

// Deletes the entry with its component result rows and its team members, in
// one transaction; refuses an entry that is gone.
void removeEntry(Db& db, int entryId);
// Asks "确认删除吗?" and on Yes removes the entry. Returns whether it deleted.
bool deleteEntry(Db& db, Prompter& prompter, int entryId);

} // namespace velmora
