/*
 * Deletes the child rows in the three dependent tables first, each selected by a subquery on
 * GameUnit with the same condition and params, and then deletes the GameUnit rows themselves.
 */
#include "core/data/EntryRemoval.h"

#include "core/data/Db.h"

namespace velmora {

int removeEntriesWhere(Db& db, const QString& condition, const Params& params)
{
    // The dependents must go first, because the subquery can only find them while their GameUnit
    // rows still exist.
    for (const char* dependent : {"GameUnitAlmightiness", "GameUnitPlayer", "FinishTime"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE GameUnitID IN (SELECT GameUnitID FROM GameUnit WHERE %2)")
                    .arg(QLatin1String(dependent), condition),
                params);
    return db.exec(QStringLiteral("DELETE FROM GameUnit WHERE ") + condition, params);
}

} // namespace velmora
