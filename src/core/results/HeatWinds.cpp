/*
 * Reads heat winds from the HeatWind table and formats them. heatWindsWhere groups the rows by
 * event in heat order, and heatWinds picks out one event. The text functions turn a list into "第N组
 * ±x.x" parts, or into a single heat's wind, behind the "风速（米/秒）：" label.
 */
#include "core/results/HeatWinds.h"

#include "core/data/Db.h"

#include <QStringList>

#include <algorithm>

namespace velmora {

// A numeric runGroup is compared by value, so " 1" and "01" both match a stored "1"; otherwise the
// two strings must be equal as given.
bool HeatWind::isHeat(const QString& runGroup) const
{
    bool number = false;
    const int value = runGroup.trimmed().toInt(&number);
    return number ? heat.toInt() == value : heat == runGroup;
}

std::map<int, std::vector<HeatWind>> heatWindsWhere(Db& db, const QString& itemCondition, const Params& params)
{
    std::map<int, std::vector<HeatWind>> byEvent;
    const Rows rows = db.query(QStringLiteral("SELECT ItemID, RunGroup, Wind FROM HeatWind WHERE %1 "
                                              "ORDER BY ItemID, to_num(RunGroup)")
                                   .arg(itemCondition),
                               params);
    for (const Row& r : rows)
        byEvent[r.toInt(QStringLiteral("ItemID"))].push_back(
            {r.text(QStringLiteral("RunGroup")), r.value(QStringLiteral("Wind")).toDouble()});
    return byEvent;
}

std::vector<HeatWind> heatWinds(Db& db, int eventId)
{
    return heatWindsWhere(db, QStringLiteral("ItemID=?"), {eventId})[eventId];
}

QString windText(double wind)
{
    // Prints one decimal, with "+" only above zero: 2.14 gives "+2.1（超风速）" and -0.4 gives "-0.4".
    // The over-wind check uses the raw value, so 2.04 prints "+2.0（超风速）".
    QString text = (wind > 0 ? QStringLiteral("+") : QString()) + QString::number(wind, 'f', 1);
    if (wind > 2.0)
        text += QStringLiteral("（超风速）");
    return text;
}

QString windsText(const std::vector<HeatWind>& winds)
{
    QStringList heats;
    for (const HeatWind& w : winds)
        heats << QStringLiteral("第%1组 %2").arg(w.heat, windText(w.wind));
    return heats.join(u'，');
}

QString heatWindsText(Db& db, int eventId)
{
    return windsText(heatWinds(db, eventId));
}

QString windsLine(const std::vector<HeatWind>& winds, const QString& heat)
{
    QString text;
    if (heat.isEmpty()) {
        text = windsText(winds);
    } else {
        const auto found
            = std::find_if(winds.begin(), winds.end(), [&heat](const HeatWind& w) { return w.isHeat(heat); });
        // A heat that matches no wind leaves the text empty, so no line is returned.
        if (found != winds.end())
            text = windText(found->wind);
    }
    return text.isEmpty() ? QString() : QStringLiteral("风速（米/秒）：") + text;
}

QString windsLine(Db& db, int eventId, const QString& heat)
{
    return windsLine(heatWinds(db, eventId), heat);
}

} // namespace velmora
