/*
 * Runs a command, showing an Error it throws as a warning; returns false then, otherwise true.
 */
#include "CommandErrors.h"

#include "Error.h"
#include "session/Prompter.h"

namespace velmora {

bool runShowingErrors(Prompter& prompter, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const Error& e) {
        prompter.warning(e.fullText(), e.caption());
        return false;
    }
}

} // namespace velmora
