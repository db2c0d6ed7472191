/*
 * Builds the two records-broken queries from one shared column list and FROM clause; they differ
 * only in how GameItems is joined.
 */
#include "core/results/RecordsBroken.h"

namespace velmora {

namespace {

const QString kColumns = QStringLiteral(
    "SELECT GameItems.AgeGroup, GameItems.Sex, GameItems.PlayItem, GameUnit.UnitName, School.ShortName, "
    "GameUnit.RecordUnit, GameUnit.Record, GameItems.RunDate, GameUnit.RunGroup, GameUnit.RunWay, "
    "GameUnit.StortNO FROM GameUnit INNER JOIN School ON GameUnit.SchoolID = School.SchoolID ");

} // namespace

QString recordsBrokenCaption(RecordsBrokenList list)
{
    return list == RecordsBrokenList::Performances ? QStringLiteral("破记录人次") : QStringLiteral("破记录项目");
}

QString recordsBrokenSql(RecordsBrokenList list)
{
    // Joined by ItemID and filtered on the entry's own flag, this gives one row per entry with
    // NewRecord=1.
    if (list == RecordsBrokenList::Performances)
        return kColumns
               + QStringLiteral("INNER JOIN GameItems ON GameUnit.ItemID = GameItems.GameItemsID "
                                "AND GameUnit.NewRecord=1 AND GameUnit.GameID=?");
    // Joined on the event's holder key with the event's flag set, this gives one row per event
    // whose holder is recorded.
    return kColumns
           + QStringLiteral("INNER JOIN GameItems ON GameUnit.GameUnitID = GameItems.GameUnitID "
                            "AND GameItems.NewRecord=1 AND GameItems.GameID=?");
}

} // namespace velmora
