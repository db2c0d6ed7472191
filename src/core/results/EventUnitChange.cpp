/*
 * Looks up the meet event and the named unit in the dictionary unit table. It then writes the
 * unit, its mask and its order type to the meet event, and the unit and mask to the dictionary
 * event it came from. Both updates are committed together.
 */
#include "core/results/EventUnitChange.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/marks/RecordUnits.h"
#include "core/setup/MeetEvent.h"

namespace velmora {

QString changeEventRecordUnit(Db& db, int eventId, const QString& recordUnit)
{
    const MeetEvent event = loadMeetEvent(db, eventId);
    const std::optional<RecordUnit> unit = unitByName(UnitTable::Dictionary, recordUnit);
    if (!unit)
        throw Error(QStringLiteral("成绩单位“%1”不存在。").arg(recordUnit));
    // The commit comes only after both updates, so the meet event and its dictionary event are
    // written as one change.
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE GameItems SET RecordUnit=?, MaskString=?, OrderType=? "
                           "WHERE GameItemsID=?"),
            {unit->name, unit->mask, orderTypeOf(unit->direction) ? 1 : 0, eventId});
    db.exec(QStringLiteral("UPDATE SetItems SET RecordUnit=?, MaskString=? WHERE SetItemsID=?"),
            {unit->name, unit->mask, event.dictionaryId});
    tx.commit();
    return QStringLiteral("成绩单位更改成功!");
}

} // namespace velmora
