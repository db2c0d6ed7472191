/*
 * Gathers what the order book lists. orderBookEvents reads the meet's session placements in
 * session order and attaches to each event the heats built by heatsOfEvents. scheduledEventCount
 * counts those placements for the confirmation question. An event placed in more than one session
 * appears, and is counted, once per placement.
 */
#include "core/scheduling/OrderBookEvents.h"

#include "core/data/Db.h"
#include "core/scheduling/SessionEvents.h"

#include <map>

namespace velmora {

namespace {

using HeatsByEvent = std::map<int, QList<OrderBookHeat>>;

// The heats of an event are its distinct heat numbers; a heat lists the
// entrants whose heat text is that number written out and whose unit exists.
HeatsByEvent heatsOfEvents(Db& db, int meetId)
{
    std::map<int, std::map<int, QList<OrderBookEntrant>>> byEvent;
    const Rows rows = db.query(
        QStringLiteral("SELECT GameUnit.ItemID, GameUnit.RunGroup, to_num(GameUnit.RunGroup) AS Heat, "
                       "to_num(GameUnit.RunWay) AS Lane, GameUnit.UnitName, School.ShortName, "
                       "School.SchoolID AS UnitFound "
                       "FROM GameUnit LEFT JOIN School ON GameUnit.SchoolID = School.SchoolID "
                       "WHERE GameUnit.ItemID IN (")
            + meetSessionItemsSql()
            + QStringLiteral(") ORDER BY GameUnit.ItemID, to_num(GameUnit.RunWay), "
                             "GameUnit.GameUnitID"),
        {meetId});
    for (const Row& r : rows) {
        // The heat number is the numeric RunGroup truncated. An entrant is kept only when RunGroup
        // is exactly that number written out, so "02" or a blank RunGroup is left out of its heat.
        const int heat = static_cast<int>(r.toDouble(QStringLiteral("Heat")));
        // The reference creates the heat even when the row is rejected, so such a heat still
        // appears, possibly with no entrants, and counts toward the heat total.
        QList<OrderBookEntrant>& entrants = byEvent[r.toInt(QStringLiteral("ItemID"))][heat];
        // UnitFound is null when the LEFT JOIN finds no School row, and such entrants are dropped.
        if (r.text(QStringLiteral("RunGroup")) == QString::number(heat)
            && !r.value(QStringLiteral("UnitFound")).isNull())
            entrants.append({static_cast<int>(r.toDouble(QStringLiteral("Lane"))),
                             r.text(QStringLiteral("UnitName")),
                             r.text(QStringLiteral("ShortName"))});
    }
    HeatsByEvent heats;
    // std::map yields events and heats in ascending number; entrants keep the query's
    // lane-then-entry-id order.
    for (const auto& [event, byHeat] : byEvent)
        for (const auto& [number, entrants] : byHeat)
            heats[event].append({number, entrants});
    return heats;
}

OrderBookEvent eventOf(const Row& r)
{
    // orderIndex and heats are left at their defaults here and set by orderBookEvents.
    return {.id = r.toInt(QStringLiteral("GameItemsID")),
            .kind = r.text(QStringLiteral("Kind")),
            .team = r.toBool(QStringLiteral("IsTeam")),
            .runDate = r.dateTime(QStringLiteral("RunDate")),
            .ageGroup = r.text(QStringLiteral("AgeGroup")),
            .sex = r.text(QStringLiteral("Sex")),
            .playItem = r.text(QStringLiteral("PlayItem"))};
}

} // namespace

int scheduledEventCount(Db& db, int meetId)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM SceneItems WHERE SceneID IN "
                                    "(SELECT SceneID FROM Scene WHERE GameID=?)"),
                     {meetId})
        .toInt();
}

QList<OrderBookEvent> orderBookEvents(Db& db, int meetId)
{
    const Rows rows = db.query(
        QStringLiteral("SELECT Scene.SceneID, GameItems.GameItemsID, GameItems.Kind, "
                       "GameItems.IsTeam, GameItems.RunDate, GameItems.AgeGroup, GameItems.Sex, "
                       "GameItems.PlayItem FROM Scene "
                       "INNER JOIN SceneItems ON SceneItems.SceneID = Scene.SceneID "
                       "INNER JOIN GameItems ON SceneItems.ItemID = GameItems.GameItemsID "
                       "WHERE Scene.GameID=? "
                       "ORDER BY Scene.RunTime, Scene.SceneID, SceneItems.BeginTime, "
                       "GameItems.GameItemsID"),
        {meetId});
    const HeatsByEvent heats = heatsOfEvents(db, meetId);

    QList<OrderBookEvent> events;
    // Rows are grouped into runs of consecutive equal SceneID, which the ORDER BY keeps together.
    for (size_t first = 0; first < rows.size();) {
        const int session = rows[first].toInt(QStringLiteral("SceneID"));
        size_t end = first;
        while (end < rows.size() && rows[end].toInt(QStringLiteral("SceneID")) == session)
            ++end;
        // Within a session, events go out category by category in sessionCategories order, each
        // category numbered from 1. A row whose Kind is in no category is skipped.
        for (const QString& kind : sessionCategories()) {
            int orderIndex = 0;
            for (size_t i = first; i < end; ++i) {
                if (rows[i].text(QStringLiteral("Kind")) != kind)
                    continue;
                OrderBookEvent event = eventOf(rows[i]);
                event.orderIndex = ++orderIndex;
                const auto found = heats.find(event.id);
                // An event with no entries in any heat keeps an empty heat list.
                if (found != heats.end())
                    event.heats = found->second;
                events.append(event);
            }
        }
        first = end;
    }
    return events;
}

} // namespace velmora
