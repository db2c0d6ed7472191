/*
 * Runs an operator command and turns a velmora::Error it throws into a prompt, showing either the
 * full text or the bare message by the display mode; other exceptions pass through uncaught.
 */
#include "ui/shared/CommandErrors.h"

#include "core/Error.h"
#include "core/session/Prompter.h"

namespace velmora {

bool runShowingErrors(Prompter& prompter, const std::function<void()>& command, ErrorDisplay display)
{
    try {
        command();
        return true;
    } catch (const Error& e) {
        switch (display) {
        case ErrorDisplay::WarningWithDetail:
            prompter.warning(e.fullText(), e.caption());
            break;
        case ErrorDisplay::Warning:
            prompter.warning(e.message(), e.caption());
            break;
        case ErrorDisplay::Information:
            prompter.information(e.message(), e.caption());
            break;
        }
        // Only a command that threw a velmora::Error returns false.
        return false;
    }
}

} // namespace velmora
