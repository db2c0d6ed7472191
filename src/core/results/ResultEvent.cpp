/*
 * Reads the GameItems fields that ranking and scoring use. It also holds the small lookups the
 * results code shares: the combined-event guard, the standing record and the entry count.
 */
#include "core/results/ResultEvent.h"

#include "core/Messages.h"

#include "core/Error.h"
#include "core/data/Db.h"

namespace velmora {

ResultEvent loadResultEvent(Db& db, int eventId)
{
    const Row row = db.first(QStringLiteral("SELECT GameItemsID, GameID, OldItemID, IsTeam, "
                                            "IsAlmightiness, OrderType, Config, RecordUnit "
                                            "FROM GameItems WHERE GameItemsID=?"),
                             {eventId});
    // No row means the id is unknown. It throws the shared missing-event message rather than
    // returning a default event.
    if (row.count() == 0)
        throw Error(messages::meetEventMissing(eventId));
    ResultEvent event;
    event.id = eventId;
    event.meetId = row.toInt(QStringLiteral("GameID"));
    event.dictionaryId = row.toInt(QStringLiteral("OldItemID"));
    event.isTeam = row.toBool(QStringLiteral("IsTeam"));
    event.isCombined = row.toBool(QStringLiteral("IsAlmightiness"));
    // OrderType is read as a boolean and mapped to the direction in which marks compare.
    event.direction = directionFromOrderType(row.toBool(QStringLiteral("OrderType")));
    event.places = row.toInt(QStringLiteral("Config"));
    event.recordUnit = row.text(QStringLiteral("RecordUnit"));
    return event;
}

void requireCombinedEvent(const ResultEvent& event, const QString& action)
{
    if (!event.isCombined)
        throw Error(QStringLiteral("当前项目不是全能项目，不能%1！").arg(action));
}

QString standingRecord(Db& db, int dictionaryId)
{
    return db.scalar(QStringLiteral("SELECT NewRecord FROM SetItems WHERE SetItemsID=?"),
                     {dictionaryId})
        .toString();
}

int entryCount(Db& db, int eventId)
{
    // Counts every entry of the event, flagged or not. The printouts compare places against this
    // count.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnit WHERE ItemID=?"), {eventId})
        .toInt();
}

} // namespace velmora
