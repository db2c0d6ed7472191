#pragma once

#include <functional>

namespace velmora {

class Prompter;

// How a refused command is shown: a warning with the technical detail under
// the message (the default), a warning or an information box with the
// operator's message alone (for refusals of typed input).
enum class ErrorDisplay { WarningWithDetail, Warning, Information };

// Runs an operator command; a velmora::Error it raises is shown through
// prompter under its caption. Returns whether the command completed.
bool runShowingErrors(Prompter& prompter, const std::function<void()>& command,
                      ErrorDisplay display = ErrorDisplay::WarningWithDetail);

} // namespace velmora
