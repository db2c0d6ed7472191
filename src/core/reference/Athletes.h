#pragma once

#include "core/records/LocalFilter.h"
#include "core/records/RecordSource.h"

#include <QString>

namespace velmora {

class Db;

// The athletes list: every athlete with the short name of his unit.
QString athletesSql();
// The athletes window: that list, saved into Player keyed by counter 'E'.
RecordSource athletesSource();

// The local filter showing only the meet's athletes (none before a meet is
// chosen: no athlete belongs to kNoMeet).
LocalFilter athletesMeetFilter(int meetId);

// Carries a saved athlete's name, as typed, into the copies his entries
// (GameUnit.UnitName) and team memberships (GameUnitPlayer.PlayerName) hold;
// run in the transaction that saves the athlete.
void carryAthleteName(Db& db, int playerId, const QString& name);

// Removes an athlete's individual entries with their combined-event
// component results, and his team memberships; run in the transaction that
// deletes the athlete.
void deleteAthleteEntries(Db& db, int playerId);

} // namespace velmora
