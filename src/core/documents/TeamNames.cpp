/*
 * Loads, in a single query, the member names of every team entry in the given events, keyed by
 * entry id in member order. teamNamesText formats such a list two names to a line.
 */
#include "core/documents/TeamNames.h"

#include "core/data/BindMarks.h"
#include "core/data/Db.h"

namespace velmora {

std::map<int, QStringList> teamMembersOfEvents(Db& db, const QList<int>& eventIds)
{
    std::map<int, QStringList> members;
    // An empty list returns early, so no query with an empty IN () is ever built.
    if (eventIds.isEmpty())
        return members;
    Params params;
    for (const int id : eventIds)
        params << id;
    const Rows rows = db.query(
        QStringLiteral("SELECT m.GameUnitID, m.PlayerName FROM GameUnitPlayer m "
                       "INNER JOIN GameUnit u ON m.GameUnitID = u.GameUnitID "
                       "WHERE u.ItemID IN (%1) ORDER BY m.GameUnitID, m.GameUnitPlayerID")
            .arg(bindMarks(eventIds.size())),
        params);
    for (const Row& r : rows)
        members[r.toInt(QStringLiteral("GameUnitID"))] << r.text(QStringLiteral("PlayerName"));
    return members;
}

QString teamNamesText(const QStringList& names)
{
    QString text;
    // A comma comes before each odd index and a line break before each even one: five names give
    // "A,B\nC,D\nE".
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i % 2 == 0 ? QLatin1Char('\n') : QLatin1Char(',');
        text += names[i];
    }
    return text;
}

} // namespace velmora
