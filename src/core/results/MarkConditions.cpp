/*
 * Builds an SQL condition that is true when the column holds any digit 0–9, as ten LIKE tests
 * joined by OR inside parentheses.
 */
#include "core/results/MarkConditions.h"


#include <QStringList>

namespace velmora {

QString markHasDigitSql(const QString& column)
{
    QStringList any;
    for (char digit = '0'; digit <= '9'; ++digit)
        any << QStringLiteral("%1 LIKE '%%2%'").arg(column).arg(QLatin1Char(digit));
    return QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace velmora
