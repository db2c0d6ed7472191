/*
 * Reads one unit's name and short name from School by SchoolID, refusing with the unit-missing
 * message when no row comes back.
 */
#include "core/reference/Unit.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"

namespace velmora {

Unit loadUnit(Db& db, int schoolId)
{
    const Row r = db.first(QStringLiteral("SELECT Name, ShortName FROM School WHERE SchoolID=?"),
                           {schoolId});
    if (r.count() == 0)
        throw Error(messages::unitMissing());
    return {schoolId, r.text(QStringLiteral("Name")), r.text(QStringLiteral("ShortName"))};
}

} // namespace velmora
