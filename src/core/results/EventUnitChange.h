#pragma once

#include <QString>

namespace velmora {

class Db;

// The apply button beside "成绩单位：": gives the meet event the record unit
// with its dictionary mask and direction (larger is better for "米" and
// "(分数)"), and carries the unit and mask to the dictionary event it came
// from, in one transaction. Marks already entered are not rewritten.
// Returns the message to show ("成绩单位更改成功!", caption "提示"); refuses an
// unknown event or unit.
QString changeEventRecordUnit(Db& db, int eventId, const QString& recordUnit);

} // namespace velmora
