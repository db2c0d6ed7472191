/*
 * Manages which units take part in the current meet through GameSchool rows. It provides the SQL
 * that lists them joined with School and ordered by SchoolNO, a join step that adds many units in
 * one transaction and skips those already joined, and a removal step for one unit.
 */
#include "core/setup/ParticipatingUnits.h"

#include "core/data/Db.h"
#include "core/reference/Unit.h"
#include "core/setup/MeetEvents.h"

namespace velmora {

QString participatingUnitsSql()
{
    return QStringLiteral("SELECT GameSchool.*, School.* FROM GameSchool INNER JOIN School ON "
                          "GameSchool.SchoolID = School.SchoolID WHERE GameSchool.GameID=? "
                          "ORDER BY School.SchoolNO, School.SchoolID");
}

QList<int> joinUnitsToMeet(Db& db, const SessionContext& session, const QList<int>& schoolIds)
{
    // An empty list returns before the current meet is resolved or a transaction is opened.
    if (schoolIds.isEmpty())
        return {};
    Transaction tx(db);
    const int gameId = currentMeet(db, session);
    QList<int> joined;
    for (const int schoolId : schoolIds) {
        loadUnit(db, schoolId);
        // A unit already in the meet is skipped and left out of the returned list. If a unit
        // appears twice in the input, the second copy finds the row the first one inserted and is
        // skipped too.
        if (db.exists(QStringLiteral("SELECT SchoolID FROM GameSchool WHERE SchoolID=? AND GameID=?"),
                      {schoolId, gameId}))
            continue;
        // Every total and NO counter of the new row starts at zero.
        db.exec(QStringLiteral("INSERT INTO GameSchool(GameID,SchoolID,RunTotal,MixTotal,MaleTotal,"
                               "FemaleTotal,Breaks,NO1,NO2,NO3,NO4,NO5,NO6,NO7,NO8) "
                               "VALUES(?,?,0,0,0,0,0,0,0,0,0,0,0,0,0)"),
                {gameId, schoolId});
        joined << schoolId;
    }
    tx.commit();
    return joined;
}

void removeUnitFromMeet(Db& db, const SessionContext& session, int schoolId)
{
    Transaction tx(db);
    // The current meet is resolved inside the transaction. Removing a unit that was never joined
    // deletes nothing and raises no error.
    db.exec(QStringLiteral("DELETE FROM GameSchool WHERE GameID=? AND SchoolID=?"),
            {currentMeet(db, session), schoolId});
    tx.commit();
}

} // namespace velmora
