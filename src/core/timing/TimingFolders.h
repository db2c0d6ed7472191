#pragma once

#include <QString>

namespace velmora {

struct ConnectionTarget;

// The folders a workstation exchanges files with the timing computer
// through, remembered in "Velmora.ini" for each database (the same meet
// office may keep several), as each workstation mounts them its own way.
enum class TimingFolder { StartFiles, ResultFiles };

QString rememberedTimingFolder(const ConnectionTarget& database, TimingFolder which);
void rememberTimingFolder(const ConnectionTarget& database, TimingFolder which, const QString& folder);

} // namespace velmora
