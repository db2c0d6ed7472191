/*
 * Builds the SQL conditions for a single event or a whole meet, and row-locks the covered
 * GameItems rows inside the caller's transaction.
 */
#include "core/results/CoveredEvents.h"

#include "core/Error.h"
#include "core/data/Db.h"

namespace velmora {

CoveredEvents oneEvent(int eventId)
{
    return {QStringLiteral("GameItemsID=?"), QStringLiteral("ItemID=?"), eventId};
}

CoveredEvents wholeMeet(int meetId)
{
    return {QStringLiteral("GameID=?"), QStringLiteral("ItemID IN (SELECT GameItemsID FROM GameItems WHERE GameID=?)"),
            meetId};
}

void lockCoveredEvents(Db& db, const CoveredEvents& covered)
{
    // A lock taken outside a transaction would not last, so the call is refused.
    if (!db.inTransaction())
        throw Error(QStringLiteral("锁定比赛项目必须在事务中进行。"));
    if (db.dialect().isSqlite())
        return;
    // The events condition is spliced into the SQL and its one key is bound. ORDER BY fixes the
    // order in which the rows are locked.
    db.exec(QStringLiteral("SELECT GameItemsID FROM GameItems WHERE %1 ORDER BY GameItemsID FOR UPDATE")
                .arg(covered.events),
            {covered.key});
}

} // namespace velmora
