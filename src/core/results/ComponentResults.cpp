#include "results/ComponentResults.h"

namespace velmora {

Rows componentResults(Db& db, int eventId, const QString& component)
{
    QString sql = QStringLiteral(
        "SELECT a.*, b.SchoolID, b.PlayerID, b.UnitName, c.ShortName, d.PlayerNO "
        "FROM GameUnitAlmightiness a "
        "JOIN GameUnit b ON a.GameUnitID=b.GameUnitID "
        "JOIN School c ON b.SchoolID=c.SchoolID "
        "JOIN Player d ON b.PlayerID=d.PlayerID "
        "WHERE a.ItemID=?");
    Params params{eventId};
    if (!component.isEmpty()) {
        sql += QStringLiteral(" AND a.PlayItem=?");
        params << component;
    }
    sql += QStringLiteral(" ORDER BY a.PlayItem, a.Abandon, a.Fault, to_num(a.StortNO), "
                          "to_num(a.RunGroup), to_num(a.RunWay), b.SchoolID, b.UnitName, "
                          "a.GameUnitAlmightinessID");
    return db.query(sql, params);
}

} // namespace velmora
