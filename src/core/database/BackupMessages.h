#pragma once

#include <QString>

namespace velmora {

// The refusal of a file that is not a backup of this system.
[[noreturn]] void refuseNotABackup(const QString& file, const QString& detail = {});

} // namespace velmora
