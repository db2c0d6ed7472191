/*
 * Carries out the results window's entry commands on top of the setup layer's entry and event
 * helpers. The deletions ask through the Prompter first and write nothing on No.
 */
#include "core/results/ResultEntrants.h"

#include "core/data/Db.h"
#include "core/session/Prompter.h"
#include "core/setup/Entry.h"
#include "core/setup/MeetEvent.h"
#include "core/setup/MeetEvents.h"

namespace velmora {

QList<int> addEntrants(Db& db, int meetId, int eventId, const QList<Entrant>& entrants)
{
    Transaction tx(db);
    // The event is checked to belong to the meet before any entrant is saved; keys come back in
    // the entrants' order.
    const MeetEvent event = requireMeetEvent(db, meetId, eventId);
    QList<int> ids;
    for (const Entrant& entrant : entrants)
        ids << saveEntry(db, newEntryDraft(event, entrant)).id;
    tx.commit();
    return ids;
}

void replaceEntrant(Db& db, int entryId, const Entrant& entrant)
{
    Transaction tx(db);
    const Entry entry = loadEntry(db, entryId);
    // requireEntrantKind is given the entry's event and whether the entrant has no athlete
    // (playerId -1).
    requireEntrantKind(loadMeetEvent(db, entry.eventId), entrant.playerId == -1);
    // Only who entered changes; the mark, place and points columns are not touched.
    db.exec(QStringLiteral("UPDATE GameUnit SET SchoolID=?, PlayerID=?, UnitName=? WHERE GameUnitID=?"),
            {entrant.schoolId, entrant.playerId, entrant.unitName, entryId});
    tx.commit();
}

bool deleteResultEntry(Db& db, Prompter& prompter, int entryId)
{
    // Loaded before asking, for the name shown in the question.
    const QString name = loadEntry(db, entryId).unitName;
    if (!prompter.confirm(QStringLiteral("确认删除%1吗?").arg(name), QStringLiteral("提示"),
                          Prompter::Buttons::YesNo))
        return false;
    removeEntry(db, entryId);
    return true;
}

// The points table and session places go with the event as they do from
// the meet-events window: left behind they would belong to no event.
bool deleteResultEvent(Db& db, Prompter& prompter, int meetId, int eventId)
{
    const MeetEvent event = requireMeetEvent(db, meetId, eventId);
    if (!prompter.confirm(QStringLiteral("确认删除%1吗?").arg(event.title()), QStringLiteral("提示"),
                          Prompter::Buttons::YesNo))
        return false;
    deleteMeetEvent(db, eventId);
    return true;
}

} // namespace velmora
