#include "ui/shared/CommandErrors.h"

#include "core/Error.h"
#include "core/session/Prompter.h"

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
