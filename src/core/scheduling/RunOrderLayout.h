#pragma once

#include "core/scheduling/RunOrder.h"

#include <vector>

namespace velmora {

// A draw as heats (from heat 1) by lanes (from lane 1), each slot holding the
// entry id seated there, 0 where the lane is empty.
using PlaceGrid = std::vector<std::vector<int>>;

PlaceGrid placeGrid(const std::vector<DrawPlace>& places, int lanes);

// count entrants whose entry ids are their ranks 1..count, each of its own
// unit: drawn by a seeded method, the grid then shows ranks.
std::vector<DrawEntrant> rankedEntrants(int count);

} // namespace velmora
