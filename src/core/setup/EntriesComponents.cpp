/*
 * Creates the result rows of one entry in a combined event. It copies each of the event's
 * component definitions into a new row linked to the entry by GameUnitID, then inserts all rows in
 * one keyed bulk insert.
 */
#include "core/setup/EntriesComponents.h"

#include "core/data/BulkInsert.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"

namespace velmora {

QList<int> createComponentResults(Db& db, int entryId, int eventId)
{
    // Ordering by OrderIndex, with the key breaking ties, fixes the order in which rows are built
    // and handed to insertKeyedRows.
    const Rows components = db.query(
        QStringLiteral("SELECT * FROM GameAlmightinessItems WHERE GameItemsID=? "
                       "ORDER BY OrderIndex, GameAlmightinessItemsID"),
        {eventId});
    std::vector<ColumnValues> rows;
    for (const Row& c : components) {
        ColumnValues columns{{QStringLiteral("GameUnitID"), entryId}, {QStringLiteral("ItemID"), eventId},
                             {QStringLiteral("Record"), emptyText()},   {QStringLiteral("RunGroup"), emptyText()},
                             {QStringLiteral("RunWay"), emptyText()},   {QStringLiteral("StortNO"), emptyText()},
                             {QStringLiteral("Abandon"), 0},          {QStringLiteral("Fault"), 0},
                             {QStringLiteral("GetPay"), 0}};
        // The descriptive columns are copied as text, while PlayItemKey and OrderIndex are copied
        // as raw values.
        for (const char* text : {"PlayItem", "RecordUnit", "MaskString", "Kind"})
            columns.append({QLatin1String(text), c.text(QLatin1String(text))});
        for (const char* number : {"PlayItemKey", "OrderIndex"})
            columns.append({QLatin1String(number), c.value(QLatin1String(number))});
        rows.push_back(columns);
    }
    return insertKeyedRows(db, tables::entryComponents, rows);
}

} // namespace velmora
