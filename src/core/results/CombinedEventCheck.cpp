/*
 * Guards combined-event commands: requireCombinedEvent throws an Error naming the refused action
 * when the event is not combined.
 */
#include "core/results/CombinedEventCheck.h"

#include "core/Error.h"
#include "core/setup/MeetEvent.h"

namespace velmora {

void requireCombinedEvent(const MeetEvent& event, const QString& action)
{
    if (!event.isCombined)
        throw Error(QStringLiteral("当前项目不是全能项目，不能%1！").arg(action));
}

} // namespace velmora
