/*
 * Compares marks as text after turning each blank into 0, both in C++ and with the same replace in
 * SQL. The tests for better, same, empty and record-beating marks are all built on that one order.
 */
#include "core/marks/MarkCompare.h"

#include "core/marks/MarkDigits.h"

#include <algorithm>

namespace velmora {

namespace {

QString orderKey(QString mark)
{
    return mark.replace(QLatin1Char(' '), QLatin1Char('0'));
}

} // namespace

int compareMarks(const QString& a, const QString& b)
{
    return QString::compare(orderKey(a), orderKey(b), Qt::CaseSensitive);
}

QString markOrderSql(const QString& column)
{
    return QStringLiteral("replace(%1,' ','0')").arg(column);
}

bool isBetter(const QString& mark, const QString& other, Direction direction)
{
    const int order = compareMarks(mark, other);
    return direction == Direction::LargerIsBetter ? order > 0 : order < 0;
}

bool isSameMark(const QString& a, const QString& b)
{
    return compareMarks(a, b) == 0;
}

bool isEmptyMark(const QString& mark)
{
    return std::none_of(mark.begin(), mark.end(), isMarkDigit);
}

bool beatsRecord(const QString& mark, const QString& standingRecord, Direction direction)
{
    if (isEmptyMark(mark))
        return false;
    // With an empty record, a non-empty mark beats it only when larger is better.
    if (isEmptyMark(standingRecord))
        return direction == Direction::LargerIsBetter;
    return isBetter(mark, standingRecord, direction);
}

} // namespace velmora
