#pragma once

#include <QIcon>

namespace velmora {

// The 46 user pictures of the users list, drawn once.
constexpr int kUserIconCount = 46;
QIcon userIcon(int index);
// One of the set, chosen at random.
QIcon randomUserIcon();

} // namespace velmora
