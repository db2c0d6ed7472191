#pragma once

#include <QString>

namespace velmora {

struct MeetEvent;

// Refuses an event that is not a combined event: "当前项目不是全能项目，不能" action "！".
void requireCombinedEvent(const MeetEvent& event, const QString& action);

} // namespace velmora
