#pragma once

#include "core/records/LocalFilter.h"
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

// The local filter showing only the meet's athletes (none before a meet is
// chosen: no athlete belongs to kNoMeet).
LocalFilter athletesMeetFilter(int meetId);

} // namespace velmora
