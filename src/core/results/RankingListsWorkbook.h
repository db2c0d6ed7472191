#pragma once

#include "core/results/ScoringEvents.h"

#include <functional>

namespace velmora {

class Db;
class Sheet;

inline constexpr int kDefaultRankingPlaces = 8;
inline constexpr int kMaxRankingPlaces = 26;

// The ranking lists of the meet ("各项目参赛体名次列表"): for every scoring
// event in the given order that has an entrant placed 1 to `places`, a block
// of three rows (names, units, marks) under the place columns, and an empty
// row. Entrants that did not start or fouled are left out; entrants tied on
// a place share its cells, joined by ",". progress follows the events.
// Refuses a meet without scoring events with "该比赛暂时没有设置比赛项目 ...",
// and a number of places outside 1 to 26.
Sheet rankingListsWorkbook(Db& db, int meetId, int places, const EventOrder& order,
                           const std::function<void(int done, int total)>& progress = {});

} // namespace velmora
