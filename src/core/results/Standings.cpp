#include "core/results/Standings.h"

#include "core/Error.h"
#include "core/data/BindMarks.h"
#include "core/data/Db.h"

namespace velmora {

namespace {

// The events counted: the meet's, narrowed by age group and sex. Appends the
// bound values to params.
QString eventFilter(int meetId, const QStringList& ageGroups, StandingsSex sex, Params& params)
{
    QString sql = QStringLiteral("i.GameID=?");
    params << meetId;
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

QString placeCounts()
{
    QString sql;
    for (int k = 1; k <= 8; ++k)
        sql += QStringLiteral(", SUM(CASE WHEN i.IsPayItem=1 AND u.StortNO='%1' THEN 1 ELSE 0 END) AS NO%1")
                   .arg(k);
    return sql;
}

// ", NO1=…, NO8=…": zeros, or the counts of the totals row t.
QString placeAssignments(bool fromTotals)
{
    QString sql;
    for (int k = 1; k <= 8; ++k)
        sql += fromTotals ? QStringLiteral(", NO%1=t.NO%1").arg(k) : QStringLiteral(", NO%1=0").arg(k);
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

QStringList standingsAgeGroups(Db& db, int meetId)
{
    QStringList groups{QString::fromUtf16(kAllAgeGroups)};
    for (const Row& row : db.query(QStringLiteral("SELECT DISTINCT AgeGroup FROM GameItems "
                                                  "WHERE GameID=? ORDER BY AgeGroup"),
                                   {meetId}))
        groups << row.text(QStringLiteral("AgeGroup"));
    return groups;
}

void computeStandings(Db& db, int meetId, const QStringList& ageGroups, StandingsSex sex)
{
    if (ageGroups.isEmpty())
        throw Error(QStringLiteral("您必须选择至少一个组别进行统计"));
    Params params;
    const QString filter = eventFilter(meetId, ageGroups, sex, params);

    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE GameSchool SET RunTotal=0, Breaks=0") + placeAssignments(false)
                + QStringLiteral(" WHERE GameID=?"),
            {meetId});
    db.exec(QStringLiteral("UPDATE GameSchool SET RunTotal=t.Total, Breaks=t.Breaks")
                + placeAssignments(true)
                + QStringLiteral(" FROM (SELECT u.SchoolID, COALESCE(SUM(u.GetPay),0) AS Total, "
                                 "SUM(CASE WHEN u.NewRecord=1 THEN 1 ELSE 0 END) AS Breaks")
                + placeCounts()
                + QStringLiteral(" FROM GameUnit u JOIN GameItems i ON u.ItemID=i.GameItemsID WHERE ")
                + filter
                + QStringLiteral(" GROUP BY u.SchoolID) t "
                                 "WHERE GameSchool.GameID=? AND GameSchool.SchoolID=t.SchoolID"),
            params + Params{meetId});
    tx.commit();
}

} // namespace velmora
