#include "core/scheduling/NextRoundList.h"

#include "core/data/Db.h"
#include "core/marks/MarkDisplay.h"

namespace velmora {

using namespace report;

namespace {

constexpr int kAcross = 8;
constexpr double kCellWidth = 25; // (210 - 2 × 5) / 8
constexpr double kRuleInset = 1;

Band titleBand(const QString& eventTitle, const QDateTime& printed)
{
    return {24,
            {TextItem{{0, 2, 200, 12}, eventTitle + QStringLiteral("名单"), Font{QStringLiteral("宋体"), 20, false},
                      Qt::AlignCenter},
             TextItem{{0, 15, 200, 6},
                      QStringLiteral("打印时间：") + printed.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                      Font{QStringLiteral("宋体"), 10, false}, Qt::AlignRight | Qt::AlignVCenter}}};
}

LineItem rule(double y)
{
    return {{kRuleInset, y}, {kCellWidth - kRuleInset, y}};
}

Band entrantBand(const ListedEntrant& e)
{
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
    for (const Row& r : db.query(QStringLiteral("SELECT RunGroup FROM GameUnit WHERE ItemID=? GROUP BY RunGroup "
                                                "ORDER BY to_num(RunGroup), RunGroup"),
                                 {eventId}))
        heats << r.text(QStringLiteral("RunGroup"));
    return heats;
}

std::vector<ListedEntrant> heatEntrants(Db& db, int eventId, const QString& heat)
{
    const Rows rows = db.query(
        QStringLiteral("SELECT u.UnitName, u.RunWay, u.CallRecord, s.ShortName FROM GameUnit u "
                       "INNER JOIN School s ON u.SchoolID=s.SchoolID WHERE u.ItemID=? AND u.RunGroup=? "
                       "ORDER BY to_num(u.RunWay), u.GameUnitID"),
        {eventId, heat});
    std::vector<ListedEntrant> entrants;
    for (const Row& r : rows)
        entrants.push_back({QStringLiteral("第 %1 道").arg(r.text(QStringLiteral("RunWay"))),
                            r.text(QStringLiteral("UnitName")) + QStringLiteral("\n[")
                                + r.text(QStringLiteral("ShortName")) + QLatin1Char(']'),
                            postedMark(r.text(QStringLiteral("CallRecord")))});
    return entrants;
}

Report nextRoundListReport(const QString& eventTitle, const std::vector<ListedEntrant>& entrants,
                           const QDateTime& printed)
{
    Report report;
    report.page.margins = QMarginsF(5, 5, 5, 5);
    report.page.columns = kAcross;
    report.title = titleBand(eventTitle, printed);
    for (const ListedEntrant& e : entrants) {
        report.body.push_back({BodyKind::Detail, entrantBand(e)});
        report.body.push_back({BodyKind::Child, markBand(e)});
    }
    return report;
}

} // namespace velmora
