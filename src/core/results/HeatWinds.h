#pragma once

#include <QString>

namespace velmora {

class Db;

// The winds the event's heats ran with, from their photo-finish files, as
// the results window shows them: "第1组 +2.1，第2组 -0.4" (a tailwind above
// +2.0 marked "超风速"); empty when no heat has one.
QString heatWindsText(Db& db, int eventId);

} // namespace velmora
