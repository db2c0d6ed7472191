/*
 * Reads what a results book prints and gathers it per event into BookData. A BookScope carries the
 * SQL condition on GameItems, its parameters, an optional unit and the two orderings; read runs
 * one query each for events, entries, heats, winds and combined-event components, each keyed by
 * event id, and then attaches them to the events in event order. Every query narrows itself
 * through inScope, so all of them see the same events, and only team events have their members
 * loaded. The two public functions differ only in the scope they build.
 */
#include "core/awards/ResultsBookData.h"

#include "core/data/Db.h"
#include "core/data/RowCursor.h"
#include "core/documents/TeamNames.h"
#include "core/marks/MarkCompare.h"
#include "core/marks/RecordUnits.h"

#include <algorithm>
#include <optional>

namespace velmora {

namespace {

// Which events the book takes, as a condition on GameItems, and which unit's
// entrants when it is a unit's book.
struct BookScope {
    // A fragment placed after WHERE on GameItems; params binds its placeholders in order.
    QString events;
    Params params;
    // Set only for a unit's book; it adds a SchoolID condition whose value is bound after the
    // other parameters.
    std::optional<int> unit;
    QString order;      // of the events
    QString entryOrder; // within an event
};

QString inScope(const BookScope& scope, const QString& itemColumn)
{
    // Substituted as text: the condition is spliced into the subquery, while its values stay in
    // scope.params for each caller to bind.
    return QStringLiteral("%1 IN (SELECT GameItemsID FROM GameItems WHERE %2)")
        .arg(itemColumn, scope.events);
}

QString unitCondition(const BookScope& scope, const QString& column)
{
    return scope.unit ? QStringLiteral(" AND %1=?").arg(column) : QString();
}

Params unitParams(const BookScope& scope, Params params)
{
    // Appended last, matching the placeholder unitCondition adds at the end of each WHERE.
    if (scope.unit)
        params << *scope.unit;
    return params;
}

QList<BookEvent> events(Db& db, const BookScope& scope)
{
    QList<BookEvent> list;
    const Rows rows = db.query(QStringLiteral("SELECT * FROM GameItems WHERE %1 ORDER BY %2")
                                   .arg(scope.events, scope.order),
                               scope.params);
    for (const Row& r : rows)
        list.append({.id = r.toInt(QStringLiteral("GameItemsID")),
                     .kind = r.text(QStringLiteral("Kind")),
                     .ageGroup = r.text(QStringLiteral("AgeGroup")),
                     .sex = r.text(QStringLiteral("Sex")),
                     .playItem = r.text(QStringLiteral("PlayItem")),
                     .orderIndex = r.toInt(QStringLiteral("OrderIndex")),
                     .runDate = r.dateTime(QStringLiteral("RunDate")),
                     .payItem = r.toBool(QStringLiteral("IsPayItem")),
                     .combined = r.toBool(QStringLiteral("IsAlmightiness")),
                     .team = r.toBool(QStringLiteral("IsTeam")),
                     .places = r.toInt(QStringLiteral("Config"))});
    return list;
}

std::map<int, QList<BookEntry>> entries(Db& db, const BookScope& scope, int meetId)
{
    // The query's columns, in its order: a book reads every entry of the
    // meet, so its rows are read in turn rather than held.
    enum Column { Key, Event, Name, Mark, Place, PlaceNumber, Heat, Lane, Points, NewRecord, IsTest, MidOut,
                  // Must list the select's columns in their order; a column added to the query
                  // needs its place here.
                  Abandon, Fault, Unit, PlayerNo };
    std::map<int, QList<BookEntry>> byEvent;
    // Parameters follow the query text: meetId for the join's p.GameID=? first, then scope.params
    // for inScope, then the unit.
    db.forEach(
        QStringLiteral("SELECT a.GameUnitID, a.ItemID, a.UnitName, a.Record, a.StortNO, to_num(a.StortNO), "
                       "a.RunGroup, a.RunWay, a.GetPay, a.NewRecord, a.IsTest, a.MidOut, a.Abandon, a.Fault, "
                       "b.ShortName, p.PlayerNO "
                       "FROM GameUnit a INNER JOIN School b ON a.SchoolID = b.SchoolID "
                       "LEFT JOIN Player p ON p.PlayerID = a.PlayerID AND p.GameID=? "
                       "WHERE %1%2 ORDER BY a.ItemID, %3, a.GameUnitID")
            .arg(inScope(scope, QStringLiteral("a.ItemID")),
                 unitCondition(scope, QStringLiteral("a.SchoolID")), scope.entryOrder),
        unitParams(scope, Params{meetId} + scope.params), [&](const RowCursor& r) {
            // Entries are appended in the query's order, by event, then entryOrder, then id, which
            // the layout keeps as the book's order.
            byEvent[r.whole(Event)].append({.id = r.whole(Key),
                                            .name = r.text(Name),
                                            .unit = r.text(Unit),
                                            .playerNo = r.text(PlayerNo),
                                            .place = r.text(Place),
                                            .placeNumber = r.number(PlaceNumber),
                                            .record = r.text(Mark),
                                            .heat = r.text(Heat),
                                            .lane = r.text(Lane),
                                            .points = r.number(Points),
                                            .newRecord = r.flag(NewRecord),
                                            .isTest = r.flag(IsTest),
                                            .midOut = r.flag(MidOut),
                                            .abandon = r.flag(Abandon),
                                            .fault = r.flag(Fault)});
        });
    return byEvent;
}

// The distinct heats of every event, whatever unit their entrants belong to.
std::map<int, QStringList> heats(Db& db, const BookScope& scope)
{
    std::map<int, QStringList> byEvent;
    // Ordered by to_num of the heat first and the raw text second, per event.
    const Rows rows = db.query(
        QStringLiteral("SELECT DISTINCT ItemID, RunGroup, to_num(RunGroup) AS Heat FROM GameUnit "
                       "WHERE %1 ORDER BY ItemID, to_num(RunGroup), RunGroup")
            .arg(inScope(scope, QStringLiteral("ItemID"))),
        scope.params);
    for (const Row& r : rows)
        byEvent[r.toInt(QStringLiteral("ItemID"))] << r.text(QStringLiteral("RunGroup"));
    return byEvent;
}

// A component's marks improve as its record unit says; a unit the book does
// not know goes by the kind, field marks being distances.
Direction componentDirection(const QString& recordUnit, const QString& kind)
{
    // A unit found in the dictionary decides; otherwise the field kind counts as larger-is-better
    // and every other kind as smaller-is-better.
    if (const std::optional<RecordUnit> unit = unitByName(UnitTable::Dictionary, recordUnit))
        return unit->direction;
    return kind == QStringLiteral("田赛") ? Direction::LargerIsBetter : Direction::SmallerIsBetter;
}

// Starters before non-starters and fouls, placed before unplaced by place,
// then the better mark, an empty one last.
bool rankedBefore(const BookComponentResult& a, const BookComponentResult& b)
{
    // Ties fall through abandon, fault, placed before unplaced, the lower place, a non-empty mark
    // and then the better mark: a result placed 3 goes ahead of an unplaced one with a better
    // mark.
    if (a.abandon != b.abandon)
        return b.abandon;
    if (a.fault != b.fault)
        return b.fault;
    const bool aPlaced = a.placeNumber > 0;
    const bool bPlaced = b.placeNumber > 0;
    if (aPlaced != bPlaced)
        return aPlaced;
    if (aPlaced && a.placeNumber != b.placeNumber)
        return a.placeNumber < b.placeNumber;
    if (isEmptyMark(a.record) != isEmptyMark(b.record))
        return isEmptyMark(b.record);
    return isBetter(a.record, b.record, a.direction);
}

std::map<int, QList<BookComponent>> components(Db& db, const BookScope& scope)
{
    std::map<int, QList<BookComponent>> byEvent;
    const Rows rows = db.query(
        QStringLiteral("SELECT DISTINCT GameItemsID, PlayItem, OrderIndex FROM GameAlmightinessItems "
                       "WHERE %1 ORDER BY GameItemsID, OrderIndex, PlayItem")
            .arg(inScope(scope, QStringLiteral("GameItemsID"))),
        scope.params);
    // One component per distinct event, item and order, each starting with no results.
    for (const Row& r : rows)
        byEvent[r.toInt(QStringLiteral("GameItemsID"))].append(
            {r.toInt(QStringLiteral("OrderIndex")), r.text(QStringLiteral("PlayItem")), {}});

    using Key = std::pair<int, int>; // event, component order
    // Results are grouped by event and component order so each component can find its own through
    // orderIndex.
    std::map<Key, QList<BookComponentResult>> results;
    // The unit's book goes lane by lane; the age group's is ranked below.
    const Rows resultRows = db.query(
        QStringLiteral("SELECT ua.ItemID, ua.OrderIndex, pl.Name AS PlayerName, pl.PlayerNO, "
                       "ua.Record, ua.RecordUnit, ua.StortNO, to_num(ua.StortNO) AS PlaceNumber, "
                       "ua.RunGroup, ua.RunWay, ua.GetPay, ua.Kind, ua.Abandon, ua.Fault, "
                       "s.ShortName FROM GameUnitAlmightiness ua "
                       "INNER JOIN GameUnit u ON ua.GameUnitID = u.GameUnitID "
                       "INNER JOIN Player pl ON u.PlayerID = pl.PlayerID "
                       "INNER JOIN School s ON u.SchoolID = s.SchoolID "
                       "WHERE %1%2 ORDER BY ua.ItemID, ua.OrderIndex, ua.Abandon, ua.Fault, to_num(ua.RunWay), "
                       "ua.GameUnitAlmightinessID")
            .arg(inScope(scope, QStringLiteral("ua.ItemID")),
                 unitCondition(scope, QStringLiteral("u.SchoolID"))),
        unitParams(scope, scope.params));
    for (const Row& r : resultRows)
        results[{r.toInt(QStringLiteral("ItemID")), r.toInt(QStringLiteral("OrderIndex"))}].append(
            {.place = r.text(QStringLiteral("StortNO")).trimmed(),
             .placeNumber = r.toDouble(QStringLiteral("PlaceNumber")),
             .name = r.text(QStringLiteral("PlayerName")),
             .playerNo = r.text(QStringLiteral("PlayerNO")),
             .unit = r.text(QStringLiteral("ShortName")),
             .record = r.text(QStringLiteral("Record")),
             .heat = r.text(QStringLiteral("RunGroup")),
             .lane = r.text(QStringLiteral("RunWay")),
             .kind = r.text(QStringLiteral("Kind")),
             .direction = componentDirection(r.text(QStringLiteral("RecordUnit")), r.text(QStringLiteral("Kind"))),
             .points = r.toDouble(QStringLiteral("GetPay")),
             .abandon = r.toBool(QStringLiteral("Abandon")),
             .fault = r.toBool(QStringLiteral("Fault"))});
    // Only the age group's book re-sorts; the unit's keeps the query order by abandon, fault and
    // to_num of the lane, and stable_sort keeps that order among equal results.
    if (!scope.unit)
        for (auto& [key, list] : results)
            std::stable_sort(list.begin(), list.end(), rankedBefore);
    for (auto& [event, list] : byEvent)
        for (BookComponent& component : list)
            component.results = results[{event, component.orderIndex}];
    return byEvent;
}

BookData read(Db& db, const BookScope& scope, int meetId)
{
    BookData data;
    data.events = events(db, scope);
    auto entriesByEvent = entries(db, scope, meetId);
    auto heatsByEvent = heats(db, scope);
    auto windsByEvent = heatWindsWhere(db, inScope(scope, QStringLiteral("ItemID")), scope.params);
    auto componentsByEvent = components(db, scope);
    QList<int> ids;
    // Each map comes from its own query; operator[] gives an event with no entries, heats, winds
    // or components an empty list.
    for (BookEvent& event : data.events) {
        event.entries = entriesByEvent[event.id];
        event.heats = heatsByEvent[event.id];
        event.winds = windsByEvent[event.id];
        event.components = componentsByEvent[event.id];
        if (event.team)
            ids << event.id;
    }
    // Only the ids of team events are passed; with no team events the list is empty.
    data.members = teamMembersOfEvents(db, ids);
    return data;
}

} // namespace

BookData ageGroupBookData(Db& db, int meetId, const QString& ageGroup)
{
    // AgeGroup LIKE '%text%': an empty text matches every event. Entries go by status flags, then
    // to_num of the place, then the mark order markOrderSql gives.
    return read(db,
                {QStringLiteral("GameID=? AND AgeGroup LIKE ?"),
                 {meetId, QLatin1Char('%') + ageGroup + QLatin1Char('%')}, std::nullopt,
                 QStringLiteral("OrderIndex, Kind, GameItemsID"),
                 QStringLiteral("a.Abandon, a.Fault, a.MidOut, a.IsTest, to_num(a.StortNO), ")
                     + markOrderSql(QStringLiteral("a.Record"))},
                meetId);
}

BookData unitBookData(Db& db, int meetId, int unitId)
{
    // Events where the unit has at least one entry in the meet; scope.unit also narrows entries
    // and component results to that unit.
    return read(db,
                {QStringLiteral("GameItemsID IN (SELECT ItemID FROM GameUnit WHERE SchoolID=? "
                                "AND GameID=?)"),
                 {unitId, meetId}, unitId, QStringLiteral("Kind, OrderIndex, GameItemsID"),
                 QStringLiteral("a.Abandon, a.Fault, to_num(a.StortNO)")},
                meetId);
}

} // namespace velmora
