#include "results/ResultEntries.h"

namespace velmora {

Rows resultEntries(Db& db, int meetId, int eventId)
{
    return db.query(
        QStringLiteral("SELECT u.*, p.PlayerNO, s.ShortName FROM GameUnit u "
                       "JOIN School s ON u.SchoolID=s.SchoolID "
                       "LEFT JOIN Player p ON u.PlayerID=p.PlayerID "
                       "WHERE u.GameID=? AND u.ItemID=? "
                       "ORDER BY u.Fault, u.MidOut, u.Abandon, u.IsTest, to_num(u.StortNO), "
                       "to_num(u.RunGroup), to_num(u.RunWay), u.GameUnitID"),
        {meetId, eventId});
}

} // namespace velmora
