/*
 * Builds the results window's rows for one event with a single query joining entries, units and
 * players. The entrant-number expression and the ordering are spliced in as SQL text from
 * entrantNumberSql and entryOrderSql. The four stored flags are turned into their grid captions
 * row by row.
 */
#include "core/results/ResultList.h"

#include "core/data/Db.h"
#include "core/results/ResultStatus.h"
#include "core/setup/EntrantNumber.h"
#include "core/setup/EntriesList.h"
#include "core/setup/MeetEvent.h"

namespace velmora {

std::vector<ResultLine> resultLines(Db& db, int eventId)
{
    const MeetEvent event = loadMeetEvent(db, eventId);
    // The School join is inner, so an entry whose SchoolID has no School row is not listed. The
    // Player join is left, so an entry without a matching player still appears.
    const Rows rows = db.query(
        QStringLiteral("SELECT u.GameUnitID, u.RunGroup, u.RunWay, %1 AS Number, u.UnitName, s.ShortName, "
                       "u.Record, u.Abandon, u.Fault, u.MidOut, u.IsTest, u.StortNO, u.GetPay "
                       "FROM GameUnit u JOIN School s ON u.SchoolID=s.SchoolID "
                       "LEFT JOIN Player p ON u.PlayerID=p.PlayerID WHERE u.ItemID=? ORDER BY %2")
            .arg(entrantNumberSql(event.isTeam), entryOrderSql(EntryOrder::ByPlace)),
        {eventId});
    std::vector<ResultLine> lines;
    for (const Row& r : rows) {
        // Values are given in ResultLine's member order for aggregate initialisation. Reordering
        // or inserting struct members would shift them into the wrong fields.
        ResultLine line{r.toInt(QStringLiteral("GameUnitID")), r.text(QStringLiteral("RunGroup")),
                        r.text(QStringLiteral("RunWay")),     r.text(QStringLiteral("Number")),
                        r.text(QStringLiteral("UnitName")),   r.text(QStringLiteral("ShortName")),
                        r.text(QStringLiteral("Record")),
                        flagCaptions(r.toBool(QStringLiteral("Abandon")), r.toBool(QStringLiteral("Fault")),
                                     r.toBool(QStringLiteral("MidOut")), r.toBool(QStringLiteral("IsTest"))),
                        r.text(QStringLiteral("StortNO")),    r.toDouble(QStringLiteral("GetPay"))};
        lines.push_back(line);
    }
    return lines;
}

} // namespace velmora
