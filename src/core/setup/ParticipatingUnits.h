#pragma once

#include <QList>
#include <QString>

namespace velmora {

class Db;
struct SessionContext;

// The participating units of a meet with their totals; one bound
// parameter: the meet.
QString participatingUnitsSql();

// Joins the units to the current meet, in the order given, with all totals
// and counts 0; a unit already taking part (or named twice) is skipped.
// One transaction. Returns the SchoolIDs that joined.
QList<int> joinUnitsToMeet(Db& db, const SessionContext& session, const QList<int>& schoolIds);

// Takes the unit out of the current meet: only its GameSchool row; its
// entries and athletes stay.
void removeUnitFromMeet(Db& db, const SessionContext& session, int schoolId);

} // namespace velmora
