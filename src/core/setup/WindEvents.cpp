/*
 * Decides whether wind is measured for an event from its kind and its trimmed name.
 */
#include "core/setup/WindEvents.h"

#include <QRegularExpression>

namespace velmora {

bool isWindEvent(const QString& kind, const QString& playItem)
{
    const QString name = playItem.trimmed();
    if (kind == QStringLiteral("田赛"))
        return name.endsWith(QStringLiteral("跳远")) && !name.startsWith(QStringLiteral("立定"));
    if (kind != QStringLiteral("径赛"))
        return false;
    static const QRegularExpression sprint(QStringLiteral("^(\\d+)米栏?$"));
    const QRegularExpressionMatch m = sprint.match(name);
    // The whole name must match, so "110米栏" gives 110 and passes, while "4×100米" does not match.
    return m.hasMatch() && m.captured(1).toInt() <= 200;
}

} // namespace velmora
