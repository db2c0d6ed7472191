#pragma once

#include <QString>

namespace velmora {

// Whether the wind is measured in the event: races up to 200 metres with
// or without hurdles, and the long and triple jumps ("立定跳远" is not).
bool isWindEvent(const QString& kind, const QString& playItem);

} // namespace velmora
