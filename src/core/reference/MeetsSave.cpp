/*
 * Writes a checked meet draft into Game. saveMeet validates with checkMeet, builds one column list
 * shared by insert and update, and branches on the draft id. An id of 0 inserts with IsLock 0; any
 * other id updates that row or refuses with the meet-missing message.
 */
#include "core/reference/MeetsSave.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"

namespace velmora {

namespace {

// A blank date is stored as NULL, not as empty text.
QVariant dateValue(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

// The columns every save writes, with their values.
ColumnValues savedColumns(const MeetDraft& d, const MeetLimits& limits)
{
    // Limits come from the parsed MeetLimits rather than the typed text, so the integer columns
    // receive integers. Status is stored as its enum number, 0 or 1.
    return {{QStringLiteral("GameName"), d.name},
            {QStringLiteral("FromDate"), dateValue(d.fromDate)},
            {QStringLiteral("ToDate"), dateValue(d.toDate)},
            {QStringLiteral("Caller"), d.caller},
            {QStringLiteral("CallerConnect"), d.callerConnect},
            {QStringLiteral("CallerPhone"), d.callerPhone},
            {QStringLiteral("Actor"), d.actor},
            {QStringLiteral("ActorMaster"), d.actorMaster},
            {QStringLiteral("Place"), d.place},
            {QStringLiteral("Remark"), d.remark},
            {QStringLiteral("GameStatus"), int(d.status)},
            {QStringLiteral("Limit1"), limits.perEventAndUnit},
            {QStringLiteral("Limit2"), limits.perAthlete},
            {QStringLiteral("Limit3"), limits.perAgeGroup}};
}

} // namespace

int saveMeet(Db& db, const MeetDraft& draft)
{
    // Checked before the transaction opens, so a refused draft never starts one.
    const MeetLimits limits = checkMeet(draft);
    Transaction tx(db);
    const ColumnValues columns = savedColumns(draft, limits);
    int id = draft.id;
    // IsLock is added to the insert's columns only, never to savedColumns, so an update never
    // writes it.
    if (id == 0)
        id = insertRow(db, tables::meets, columns + ColumnValues{{QStringLiteral("IsLock"), 0}});
    else
        updateRow(db, tables::meets, id, columns, messages::meetMissing(id));
    tx.commit();
    return id;
}

} // namespace velmora
