/*
 * Counts an event's entrants and its highest heat number, and tells which category is scheduled
 * without heats.
 */
#include "core/scheduling/SessionEventCounts.h"

#include "core/data/Db.h"

namespace velmora {

EventCounts eventCounts(Db& db, int itemId)
{
    // COALESCE gives 0 groups to an event with no entries. Heat texts compare as numbers, so "10"
    // beats "9".
    const Row row = db.first(QStringLiteral("SELECT COUNT(*) AS ManCount, "
                                            "COALESCE(MAX(to_num(RunGroup)),0) AS GCount "
                                            "FROM GameUnit WHERE ItemID=?"),
                             {itemId});
    return {row.toInt(QStringLiteral("ManCount")), row.toInt(QStringLiteral("GCount"))};
}

bool countsNoGroups(const QString& kind)
{
    return kind == QStringLiteral("田赛");
}

} // namespace velmora
