#pragma once

#include <optional>

namespace velmora {

class Db;
class Sheet;

// The schedule workbook of the meet (" 导出日程表 "): one block per session
// in the order of the sessions list, its events by category and planned
// start with their heat and entrant counts. None when the meet has no
// session.
std::optional<Sheet> scheduleWorkbook(Db& db, int meetId);

} // namespace velmora
