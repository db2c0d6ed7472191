/*
 * Decides whether a window may close by asking about an unsaved row and acting on the answer.
 */
#include "ui/shared/UnsavedEdits.h"

#include "core/records/RecordSet.h"
#include "core/session/Prompter.h"
#include "ui/shared/CommandErrors.h"

namespace velmora {

bool mayCloseWithEdits(RecordSet& set, Prompter& prompter, const std::function<void()>& save)
{
    if (!set.isEditing())
        return true;
    switch (prompter.yesNoCancel(QStringLiteral("数据已修改，是否保存？"))) {
    case Prompter::Answer::Yes:
        // A save that throws, or that leaves the set still editing, keeps the window open; the
        // error is shown with its detail.
        return runShowingErrors(prompter, save) && !set.isEditing();
    case Prompter::Answer::No:
        set.cancel();
        return true;
    case Prompter::Answer::Cancel:
        break;
    }
    return false;
}

} // namespace velmora
