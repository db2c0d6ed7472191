/*
 * Builds the combined-event tab's listing as a ListQuery (SQL text plus bound values), and
 * componentResults runs it.
 */
#include "core/results/ComponentResults.h"

namespace velmora {

ListQuery componentResultsQuery(int eventId, const QString& component)
{
    // The inner joins drop a component row whose entry, school or player row is missing.
    ListQuery q{QStringLiteral("SELECT a.*, b.SchoolID, b.PlayerID, b.UnitName, c.ShortName, d.PlayerNO "
                               "FROM GameUnitAlmightiness a "
                               "JOIN GameUnit b ON a.GameUnitID=b.GameUnitID "
                               "JOIN School c ON b.SchoolID=c.SchoolID "
                               "JOIN Player d ON b.PlayerID=d.PlayerID "
                               "WHERE a.ItemID=?"),
                {eventId}};
    // An empty component name lists every component of the event.
    if (!component.isEmpty()) {
        q.sql += QStringLiteral(" AND a.PlayItem=?");
        q.params << component;
    }
    // to_num orders place, heat and lane as numbers, so "10" sorts after "9"; the row key comes
    // last and makes the order total.
    q.sql += QStringLiteral(" ORDER BY a.PlayItem, a.Abandon, a.Fault, to_num(a.StortNO), "
                            "to_num(a.RunGroup), to_num(a.RunWay), b.SchoolID, b.UnitName, "
                            "a.GameUnitAlmightinessID");
    return q;
}

Rows componentResults(Db& db, int eventId, const QString& component)
{
    const ListQuery q = componentResultsQuery(eventId, component);
    return db.query(q.sql, q.params);
}

} // namespace velmora
