/*
 * Applies the events grid's in-place changes to one event inside a single transaction. Each field
 * set in EventAdjustment becomes one column write, with places and lanes passed through their
 * range checks, and a new run date also moves the event's session rows.
 */
#include "core/setup/MeetEventAdjust.h"

#include "core/Messages.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"
#include "core/setup/MeetEvent.h"
#include "core/setup/MeetEventSave.h"
#include "core/setup/MeetEventsInput.h"

namespace velmora {

void adjustMeetEvent(Db& db, int eventId, const EventAdjustment& change)
{
    Transaction tx(db);
    // Called only to raise an Error for an unknown event, before any column is gathered or any row
    // is touched.
    loadMeetEvent(db, eventId);
    ColumnValues columns;
    if (change.scoring)
        columns.append({QStringLiteral("IsPayItem"), *change.scoring});
    if (change.orderIndex)
        columns.append({QStringLiteral("OrderIndex"), *change.orderIndex});
    if (change.runDate) {
        columns.append({QStringLiteral("RunDate"), *change.runDate});
        // The session rows are updated here, before the GameItems update, but inside the same
        // transaction.
        moveSessionTimes(db, eventId, *change.runDate);
    }
    if (change.places)
        columns.append({QStringLiteral("Config"), eventPlaces(*change.places)});
    if (change.lanes)
        columns.append({QStringLiteral("RunWay"), eventLanes(*change.lanes)});
    if (change.finished)
        columns.append({QStringLiteral("IsPlayOver"), *change.finished});
    // An adjustment with no field set skips the update, and the transaction is committed without
    // writes.
    if (!columns.isEmpty())
        updateRow(db, tables::meetEvents, eventId, columns, messages::meetEventMissing(eventId));
    tx.commit();
}

} // namespace velmora
