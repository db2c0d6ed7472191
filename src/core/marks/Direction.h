#pragma once

#include <QString>

namespace velmora {

// Which way marks of an event improve. Stored as the bit OrderType:
// true when the larger mark is better.
enum class Direction { SmallerIsBetter, LargerIsBetter };

Direction directionFromOrderType(bool orderType);
bool orderTypeOf(Direction direction);

// Appended to "ORDER BY <mark column>" so the best mark comes first:
// " Desc" or " ASC".
QString rankingSuffix(Direction direction);

} // namespace velmora
