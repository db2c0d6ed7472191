/*
 * Looks up meets in the Game table by GameID, in three ways: returning none when the meet is
 * absent, refusing with the meet-missing message, or only checking that it exists.
 */
#include "core/reference/Meet.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"

namespace velmora {

std::optional<Meet> findMeet(Db& db, int gameId)
{
    const Row r
        = db.first(QStringLiteral("SELECT GameName, Place, FromDate, ToDate FROM Game WHERE GameID=?"), {gameId});
    // No row means no meet; the stored date-times are cut to their dates.
    if (r.count() == 0)
        return std::nullopt;
    return Meet{gameId, r.text(QStringLiteral("GameName")), r.text(QStringLiteral("Place")),
                r.dateTime(QStringLiteral("FromDate")).date(), r.dateTime(QStringLiteral("ToDate")).date()};
}

Meet loadMeet(Db& db, int gameId)
{
    const std::optional<Meet> meet = findMeet(db, gameId);
    if (!meet)
        throw Error(messages::meetMissing(gameId));
    return *meet;
}

void requireMeet(Db& db, int gameId)
{
    // An existence check only, so no columns are read when the caller does not need the meet.
    if (!db.exists(QStringLiteral("SELECT GameID FROM Game WHERE GameID=?"), {gameId}))
        throw Error(messages::meetMissing(gameId));
}

} // namespace velmora
