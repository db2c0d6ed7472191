#pragma once

#include "core/results/ScoringEvents.h"

#include <functional>

namespace velmora {

class Db;
class Sheet;

// The points-by-event workbook ("各项目参赛单位获得分数"): the meet's scoring
// events in the given order against its units, each cell the unit's points
// in the event, empty where they are 0. progress follows the units.
// Refuses a meet without units with "还没有参赛单位！".
Sheet pointsByEventWorkbook(Db& db, int meetId, const EventOrder& order,
                            const std::function<void(int done, int total)>& progress = {});

} // namespace velmora
