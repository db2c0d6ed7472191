#pragma once

#include <functional>

namespace velmora {

class Prompter;

// Runs one operator command of the session windows; a refusal or a server
// error is shown through the prompter. False when it failed.
bool runSceneCommand(Prompter& prompter, const std::function<void()>& command);

} // namespace velmora
