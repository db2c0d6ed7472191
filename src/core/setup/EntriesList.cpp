/*
 * Builds the SQL for listing a meet's events and one event's entries, shared by entriesQuery,
 * entriesSource and listEntries.
 */
#include "core/setup/EntriesList.h"

#include "core/data/KeyedTables.h"

namespace velmora {

ListQuery entryEventsQuery(int meetId)
{
    return {QStringLiteral("SELECT * FROM GameItems WHERE GameID=? "
                           "ORDER BY OrderIndex, Kind, AgeGroup, Sex, PlayItem"),
            {meetId}};
}

ListQuery entriesQuery(int meetId, int eventId, EntryOrder order, const QStringList& columns)
{
    // Each named column gets the "u." prefix, so only GameUnit columns can be asked for; for
    // example, {Record, RunWay} selects u.Record, u.RunWay.
    const QString selected = columns.isEmpty() ? QStringLiteral("u.*, p.PlayerNO, s.ShortName")
                                               : QStringLiteral("u.") + columns.join(QStringLiteral(", u."));
    // The inner join on School drops entries whose unit row is gone, while the left join on Player
    // keeps unit entries, whose PlayerID matches no athlete.
    return {QStringLiteral("SELECT %1 FROM GameUnit u "
                           "JOIN School s ON u.SchoolID=s.SchoolID "
                           "LEFT JOIN Player p ON u.PlayerID=p.PlayerID "
                           "WHERE u.GameID=? AND u.ItemID=? ORDER BY %2")
                .arg(selected, entryOrderSql(order)),
            {meetId, eventId}};
}

QString entryOrderSql(EntryOrder order)
{
    // The flag columns sort first, so entries with Fault, MidOut, Abandon or IsTest set fall after
    // valid ones, and StortNO then orders the rest.
    const QString byPlace = order == EntryOrder::ByPlace
        ? QStringLiteral("u.Fault, u.MidOut, u.Abandon, u.IsTest, to_num(u.StortNO), ")
        : QString();
    return byPlace + QStringLiteral("to_num(u.RunGroup), to_num(u.RunWay), u.GameUnitID");
}

Rows listEntries(Db& db, int meetId, int eventId, EntryOrder order)
{
    const ListQuery q = entriesQuery(meetId, eventId, order);
    return db.query(q.sql, q.params);
}

RecordSource entriesSource(int meetId, int eventId, EntryOrder order)
{
    return {entriesQuery(meetId, eventId, order), {tables::entries.table, tables::entries.keyColumn, {}}};
}

} // namespace velmora
