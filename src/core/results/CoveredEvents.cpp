#include "core/results/CoveredEvents.h"

namespace velmora {

CoveredEvents oneEvent(int eventId)
{
    return {QStringLiteral("GameItemsID=?"), QStringLiteral("ItemID=?"), eventId};
}

CoveredEvents wholeMeet(int meetId)
{
    return {QStringLiteral("GameID=?"), QStringLiteral("ItemID IN (SELECT GameItemsID FROM GameItems WHERE GameID=?)"),
            meetId};
}

} // namespace velmora
