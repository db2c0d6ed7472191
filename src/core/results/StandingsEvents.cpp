/*
 * Builds the WHERE condition on GameItems i for a standings choice, pushing each bound value into
 * params in the same order as its "?" marks.
 */
#include "core/results/StandingsEvents.h"

#include "core/data/BindMarks.h"

namespace velmora {

QString standingsEventFilter(int meetId, const QStringList& ageGroups, StandingsSex sex, Params& params)
{
    QString sql = QStringLiteral("i.GameID=?");
    params << meetId;
    // When the all-groups item is ticked, the age-group test is dropped entirely, so any other
    // ticked groups add nothing.
    if (!ageGroups.contains(QString::fromUtf16(kAllAgeGroups))) {
        for (const QString& group : ageGroups)
            params << group;
        sql += QStringLiteral(" AND i.AgeGroup IN (%1)").arg(bindMarks(ageGroups.size()));
    }
    if (sex != StandingsSex::Total) {
        sql += QStringLiteral(" AND i.Sex=?");
        params << standingsSexWord(sex);
    }
    return sql;
}

} // namespace velmora
