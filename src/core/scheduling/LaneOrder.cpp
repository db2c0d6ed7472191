/*
 * Validates lane counts and derives heat counts and the seeded lane order from them. Every
 * function here except centreLane calls requireLaneCount first, so a count outside 1..kMostLanes
 * raises Error before any division or lane walk.
 */
#include "core/scheduling/LaneOrder.h"

#include "core/Error.h"
#include "core/setup/MeetEventsInput.h"

namespace velmora {

void requireLaneCount(int lanes, const QString& what)
{
    if (lanes >= 1 && lanes <= kMostLanes)
        return;
    const QString rule = lanes < 1 ? QStringLiteral("赛道数目必须大于0")
                                   : QStringLiteral("赛道数目不能超过%1").arg(kMostLanes);
    if (what.isEmpty())
        throw Error(rule + QStringLiteral("。"));
    throw Error(QStringLiteral("“%1”的赛道数目为%2，%3，请修改后再排秩序。").arg(what).arg(lanes).arg(rule));
}

int laneCountFromText(const QString& text)
{
    bool ok = false;
    const int lanes = text.trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("赛道数目必须是整数：%1").arg(text));
    requireLaneCount(lanes);
    return lanes;
}

int heatCount(int entrants, int lanes)
{
    requireLaneCount(lanes);
    // Ceiling division: 17 entrants on 8 lanes gives (17 + 7) / 8 = 3 heats.
    return (entrants + lanes - 1) / lanes;
}

int centreLane(int lanes)
{
    return lanes % 2 == 0 ? lanes / 2 : (lanes + 1) / 2;
}

std::vector<int> seededLaneOrder(int lanes)
{
    requireLaneCount(lanes);
    std::vector<int> order{centreLane(lanes)};
    for (int j = 1; j < lanes; ++j)
        order.push_back(j % 2 == 1 ? order.back() + j : order.back() - j);
    return order;
}

} // namespace velmora
