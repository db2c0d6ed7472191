#pragma once

#include <QString>

namespace velmora {

// The per-user data folder (VELMORA_HOME overrides it); created on first use.
QString dataFolder();
QString dataFile(const QString& name);

} // namespace velmora
