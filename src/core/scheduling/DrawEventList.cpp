/*
 * Supplies the draw window's event-list statement; the caller binds the meet id.
 */
#include "core/scheduling/DrawEventList.h"

namespace velmora {

QString drawEventListSql()
{
    return QStringLiteral("SELECT * FROM GameItems WHERE GameID=? ORDER BY Kind, PlayItem, AgeGroup");
}

} // namespace velmora
