/*
 * Reads one entry's identity fields and counts an event's entries from GameUnit.
 */
#include "core/setup/Entry.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"

namespace velmora {

Entry loadEntry(Db& db, int entryId)
{
    const Row r = db.first(QStringLiteral("SELECT GameID, ItemID, SchoolID, PlayerID, UnitName "
                                          "FROM GameUnit WHERE GameUnitID=?"),
                           {entryId});
    // A row with no columns means no GameUnit row matched the key.
    if (r.count() == 0)
        throw Error(messages::entryGone());
    return {entryId, r.toInt(QStringLiteral("GameID")), r.toInt(QStringLiteral("ItemID")),
            r.toInt(QStringLiteral("SchoolID")), r.toInt(QStringLiteral("PlayerID")),
            r.text(QStringLiteral("UnitName"))};
}

int entryCount(Db& db, int eventId)
{
    // Counts by ItemID alone, so every entry of the event counts whatever its heat or lane.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnit WHERE ItemID=?"), {eventId})
        .toInt();
}

} // namespace velmora
