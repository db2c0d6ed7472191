#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace velmora {

class Db;
class Prompter;

// The connection loop of the start: open the configured database (on the
// first start, the embedded default); on failure offer the settings window
// until a connection works or the operator cancels, which ends with the
// failure message. Returns the open database, or null when cancelled.
// showSettings runs the settings window, shown why the last attempt failed,
// and says whether it was accepted.
std::unique_ptr<Db> connectWithSettings(
    const QString& connectionFilePath, Prompter& prompter,
    const std::function<bool(const QString& failure)>& showSettings);

} // namespace velmora
