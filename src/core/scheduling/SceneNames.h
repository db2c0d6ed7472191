#pragma once

#include <QStringList>

namespace velmora {

// The session names "第一场" to "第二十场", in order.
const QStringList& sceneNames();

// Position of name among the session names ("第一场" = 0); -1 for any other text.
int sceneOrderIndex(const QString& name);

} // namespace velmora
