#pragma once

#include <functional>

namespace velmora {

class Prompter;
class RecordSet;

// Whether a window may close while `set` may hold a typed, unsaved row:
// asks "数据已修改，是否保存？" (Yes / No / Cancel). Yes saves through `save`,
// with the window's own checks, and lets the window close only when the row
// was written; No drops the row; Cancel keeps the window open.
bool mayCloseWithEdits(RecordSet& set, Prompter& prompter, const std::function<void()>& save);

} // namespace velmora
