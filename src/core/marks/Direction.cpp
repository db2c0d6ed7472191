/*
 * Maps the stored OrderType bit to and from Direction, and gives the ORDER BY suffix that puts the
 * best mark first.
 */
#include "core/marks/Direction.h"

namespace velmora {

Direction directionFromOrderType(bool orderType)
{
    return orderType ? Direction::LargerIsBetter : Direction::SmallerIsBetter;
}

bool orderTypeOf(Direction direction)
{
    return direction == Direction::LargerIsBetter;
}

QString rankingSuffix(Direction direction)
{
    return direction == Direction::LargerIsBetter ? QStringLiteral(" Desc")
                                                  : QStringLiteral(" ASC");
}

} // namespace velmora
