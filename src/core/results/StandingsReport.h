#pragma once

#include "core/report/Report.h"
#include "core/results/Standings.h"
#include "core/results/StandingsRanking.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

// The ticked age groups joined by "," (none when "所有组别合计" is among
// them), the sex word and "团体总分排名表".
QString standingsSubtitle(const QStringList& ageGroups, StandingsSex sex);

// "打印报表": the ranking list under the meet's name and the subtitle, with
// rank, unit, points and first to third places; the site and the print time
// close it.
report::Report standingsReport(const QString& meetName, const QString& subtitle,
                               const std::vector<StandingLine>& lines, const QString& siteTag,
                               const QDateTime& printed);

} // namespace velmora
