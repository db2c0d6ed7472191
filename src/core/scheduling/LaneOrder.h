#pragma once

#include <QString>

#include <vector>

namespace velmora {

// Throws velmora::Error unless lanes is 1 to kMostLanes: no draw may divide
// by a lane count below that or make heats from it, nor seat a heat wider
// than a track. what names the event in the
// message; empty gives the plain message.
void requireLaneCount(int lanes, const QString& what = {});

// A lane count typed by the operator: a whole number from 1, or
// velmora::Error.
int laneCountFromText(const QString& text);

// Heats needed to seat entrants at lanes a heat: entrants / lanes rounded up.
int heatCount(int entrants, int lanes);

// The centre lane: lanes / 2 for an even count, (lanes + 1) / 2 for an odd one.
int centreLane(int lanes);

// The order the seeded draw visits the lanes of a heat: the centre lane, then
// alternately one further right and one further left (6 lanes: 3, 4, 2, 5,
// 1, 6; 5 lanes: 3, 4, 2, 5, 1).
std::vector<int> seededLaneOrder(int lanes);

} // namespace velmora
