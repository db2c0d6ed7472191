#include "core/results/EventRanking.h"

#include "core/data/Db.h"
#include "core/results/Placing.h"
#include "core/setup/Entry.h"
#include "core/setup/MeetEvent.h"

namespace velmora {

bool rankEvent(Db& db, int eventId)
{
    const MeetEvent event = loadMeetEvent(db, eventId);
    if (entryCount(db, eventId) == 0)
        return false;

    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE GameUnit SET StortNO='' WHERE ItemID=?"), {eventId});
    writePlaces(db,
                {QStringLiteral("GameUnit"), QStringLiteral("GameUnitID"),
                 QStringLiteral("ItemID=? AND Abandon=0 AND Fault=0 AND MidOut=0 AND IsTest=0"),
                 {eventId}},
                event.direction);
    db.exec(QStringLiteral("UPDATE GameItems SET IsPlayOver=1 WHERE GameItemsID=?"), {eventId});
    tx.commit();
    return true;
}

} // namespace velmora
