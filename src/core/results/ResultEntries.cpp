/*
 * Finds the event's places held by more than one entry with one grouped query, and joins them
 * between slashes into a single string.
 */
#include "core/results/ResultEntries.h"

namespace velmora {

QString tiedPlaces(Db& db, int eventId)
{
    QString tied = QStringLiteral("/");
    // Blank places are skipped. The most-shared place comes first, and equal counts are ordered by
    // place text, so places 3,3,5,5,5 give "/5/3/".
    const Rows places = db.query(QStringLiteral("SELECT StortNO FROM GameUnit "
                                                "WHERE ItemID=? AND StortNO<>'' "
                                                "GROUP BY StortNO HAVING COUNT(*)>1 "
                                                "ORDER BY COUNT(*) DESC, StortNO"),
                                 {eventId});
    for (const Row& place : places)
        tied += place.text(QStringLiteral("StortNO")) + QLatin1Char('/');
    return tied;
}

} // namespace velmora
