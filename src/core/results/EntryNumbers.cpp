/*
 * Resolves the number officials type into the key of the event's entry. entrantNumberSql chooses
 * between the athlete's number and the unit's number according to whether the event is a team
 * event. An unknown number is refused, and so is an ambiguous one.
 */
#include "core/results/EntryNumbers.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/setup/EntrantNumber.h"
#include "core/setup/MeetEvent.h"

#include <QStringList>

namespace velmora {

int entryByNumber(Db& db, int eventId, const QString& number)
{
    const MeetEvent event = loadMeetEvent(db, eventId);
    // The LEFT JOINs keep entries that lack a player or school row. Both sides are trimmed, so "
    // 12 " matches "12".
    const Rows rows = db.query(QStringLiteral("SELECT u.GameUnitID, u.UnitName FROM GameUnit u "
                                              "LEFT JOIN Player p ON u.PlayerID=p.PlayerID "
                                              "LEFT JOIN School s ON u.SchoolID=s.SchoolID "
                                              "WHERE u.ItemID=? AND TRIM(%1)=? ORDER BY u.GameUnitID")
                                   .arg(entrantNumberSql(event.isTeam)),
                               {eventId, number.trimmed()});
    // The message repeats the number as it was typed, untrimmed.
    if (rows.empty())
        throw Error(QStringLiteral("本项目没有编号为“%1”的参赛者。").arg(number));
    // An ambiguous number lists every candidate as its name plus its entry key, joined by 、,
    // instead of picking one.
    if (rows.size() > 1) {
        QStringList named;
        for (const Row& r : rows)
            named << QStringLiteral("%1（报名记录 %2）")
                         .arg(r.text(QStringLiteral("UnitName")))
                         .arg(r.toInt(QStringLiteral("GameUnitID")));
        throw Error(QStringLiteral("编号“%1”在本项目中对应多个参赛者：%2。").arg(number, named.join(u'、')));
    }
    return rows.front().toInt(QStringLiteral("GameUnitID"));
}

} // namespace velmora
