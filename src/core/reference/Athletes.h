#pragma once

#include "core/records/RecordSource.h"

#include <QString>

namespace velmora {

class Db;

// The athletes list: every athlete with the short name of his unit.
QString athletesSql();
// The athletes window: that list, saved into Player keyed by counter 'E'.
RecordSource athletesSource();

// The meet an athlete created now belongs to: CurrentGameID, or -1 when no
// meet is chosen.
int athletesMeetId(const QString& currentGameId);
// The local filter showing only that meet's athletes ("GameID=-1" shows none
// before a meet is chosen).
QString athletesMeetFilter(const QString& currentGameId);

// Carries a saved athlete's name, as typed, into the copies his entries
// (GameUnit.UnitName) and team memberships (GameUnitPlayer.PlayerName) hold;
// run in the transaction that saves the athlete.
void carryAthleteName(Db& db, int playerId, const QString& name);

// Removes an athlete's individual entries with their combined-event
// component results, and his team memberships; run in the transaction that
// deletes the athlete.
void deleteAthleteEntries(Db& db, int playerId);

} // namespace velmora
