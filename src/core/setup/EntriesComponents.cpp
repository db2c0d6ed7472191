#include "core/setup/EntriesComponents.h"

#include "core/data/Db.h"
#include "core/data/Ids.h"

namespace velmora {

QList<int> createComponentResults(Db& db, int entryId, int eventId)
{
    const Rows components = db.query(
        QStringLiteral("SELECT * FROM GameAlmightinessItems WHERE GameItemsID=? "
                       "ORDER BY OrderIndex, GameAlmightinessItemsID"),
        {eventId});
    QList<int> ids;
    for (const Row& c : components) {
        const int id = Ids::allocate(db, QLatin1Char('K'));
        db.exec(QStringLiteral(
                    "INSERT INTO GameUnitAlmightiness(GameUnitAlmightinessID, GameUnitID, PlayItem, "
                    "RecordUnit, MaskString, Record, ItemID, Kind, PlayItemKey, OrderIndex, RunGroup, "
                    "RunWay, Abandon, Fault, GetPay, StortNO) "
                    "VALUES(?,?,?,?,?,'',?,?,?,?,'','',0,0,0,'')"),
                {id, entryId, c.text(QStringLiteral("PlayItem")), c.text(QStringLiteral("RecordUnit")),
                 c.text(QStringLiteral("MaskString")), eventId, c.text(QStringLiteral("Kind")),
                 c.value(QStringLiteral("PlayItemKey")), c.value(QStringLiteral("OrderIndex"))});
        ids << id;
    }
    return ids;
}

} // namespace velmora
