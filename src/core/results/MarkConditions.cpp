#include "core/results/MarkConditions.h"

#include "core/marks/MarkCompare.h"

#include <QStringList>

namespace velmora {

QString markHasDigitSql(const QString& column)
{
    QStringList any;
    for (char digit = '0'; digit <= '9'; ++digit)
        any << QStringLiteral("%1 LIKE '%%2%'").arg(column).arg(QLatin1Char(digit));
    return QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

SqlCondition beatsRecordSql(const QString& column, const QString& standingRecord,
                            Direction direction)
{
    const QString hasDigit = markHasDigitSql(column);
    if (isEmptyMark(standingRecord)) {
        if (direction == Direction::LargerIsBetter)
            return {hasDigit, {}};
        return {QStringLiteral("1=0"), {}};
    }
    // The record goes through the same order key as the column: blanks read as "0".
    const QString better = direction == Direction::LargerIsBetter ? QStringLiteral(">")
                                                                  : QStringLiteral("<");
    return {QStringLiteral("(%1 AND %2 %3 replace(?,' ','0'))")
                .arg(hasDigit, markOrderSql(column), better),
            {standingRecord}};
}

} // namespace velmora
