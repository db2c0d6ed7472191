#pragma once

#include <functional>

namespace velmora {

class Prompter;

// Runs an operator command; a velmora::Error it raises is shown through
// prompter (message with its technical detail, under its caption). Returns
// whether the command completed.
bool runShowingErrors(Prompter& prompter, const std::function<void()>& command);

} // namespace velmora
