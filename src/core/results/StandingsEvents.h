#pragma once

#include "core/data/Db.h"
#include "core/results/Standings.h"

#include <QString>
#include <QStringList>

namespace velmora {

// The condition on GameItems i that keeps the meet's events of the chosen
// age groups (every group when "所有组别合计" is among them) and sex;
// appends its bound values to params.
QString standingsEventFilter(int meetId, const QStringList& ageGroups, StandingsSex sex, Params& params);

} // namespace velmora
