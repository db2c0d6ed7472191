/*
 * Builds the printed next-round list. eventHeats lists an event's heats, heatEntrants loads one
 * heat as printable rows, and nextRoundListReport lays those rows out as a report. The report has
 * a title band and two bands per entrant on an eight-column page. Positions are in page units
 * across an A4 width of 210 with margins of 5.
 */
#include "core/scheduling/NextRoundList.h"

#include "core/data/Db.h"
#include "core/marks/MarkCompare.h"
#include "core/marks/MarkDisplay.h"
#include "core/setup/MeetEvent.h"

namespace velmora {

using namespace report;

namespace {

constexpr int kAcross = 8;
constexpr double kCellWidth = 25; // (210 - 2 × 5) / 8
// Keeps each underline 1 short of both cell edges so rules in neighbouring columns do not touch.
constexpr double kRuleInset = 1;

Band titleBand(const NextRoundHeading& heading)
{
    // 32 tall: the meet name, then the list title, then the heat on the left half and the print
    // time on the right half of the 200 width.
    return {32,
            {TextItem{{0, 1, 200, 8}, heading.meetName, Font{QStringLiteral("宋体"), 14, true}, Qt::AlignCenter},
             TextItem{{0, 9, 200, 12}, heading.eventTitle + QStringLiteral("名单"),
                      Font{QStringLiteral("宋体"), 20, false}, Qt::AlignCenter},
             TextItem{{0, 23, 100, 7}, QStringLiteral("第 %1 组").arg(heading.heat),
                      Font{QStringLiteral("宋体"), 12, true}, Qt::AlignLeft | Qt::AlignVCenter},
             TextItem{{100, 23, 100, 7},
                      QStringLiteral("打印时间：") + heading.printed.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                      Font{QStringLiteral("宋体"), 10, false}, Qt::AlignRight | Qt::AlignVCenter}}};
}

LineItem rule(double y)
{
    return {{kRuleInset, y}, {kCellWidth - kRuleInset, y}};
}

Band entrantBand(const ListedEntrant& e)
{
    // 24 tall: the lane on top, a rule at 9, and a 13-high name box that holds the name and its
    // bracketed unit on two lines.
    return {24,
            {TextItem{{0, 1, kCellWidth, 7}, e.lane, Font{QStringLiteral("宋体"), 12, false}, Qt::AlignCenter},
             rule(9),
             TextItem{{0.5, 10, kCellWidth - 1, 13}, e.name, Font{QStringLiteral("宋体"), 11, true},
                      Qt::AlignCenter}}};
}

Band markBand(const ListedEntrant& e)
{
    return {10,
            {TextItem{{0.5, 0, kCellWidth - 1, 8}, e.mark, Font{QStringLiteral("宋体"), 10, false},
                      Qt::AlignCenter},
             rule(9)}};
}

} // namespace

QStringList eventHeats(Db& db, int eventId)
{
    QStringList heats;
    // GROUP BY gives each distinct heat once; the text breaks ties between heats with the same
    // numeric value.
    for (const Row& r : db.query(QStringLiteral("SELECT RunGroup FROM GameUnit WHERE ItemID=? GROUP BY RunGroup "
                                                "ORDER BY to_num(RunGroup), RunGroup"),
                                 {eventId}))
        heats << r.text(QStringLiteral("RunGroup"));
    return heats;
}

std::vector<ListedEntrant> heatEntrants(Db& db, int eventId, const QString& heat)
{
    const QString noSeed = loadMeetEvent(db, eventId).startingMark();
    // The inner join leaves out entries whose SchoolID has no School row.
    const Rows rows = db.query(
        QStringLiteral("SELECT u.UnitName, u.RunWay, u.CallRecord, s.ShortName FROM GameUnit u "
                       "INNER JOIN School s ON u.SchoolID=s.SchoolID WHERE u.ItemID=? AND u.RunGroup=? "
                       "ORDER BY to_num(u.RunWay), u.GameUnitID"),
        {eventId, heat});
    std::vector<ListedEntrant> entrants;
    for (const Row& r : rows) {
        const QString seed = r.text(QStringLiteral("CallRecord"));
        const bool seeded = !isEmptyMark(seed) && !isSameMark(seed, noSeed);
        entrants.push_back({QStringLiteral("第 %1 道").arg(r.text(QStringLiteral("RunWay"))),
                            r.text(QStringLiteral("UnitName")) + QStringLiteral("\n[")
                                + r.text(QStringLiteral("ShortName")) + QLatin1Char(']'),
                            seeded ? postedMark(seed) : QString()});
    }
    return entrants;
}

Report nextRoundListReport(const NextRoundHeading& heading, const std::vector<ListedEntrant>& entrants)
{
    Report report;
    report.page.margins = QMarginsF(5, 5, 5, 5);
    report.page.columns = kAcross;
    report.title = titleBand(heading);
    for (const ListedEntrant& e : entrants) {
        // Each entrant adds a Detail band and then a Child band, so every mark prints directly
        // under its entrant's name.
        report.body.push_back({BodyKind::Detail, entrantBand(e)});
        report.body.push_back({BodyKind::Child, markBand(e)});
    }
    return report;
}

} // namespace velmora
