#pragma once

#include "core/records/RecordSource.h"

#include "core/data/Db.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora {

struct SessionContext;

// The current meet of the session as a key; raises velmora::Error when no
// meet is chosen or it no longer exists.
int currentMeet(Db& db, const SessionContext& session);

// The events list of a meet with the record setter ("UnitName") and the
// record-setting unit ("ShortName"), ordered by display order. One bound
// parameter: the meet. Wrapped so that sorting and searching by a column
// name are never ambiguous.
QString meetEventsSql();
// The events window: that list for one meet, saved into GameItems keyed by
// counter 'F'.
RecordSource meetEventsSource(int meetId);

// OrderType of a meet event with this record unit: true for "米" and
// "(分数)", and for text that is none of the five units.
bool meetEventOrderType(const QString& recordUnit);

// The time field of the events window ("08:30", " 8:30"); raises
// velmora::Error for text that is not a time of day.
QTime eventTimeOfDay(const QString& text);

// What saving an event writes beside the typed fields.
struct EventSaveInput {
    QDate date;        // the date picker
    QString time;      // the time field
    QString recordUnit;
    QString kind;      // the category drop-down
    QString heldMask;  // mask and template held for the event
    QString heldTemplate;
    QString lanes;     // "赛道数目", "显示次序", "录取名额" as typed
    QString orderIndex;
    QString places;
};
struct EventSaveValues {
    QDateTime runDate;
    bool orderType = true;
    QString maskString;
    QString defaultValue;
    QString kind;
    int playItemKey = 0;
    // The counts as whole numbers; none when left blank.
    std::optional<int> lanes;
    std::optional<int> orderIndex;
    std::optional<int> places;
};
// Raises velmora::Error for an unreadable date, time or count.
EventSaveValues eventSaveValues(const EventSaveInput& input);

// The dictionary event the pick button chose; raises velmora::Error when it
// no longer exists.
Row dictionaryEventRow(Db& db, int setItemsId);

// The event's session rows start when the event does.
void moveSessionTimes(Db& db, int gameItemsId, const QDateTime& runDate);

// What goes with an event when it is deleted: its components, points
// table, its entries with their team members and component results, and
// its places in sessions. Runs in the caller's transaction.
void deleteMeetEventDependants(Db& db, int gameItemsId);
// The event and all that goes with it, in one transaction.
void deleteMeetEvent(Db& db, int gameItemsId);

} // namespace velmora
