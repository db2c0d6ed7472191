#include "core/results/StandingsRanking.h"

#include "core/data/Db.h"

namespace velmora {

std::vector<StandingLine> standingsRanking(Db& db, int meetId)
{
    const Rows rows = db.query(
        QStringLiteral("SELECT g.SchoolID, s.Name, s.Master, s.Contact, g.RunTotal, g.Breaks, "
                       "g.NO1, g.NO2, g.NO3, g.NO4, g.NO5, g.NO6, g.NO7, g.NO8 "
                       "FROM GameSchool g JOIN School s ON g.SchoolID=s.SchoolID "
                       "WHERE g.GameID=? AND g.RunTotal>0 "
                       "ORDER BY g.RunTotal DESC, g.Breaks DESC, g.NO1 DESC, g.NO2 DESC, g.NO3 DESC, "
                       "g.NO4 DESC, g.NO5 DESC, g.NO6 DESC, g.NO7 DESC, g.NO8 DESC, g.SchoolID"),
        {meetId});
    std::vector<StandingLine> lines;
    for (const Row& row : rows) {
        StandingLine line;
        line.rank = int(lines.size()) + 1;
        line.schoolId = row.toInt(QStringLiteral("SchoolID"));
        line.name = row.text(QStringLiteral("Name"));
        line.master = row.text(QStringLiteral("Master"));
        line.contact = row.text(QStringLiteral("Contact"));
        line.runTotal = row.toDouble(QStringLiteral("RunTotal"));
        line.breaks = row.toInt(QStringLiteral("Breaks"));
        for (int k = 0; k < 8; ++k)
            line.places[k] = row.toInt(QStringLiteral("NO%1").arg(k + 1));
        lines.push_back(line);
    }
    return lines;
}

} // namespace velmora
