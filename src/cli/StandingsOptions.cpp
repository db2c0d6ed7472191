/*
 * Turns the standings options into values: every repeated --age-group becomes one list entry,
 * falling back to the single kAllAgeGroups entry when none is given, and --sex becomes a
 * StandingsSex, with total when absent and a usage error for any other word.
 */
#include "cli/StandingsOptions.h"

namespace velmora::cli {

QStringList ageGroupOptions(const CliArgs& args)
{
    QStringList groups = args.values(QStringLiteral("age-group"));
    if (groups.isEmpty())
        groups << QString::fromUtf16(kAllAgeGroups);
    return groups;
}

StandingsSex sexOption(const CliArgs& args)
{
    const QString sex = args.value(QStringLiteral("sex"), QStringLiteral("total"));
    if (sex == QLatin1String("total"))
        return StandingsSex::Total;
    if (sex == QLatin1String("male"))
        return StandingsSex::Male;
    if (sex == QLatin1String("female"))
        return StandingsSex::Female;
    if (sex == QLatin1String("mixed"))
        return StandingsSex::Mixed;
    throw UsageError(QStringLiteral("选项 --sex 只能是 total、male、female 或 mixed：%1").arg(sex));
}

} // namespace velmora::cli
