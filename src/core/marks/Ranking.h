#pragma once

#include "core/marks/Direction.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmora {

// Places of the marks of one ranked event, index for index with the input
// (entrants who did not start or fouled are left out by the caller). The
// best mark is 1; a mark equal to the one before it shares its place and the
// next number is skipped (1, 1, 3). An empty mark gets no place and uses up
// no number.
std::vector<std::optional<int>> rankPlaces(const QStringList& marks, Direction direction);

// A place as stored in StortNO: its number, or empty text for none.
QString placeText(std::optional<int> place);

} // namespace velmora
