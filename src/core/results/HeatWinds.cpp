#include "core/results/HeatWinds.h"

#include "core/data/Db.h"

#include <QStringList>

namespace velmora {

QString heatWindsText(Db& db, int eventId)
{
    QStringList heats;
    for (const Row& r : db.query(QStringLiteral("SELECT RunGroup, Wind FROM HeatWind WHERE ItemID=? "
                                                "ORDER BY to_num(RunGroup)"),
                                 {eventId})) {
        const double wind = r.value(QStringLiteral("Wind")).toDouble();
        QString text = QStringLiteral("第%1组 %2%3")
                           .arg(r.text(QStringLiteral("RunGroup")), wind > 0 ? QStringLiteral("+") : QString(),
                                QString::number(wind, 'f', 1));
        if (wind > 2.0)
            text += QStringLiteral("（超风速）");
        heats << text;
    }
    return heats.join(u'，');
}

} // namespace velmora
