/*
 * Counts each unit's first, second and third places over the chosen scoring events with one
 * grouped query, then gives ranks that units with equal counts share. medalListing turns these
 * lines into a one-section listing under the meet head.
 */
#include "core/results/MedalTable.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/documents/ListingHead.h"
#include "core/reference/Meet.h"
#include "core/results/StandingsEvents.h"

#include <tuple>

namespace velmora {

std::vector<MedalLine> medalTable(Db& db, int meetId, const QStringList& ageGroups, StandingsSex sex)
{
    if (ageGroups.isEmpty())
        throw Error(QStringLiteral("您必须选择至少一个组别进行统计"));
    requireMeet(db, meetId);
    Params params;
    // standingsEventFilter fills params as it builds the condition, so it must run before the
    // query that uses both.
    const QString filter = standingsEventFilter(meetId, ageGroups, sex, params);
    // Only places stored exactly as '1', '2' or '3' count, and only in events with IsPayItem=1.
    // The join to School keeps only units that have a School row. Units with equal counts are
    // ordered by SchoolID.
    const Rows rows = db.query(
        QStringLiteral("SELECT m.SchoolID, s.Name, m.Gold, m.Silver, m.Bronze FROM ("
                       "SELECT u.SchoolID, SUM(CASE WHEN u.StortNO='1' THEN 1 ELSE 0 END) AS Gold, "
                       "SUM(CASE WHEN u.StortNO='2' THEN 1 ELSE 0 END) AS Silver, "
                       "SUM(CASE WHEN u.StortNO='3' THEN 1 ELSE 0 END) AS Bronze "
                       "FROM GameUnit u JOIN GameItems i ON u.ItemID=i.GameItemsID "
                       "WHERE i.IsPayItem=1 AND u.StortNO IN ('1','2','3') AND ")
            + filter
            + QStringLiteral(" GROUP BY u.SchoolID) m JOIN School s ON s.SchoolID=m.SchoolID "
                             "ORDER BY m.Gold DESC, m.Silver DESC, m.Bronze DESC, m.SchoolID"),
        params);
    std::vector<MedalLine> lines;
    for (const Row& row : rows) {
        MedalLine line;
        line.schoolId = row.toInt(QStringLiteral("SchoolID"));
        line.name = row.text(QStringLiteral("Name"));
        line.gold = row.toInt(QStringLiteral("Gold"));
        line.silver = row.toInt(QStringLiteral("Silver"));
        line.bronze = row.toInt(QStringLiteral("Bronze"));
        const auto counts = [](const MedalLine& l) { return std::tie(l.gold, l.silver, l.bronze); };
        // Rows arrive sorted by gold, silver and bronze, so equal counts are adjacent. A line
        // equal to the one before takes its rank, and any other line takes its position: counts
        // (3,1,0), (3,1,0), (2,0,0) give ranks 1, 1, 3.
        line.rank = !lines.empty() && counts(lines.back()) == counts(line) ? lines.back().rank
                                                                           : int(lines.size()) + 1;
        lines.push_back(line);
    }
    return lines;
}

Listing medalListing(Db& db, int meetId, const QStringList& ageGroups, StandingsSex sex)
{
    Listing listing;
    listing.name = standingsChoice(ageGroups, sex) + QStringLiteral("奖牌榜");
    setMeetHead(listing, loadMeet(db, meetId));
    listing.columns = {{QStringLiteral("名次"), 20}, {QStringLiteral("单位"), 66}, {QStringLiteral("金牌"), 25},
                       {QStringLiteral("银牌"), 25}, {QStringLiteral("铜牌"), 25}, {QStringLiteral("合计"), 25}};
    ListingSection section;
    for (const MedalLine& line : medalTable(db, meetId, ageGroups, sex))
        section.rows.push_back({QString::number(line.rank), line.name, QString::number(line.gold),
                                QString::number(line.silver), QString::number(line.bronze),
                                QString::number(line.total())});
    // The block has no title and no notes, only the one section.
    listing.blocks.push_back({{}, {}, {section}});
    return listing;
}

} // namespace velmora
