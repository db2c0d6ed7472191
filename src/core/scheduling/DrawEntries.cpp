/*
 * Lists an event's entries for the draw display, with the columns in drawnEntryColumns order so
 * callers can match row values to that list.
 */
#include "core/scheduling/DrawEntries.h"

#include "core/data/Db.h"

namespace velmora {

const QStringList& drawnEntryColumns()
{
    // The static list is built once and returned by reference on every call.
    static const QStringList columns{
        QStringLiteral("GameUnitID"), QStringLiteral("UnitName"), QStringLiteral("SchoolID"),
        QStringLiteral("RunGroup"),   QStringLiteral("RunWay"),   QStringLiteral("CallRecord"),
        QStringLiteral("Record"),     QStringLiteral("StortNO"),  QStringLiteral("GetPay"),
        QStringLiteral("NewRecord")};
    return columns;
}

Rows listDrawnEntries(Db& db, int eventId)
{
    // The SELECT list is spliced from the same list, which keeps the statement and
    // drawnEntryColumns in step.
    return db.query(QStringLiteral("SELECT %1 FROM GameUnit WHERE ItemID=? "
                                   "ORDER BY to_num(RunGroup), to_num(RunWay), GameUnitID")
                        .arg(drawnEntryColumns().join(QLatin1Char(','))),
                    {eventId});
}

} // namespace velmora
