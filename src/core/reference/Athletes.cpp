#include "core/reference/Athletes.h"

#include "core/data/KeyedTables.h"

namespace velmora {

namespace {

const QString kAthletesFrom = QStringLiteral("SELECT Player.*, School.ShortName FROM Player "
                                             "LEFT JOIN School ON Player.SchoolID = School.SchoolID");
// Ordered by key: the order the list had on the original server, and a
// stable one on PostgreSQL, which would move every edited row to the end.
const QString kAthletesOrder = QStringLiteral(" ORDER BY Player.PlayerID");

} // namespace

QString athletesSql()
{
    return kAthletesFrom + kAthletesOrder;
}

RecordSource athletesSource()
{
    return {{athletesSql()}, tables::athletes};
}

ListQuery meetAthletesList(int meetId)
{
    return {kAthletesFrom + QStringLiteral(" WHERE Player.GameID=?") + kAthletesOrder, {meetId}};
}

QStringList athleteSexes()
{
    return {QStringLiteral("男子"), QStringLiteral("女子")};
}

LocalFilter athletesMeetFilter(int meetId)
{
    return {{.field = QStringLiteral("GameID"), .value = meetId}};
}

} // namespace velmora
