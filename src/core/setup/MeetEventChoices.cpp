/*
 * Lists the distinct non-empty values of one whitelisted filter column among a meet's events, in
 * text order.
 */
#include "core/setup/MeetEventChoices.h"

#include "core/Error.h"
#include "core/data/Db.h"

namespace velmora {

QStringList meetEventChoices(Db& db, int meetId, const QString& column)
{
    // The column name is spliced, so only the three filter columns pass.
    static const QStringList allowed = {QStringLiteral("Kind"), QStringLiteral("AgeGroup"),
                                        QStringLiteral("Sex")};
    // The column name goes into the SQL as text, not as a bound value, so any name outside the
    // three-entry list is refused before the query is built.
    if (!allowed.contains(column))
        throw Error(QStringLiteral("不能按此列过滤：%1").arg(column));
    QStringList values;
    // arg fills every %1 with the column name. NULL and '' values are both excluded, so the
    // drop-down never offers a blank choice.
    for (const Row& r : db.query(QStringLiteral("SELECT DISTINCT %1 AS Value FROM GameItems "
                                                "WHERE GameID=? AND %1 IS NOT NULL AND %1<>'' ORDER BY %1")
                                     .arg(column),
                                 {meetId}))
        values << r.text(QStringLiteral("Value"));
    return values;
}

} // namespace velmora
