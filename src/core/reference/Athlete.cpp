/*
 * Reads one athlete and his unit's short name in a single joined query and turns the row into an
 * Athlete, refusing an unknown key.
 */
#include "core/reference/Athlete.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"

namespace velmora {

Athlete loadAthlete(Db& db, int playerId)
{
    // The unit comes along in the same read: every entrant chosen needs it.
    const Row r = db.first(QStringLiteral("SELECT Player.GameID, Player.SchoolID, Player.PlayerNO, "
                                          "Player.Name, School.ShortName FROM Player "
                                          "LEFT JOIN School ON Player.SchoolID=School.SchoolID "
                                          "WHERE Player.PlayerID=?"),
                           {playerId});
    // A missing player gives an empty row, while the left join still returns him when only his
    // unit is gone.
    if (r.count() == 0)
        throw Error(messages::athleteMissing());
    return {playerId, r.toInt(QStringLiteral("GameID")), r.toInt(QStringLiteral("SchoolID")),
            r.text(QStringLiteral("PlayerNO")), r.text(QStringLiteral("Name")),
            r.text(QStringLiteral("ShortName"))};
}

} // namespace velmora
