#pragma once

#include <functional>

namespace velmora {

class Db;
class Sheet;

// The session results workbook ("场次成绩报表"): the points-by-event table of
// the session's scoring events, by display order, titled with the meet, the
// session and "参赛单位得分明细表". progress follows the units. Refuses a
// session without events with "该场次还没有任何项目，请进行场次设置", a meet
// without units with "还没有参赛单位！".
Sheet sessionResultsWorkbook(Db& db, int sessionId,
                             const std::function<void(int done, int total)>& progress = {});

} // namespace velmora
