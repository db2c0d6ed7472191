/*
 * Produces the SQL for an entrant's number, fixed for one event's kind or chosen per row by the
 * event's IsTeam flag.
 */
#include "core/setup/EntrantNumber.h"

namespace velmora {

QString entrantNumberSql(bool teamEvent)
{
    return teamEvent ? QStringLiteral("s.SchoolNO") : QStringLiteral("p.PlayerNO");
}

QString entrantNumberSql()
{
    return QStringLiteral("CASE WHEN i.IsTeam=1 THEN %1 ELSE %2 END")
        .arg(entrantNumberSql(true), entrantNumberSql(false));
}

} // namespace velmora
