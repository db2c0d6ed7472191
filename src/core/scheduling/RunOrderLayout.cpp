/*
 * Turns a draw's places into a heat-by-lane grid of entry ids, and builds ranked test entrants to
 * feed the drawing methods.
 */
#include "core/scheduling/RunOrderLayout.h"

#include <algorithm>

namespace velmora {

PlaceGrid placeGrid(const std::vector<DrawPlace>& places, int lanes)
{
    // The grid has as many rows as the highest heat in places. An empty list gives an empty grid.
    int heats = 0;
    for (const DrawPlace& p : places)
        heats = std::max(heats, p.heat);
    PlaceGrid grid(size_t(heats), std::vector<int>(size_t(lanes), 0));
    for (const DrawPlace& p : places)
        grid[size_t(p.heat - 1)][size_t(p.lane - 1)] = p.entryId;
    return grid;
}

std::vector<DrawEntrant> rankedEntrants(int count)
{
    std::vector<DrawEntrant> entrants;
    for (int rank = 1; rank <= count; ++rank)
        entrants.push_back({rank, rank});
    return entrants;
}

} // namespace velmora
