#pragma once

#include "core/records/RecordSource.h"

#include <QString>
#include <QStringList>

namespace velmora {

// The athletes list: every athlete with the short name of his unit.
QString athletesSql();
// The athletes window: that list, saved into Player keyed by counter 'E'.
RecordSource athletesSource();
// The same list restricted to one meet's athletes.
ListQuery meetAthletesList(int meetId);

// The sexes an athlete is entered with, as the athletes window offers them.
QStringList athleteSexes(); // "男子", "女子"

// The meet of athletes created while no meet is chosen.
constexpr int kNoMeet = -1;
// The meet an athlete created now belongs to: CurrentGameID, or kNoMeet
// when no meet is chosen.
int athletesMeetId(const QString& currentGameId);
// The local filter showing only that meet's athletes ("GameID=-1" shows none
// before a meet is chosen).
QString athletesMeetFilter(const QString& currentGameId);

} // namespace velmora
