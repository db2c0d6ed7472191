#pragma once

#include "core/data/Db.h"
#include "core/records/RecordSource.h"

#include <QString>
#include <QStringList>

namespace velmora {

class Prompter;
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

// The columns the events listing of a shell prints, in order.
const QStringList& meetEventListColumns();
// The events of a meet in the events window's order; refuses a meet that
// does not exist.
Rows listMeetEvents(Db& db, int meetId);

// Refuses an event that does not exist, with its message.
void requireMeetEventExists(Db& db, int gameItemsId);

// The dictionary event the pick button chose; raises velmora::Error when it
// no longer exists.
Row dictionaryEventRow(Db& db, int setItemsId);

// The event and all that goes with it, in one transaction: its components,
// points table, its entries with their team members and component results,
// and its places in sessions.
void deleteMeetEvent(Db& db, int gameItemsId);
// Asks "确认删除吗?" and on Yes deletes the event as above. Returns whether
// it deleted.
bool deleteMeetEvent(Db& db, Prompter& prompter, int gameItemsId);

} // namespace velmora
