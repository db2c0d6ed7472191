#include "core/results/Standings.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/results/StandingsEvents.h"

#include <QStringList>

#include <utility>

namespace velmora {

namespace {

// The figures of a unit's GameSchool row, each with the column of the
// standings row s it is set from.
QList<std::pair<QString, QString>> standingsFigures()
{
    QList<std::pair<QString, QString>> figures{{QStringLiteral("RunTotal"), QStringLiteral("Total")},
                                               {QStringLiteral("Breaks"), QStringLiteral("Breaks")}};
    for (int k = 1; k <= 8; ++k)
        figures.append({QStringLiteral("NO%1").arg(k), QStringLiteral("NO%1").arg(k)});
    return figures;
}

// "RunTotal=s.Total, …", and the condition that any of them changes.
std::pair<QString, QString> figureWrites()
{
    QStringList assignments;
    QStringList changes;
    for (const auto& [column, figure] : standingsFigures()) {
        assignments << QStringLiteral("%1=s.%2").arg(column, figure);
        changes << QStringLiteral("GameSchool.%1 IS DISTINCT FROM s.%2").arg(column, figure);
    }
    return {assignments.join(QStringLiteral(", ")), changes.join(QStringLiteral(" OR "))};
}

// The unit's counts of places 1 to 8 from its groups t.
QString placeCounts()
{
    QString sql;
    for (int k = 1; k <= 8; ++k)
        sql += QStringLiteral(", COALESCE(SUM(CASE WHEN t.Place='%1' THEN t.Entries ELSE 0 END),0) AS NO%1")
                   .arg(k);
    return sql;
}

} // namespace

QString standingsSexWord(StandingsSex sex)
{
    switch (sex) {
    case StandingsSex::Male:
        return QStringLiteral("男子");
    case StandingsSex::Female:
        return QStringLiteral("女子");
    case StandingsSex::Mixed:
        return QStringLiteral("混合");
    case StandingsSex::Total:
        break;
    }
    return {};
}

QString standingsChoice(const QStringList& ageGroups, StandingsSex sex)
{
    const QString groups
        = ageGroups.contains(QString::fromUtf16(kAllAgeGroups)) ? QString() : ageGroups.join(QLatin1Char(','));
    return groups + standingsSexWord(sex);
}

QStringList standingsAgeGroups(Db& db, int meetId)
{
    QStringList groups{QString::fromUtf16(kAllAgeGroups)};
    for (const Row& row : db.query(QStringLiteral("SELECT DISTINCT AgeGroup FROM GameItems "
                                                  "WHERE GameID=? ORDER BY AgeGroup"),
                                   {meetId}))
        groups << row.text(QStringLiteral("AgeGroup"));
    return groups;
}

QString standingsFiguresSql(int meetId, const QStringList& ageGroups, StandingsSex sex, Params& params)
{
    if (ageGroups.isEmpty())
        throw Error(QStringLiteral("您必须选择至少一个组别进行统计"));
    params << meetId;
    const QString filter = standingsEventFilter(meetId, ageGroups, sex, params);
    // One pass over the entries, grouped by unit and by a place that counts
    // (1 to 8 in a scoring event, else ''), then one row per unit of the meet:
    // a unit without entries gets zeros. Cheaper than eight sums over every entry.
    return QStringLiteral("SELECT g.SchoolID AS StandingKey, COALESCE(SUM(t.Total),0) AS Total, "
                          "COALESCE(SUM(t.Breaks),0) AS Breaks")
        + placeCounts()
        + QStringLiteral(" FROM (SELECT DISTINCT SchoolID FROM GameSchool WHERE GameID=?) g "
                         "LEFT JOIN (SELECT u.SchoolID, CASE WHEN i.IsPayItem=1 AND length(u.StortNO)=1 "
                         "AND u.StortNO BETWEEN '1' AND '8' THEN u.StortNO ELSE '' END AS Place, "
                         "SUM(u.GetPay) AS Total, SUM(CASE WHEN u.NewRecord=1 THEN 1 ELSE 0 END) AS Breaks, "
                         "COUNT(*) AS Entries "
                         "FROM GameUnit u JOIN GameItems i ON u.ItemID=i.GameItemsID WHERE ")
        + filter + QStringLiteral(" GROUP BY u.SchoolID, Place) t ON t.SchoolID=g.SchoolID GROUP BY g.SchoolID");
}

void computeStandings(Db& db, int meetId, const QStringList& ageGroups, StandingsSex sex)
{
    Params params;
    const QString figures = standingsFiguresSql(meetId, ageGroups, sex, params);
    // A unit whose figures stand as they are is not written again, so
    // computing again after a few results changed writes only their units.
    const auto [assignments, changes] = figureWrites();
    db.exec(QStringLiteral("UPDATE GameSchool SET ") + assignments + QStringLiteral(" FROM (") + figures
                + QStringLiteral(") s WHERE GameSchool.GameID=? AND GameSchool.SchoolID=s.StandingKey AND (")
                + changes + QLatin1Char(')'),
            params + Params{meetId});
}

} // namespace velmora
