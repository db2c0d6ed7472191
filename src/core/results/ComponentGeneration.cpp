/*
 * Creates the missing component result rows of a combined event. kMissingRows selects each
 * (definition, entry) pair that lacks a row. The number of those pairs reserves a block of 'K'
 * keys, and one INSERT … SELECT over the same pairs fills them. Counting, allocating and inserting
 * share one transaction, so the insert sees the same pairs that were counted.
 */
#include "core/results/ComponentGeneration.h"

#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/results/CombinedEventCheck.h"
#include "core/setup/MeetEvent.h"

namespace velmora {

namespace {

// Pairs of (definition, entry) without a component row; binds the event twice.
// A definition sharing its OrderIndex with an earlier one adds nothing more.
const QString kMissingRows = QStringLiteral(
    "FROM GameAlmightinessItems d, GameUnit u "
    "WHERE d.GameItemsID=? AND u.ItemID=? "
    "AND d.GameAlmightinessItemsID=(SELECT MIN(d2.GameAlmightinessItemsID) "
    "FROM GameAlmightinessItems d2 WHERE d2.GameItemsID=d.GameItemsID "
    "AND COALESCE(d2.OrderIndex,0)=COALESCE(d.OrderIndex,0)) "
    "AND NOT EXISTS (SELECT 1 FROM GameUnitAlmightiness a WHERE a.GameUnitID=u.GameUnitID "
    "AND COALESCE(a.OrderIndex,0)=COALESCE(d.OrderIndex,0))");

// The step between consecutive 'K' keys, read from the SysParameter row whose Mark is 'K'.
int keyDistance(Db& db)
{
    return db.scalar(QStringLiteral("SELECT Distance FROM SysParameter WHERE Mark=?"),
                     {QStringLiteral("K")})
        .toInt();
}

} // namespace

QList<int> generateComponents(Db& db, int eventId)
{
    requireCombinedEvent(loadMeetEvent(db, eventId), QStringLiteral("产生分项"));

    Transaction tx(db);
    // kMissingRows has two placeholders, and both take the event id.
    const int missing =
        db.scalar(QStringLiteral("SELECT COUNT(*) ") + kMissingRows, {eventId, eventId}).toInt();
    QList<int> keys;
    // Nothing is missing: the transaction is still committed, and no key block is allocated.
    if (missing == 0) {
        tx.commit();
        return keys;
    }
    // Reserves exactly as many keys as there are missing pairs, starting at first.
    const int first = Ids::allocateBlock(db, QLatin1Char('K'), missing);
    const int distance = keyDistance(db);
    // ROW_NUMBER numbers the pairs by component order and then by entry, so the n-th pair
    // (counting from 1) gets first + (n−1) × distance; with first 500 and distance 2 the keys are
    // 500, 502, 504. The bound values are first and distance, then the event id twice for
    // kMissingRows.
    db.exec(QStringLiteral(
                "INSERT INTO GameUnitAlmightiness(GameUnitAlmightinessID, GameUnitID, PlayItem, "
                "RecordUnit, MaskString, Record, ItemID, Kind, PlayItemKey, OrderIndex, RunGroup, "
                "RunWay, Abandon, Fault, GetPay, StortNO) "
                "SELECT CAST(? AS INTEGER) + (ROW_NUMBER() OVER (ORDER BY COALESCE(d.OrderIndex,0), "
                "u.GameUnitID) - 1) * CAST(? AS INTEGER), u.GameUnitID, d.PlayItem, d.RecordUnit, "
                "d.MaskString, d.DefaultValue, d.GameItemsID, d.Kind, d.PlayItemKey, d.OrderIndex, "
                "u.RunGroup, u.RunWay, 0, 0, 0, '' ")
                + kMissingRows,
            {first, distance, eventId, eventId});
    tx.commit();
    // Rebuilds the keys the INSERT computed, in the same order, without reading them back.
    for (int i = 0; i < missing; ++i)
        keys << first + i * distance;
    return keys;
}

} // namespace velmora
