/*
 * Ranks units by wrapping a figures query in an outer query: the stored GameSchool figures for
 * standingsRanking, or the figures computeStandings would write for standingsAsComputed. The outer
 * query joins School, keeps units with points and orders by the tie-break chain. rankedLines then
 * numbers the rows in that order, so both public functions share one ordering and one row layout.
 */
#include "core/results/StandingsRanking.h"

#include "core/data/Db.h"

namespace velmora {

namespace {

// The units of figures f (SchoolID, RunTotal, Breaks, NO1 … NO8) with
// points, best first, with their School row.
std::vector<StandingLine> rankedLines(Db& db, const QString& figures, const Params& params)
{
    // The inner join drops figure rows whose SchoolID has no School row, and the WHERE drops units
    // at zero or negative points.
    const Rows rows = db.query(
        QStringLiteral("SELECT f.*, s.Name, s.Master, s.Contact FROM (%1) f JOIN School s ON f.SchoolID=s.SchoolID "
                       "WHERE f.RunTotal>0 "
                       "ORDER BY f.RunTotal DESC, f.Breaks DESC, f.NO1 DESC, f.NO2 DESC, f.NO3 DESC, "
                       "f.NO4 DESC, f.NO5 DESC, f.NO6 DESC, f.NO7 DESC, f.NO8 DESC, f.SchoolID")
            .arg(figures),
        params);
    std::vector<StandingLine> lines;
    for (const Row& row : rows) {
        StandingLine line;
        // Rank is the row's position, so units equal on every key still get distinct consecutive
        // ranks; for example, two fully tied units become 3 and 4, ordered by SchoolID.
        line.rank = int(lines.size()) + 1;
        line.schoolId = row.toInt(QStringLiteral("SchoolID"));
        line.name = row.text(QStringLiteral("Name"));
        line.master = row.text(QStringLiteral("Master"));
        line.contact = row.text(QStringLiteral("Contact"));
        line.runTotal = row.toDouble(QStringLiteral("RunTotal"));
        line.breaks = row.toInt(QStringLiteral("Breaks"));
        // Columns NO1 … NO8 map to places[0] … places[7].
        for (int k = 0; k < 8; ++k)
            line.places[k] = row.toInt(QStringLiteral("NO%1").arg(k + 1));
        lines.push_back(line);
    }
    return lines;
}

} // namespace

std::vector<StandingLine> standingsRanking(Db& db, int meetId)
{
    return rankedLines(db,
                       QStringLiteral("SELECT SchoolID, RunTotal, Breaks, NO1, NO2, NO3, NO4, NO5, NO6, NO7, NO8 "
                                      "FROM GameSchool WHERE GameID=?"),
                       {meetId});
}

std::vector<StandingLine> standingsAsComputed(Db& db, int meetId, const QStringList& ageGroups, StandingsSex sex)
{
    Params params;
    // params is filled here and passed unchanged to rankedLines, whose outer query adds no "?" of
    // its own, so the bound values still line up with their marks.
    const QString figures = standingsFiguresSql(meetId, ageGroups, sex, params);
    // Summed points keep the three decimals RunTotal stores.
    return rankedLines(db,
                       QStringLiteral("SELECT StandingKey AS SchoolID, ROUND(CAST(Total AS NUMERIC), 3) AS RunTotal, "
                                      "Breaks, NO1, NO2, NO3, NO4, NO5, NO6, NO7, NO8 FROM (%1) c")
                           .arg(figures),
                       params);
}

} // namespace velmora
