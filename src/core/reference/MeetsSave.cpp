#include "core/reference/MeetsSave.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"

namespace velmora {

namespace {

// A blank date is stored as NULL, not as empty text.
QVariant dateValue(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

// The columns both statements write, in Game's order, with their values.
Params writtenValues(const MeetDraft& d, const MeetLimits& limits)
{
    return {d.name,
            dateValue(d.fromDate),
            dateValue(d.toDate),
            d.caller,
            d.callerConnect,
            d.callerPhone,
            d.actor,
            d.actorMaster,
            d.place,
            d.remark,
            int(d.status),
            limits.perEventAndUnit,
            limits.perAthlete,
            limits.perAgeGroup};
}

int insertMeet(Db& db, const MeetDraft& d, const MeetLimits& limits)
{
    const int id = Ids::allocate(db, QLatin1Char('B'));
    db.exec(QStringLiteral("INSERT INTO Game(GameName, FromDate, ToDate, Caller, CallerConnect, "
                           "CallerPhone, Actor, ActorMaster, Place, Remark, GameStatus, Limit1, "
                           "Limit2, Limit3, GameID, IsLock) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0)"),
            writtenValues(d, limits) + Params{id});
    return id;
}

void updateMeet(Db& db, const MeetDraft& d, const MeetLimits& limits)
{
    const int changed = db.exec(
        QStringLiteral("UPDATE Game SET GameName=?, FromDate=?, ToDate=?, Caller=?, "
                       "CallerConnect=?, CallerPhone=?, Actor=?, ActorMaster=?, Place=?, Remark=?, "
                       "GameStatus=?, Limit1=?, Limit2=?, Limit3=? WHERE GameID=?"),
        writtenValues(d, limits) + Params{d.id});
    if (changed == 0)
        throw Error(messages::meetMissing(d.id));
}

} // namespace

int saveMeet(Db& db, const MeetDraft& draft)
{
    const MeetLimits limits = checkMeet(draft);
    Transaction tx(db);
    int id = draft.id;
    if (id == 0)
        id = insertMeet(db, draft, limits);
    else
        updateMeet(db, draft, limits);
    tx.commit();
    return id;
}

} // namespace velmora
