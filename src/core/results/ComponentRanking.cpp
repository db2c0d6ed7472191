/*
 * Ranks one component of a combined event. The record unit of the component's first stored row
 * gives the direction. writePlaces then assigns places to the component's rows, where only rows
 * that neither abandoned nor fouled compete.
 */
#include "core/results/ComponentRanking.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/marks/RecordUnits.h"
#include "core/results/CombinedEventCheck.h"
#include "core/results/Placing.h"
#include "core/setup/MeetEvent.h"

namespace velmora {

namespace {

// Looks the unit up in the dictionary table. An unknown unit throws, naming the component and the
// unit, instead of ranking in a guessed direction.
Direction componentDirection(const QString& component, const QString& recordUnit)
{
    const std::optional<RecordUnit> unit = unitByName(UnitTable::Dictionary, recordUnit);
    if (!unit)
        throw Error(QStringLiteral("分项“%1”的成绩单位“%2”无法排名。").arg(component, recordUnit));
    return unit->direction;
}

} // namespace

bool rankComponent(Db& db, int eventId, const QString& component)
{
    requireCombinedEvent(loadMeetEvent(db, eventId), QStringLiteral("分项排名"));
    if (component.isEmpty())
        throw Error(QStringLiteral("请先选择要排名的全能分项！"));
    // Only the unit of the lowest-keyed row is read, and its direction is used for every row of
    // the component.
    const Row first = db.first(QStringLiteral("SELECT RecordUnit FROM GameUnitAlmightiness "
                                              "WHERE ItemID=? AND PlayItem=? "
                                              "ORDER BY GameUnitAlmightinessID LIMIT 1"),
                               {eventId, component});
    // With no rows there is nothing to rank, and no transaction is opened.
    if (first.count() == 0)
        return false;
    const Direction direction =
        componentDirection(component, first.text(QStringLiteral("RecordUnit")));

    Transaction tx(db);
    // The scope is the event's rows of this component; the competing condition admits only rows
    // with neither abandon nor fault.
    writePlaces(db,
                {QStringLiteral("GameUnitAlmightiness"), QStringLiteral("GameUnitAlmightinessID"),
                 QStringLiteral("ItemID=? AND PlayItem=?"), {eventId, component},
                 QStringLiteral("Abandon=0 AND Fault=0"), {}},
                direction);
    tx.commit();
    return true;
}

} // namespace velmora
