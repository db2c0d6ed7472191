/*
 * Lists meets with GameStatus 0 as id and name pairs, highest GameID first.
 */
#include "core/session/OpenMeets.h"

#include "core/data/Db.h"

namespace velmora {

std::vector<MeetChoice> openMeets(Db& db)
{
    std::vector<MeetChoice> meets;
    for (const Row& r : db.query(QStringLiteral(
             "SELECT GameID, GameName FROM Game WHERE GameStatus=0 ORDER BY GameID DESC")))
        meets.push_back({r.toInt(QStringLiteral("GameID")), r.text(QStringLiteral("GameName"))});
    return meets;
}

} // namespace velmora
