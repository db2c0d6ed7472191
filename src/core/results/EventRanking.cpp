#include "core/results/EventRanking.h"

#include "core/Error.h"
#include "core/data/BindMarks.h"
#include "core/data/Db.h"
#include "core/marks/MarkCompare.h"
#include "core/marks/Mask.h"
#include "core/results/CombinedTotals.h"
#include "core/results/Placing.h"
#include "core/setup/MeetEvent.h"
#include "core/setup/MeetEvents.h"

namespace velmora {

namespace {

const QString kStillIn = QStringLiteral("Abandon=0 AND Fault=0 AND MidOut=0 AND IsTest=0");

// A mark that is not in the event's form (brought in by an import or a
// direct edit) would compare as text against real marks and could take the
// first place; it gets none.
bool hasEventForm(const MeetEvent& event, const Mask& mask, const QString& mark)
{
    return (event.isCombined && isTotalText(mark)) || mask.fits(mark);
}

std::optional<Mask> eventMask(const MeetEvent& event)
{
    try {
        return Mask::parse(event.maskString);
    } catch (const Error&) {
        return std::nullopt;
    }
}

QList<int> misfitEntries(Db& db, const MeetEvent& event)
{
    const std::optional<Mask> mask = eventMask(event);
    if (!mask)
        return {}; // nothing to check a mark against
    QList<int> misfits;
    const Rows rows = db.query(QStringLiteral("SELECT GameUnitID, Record FROM GameUnit WHERE ItemID=? AND ")
                                   + kStillIn,
                               {event.id});
    for (const Row& r : rows) {
        const QString mark = r.text(QStringLiteral("Record"));
        if (!isEmptyMark(mark) && !hasEventForm(event, *mask, mark))
            misfits << r.toInt(QStringLiteral("GameUnitID"));
    }
    return misfits;
}

// The event's entries; those still in compete, the misfits left out.
PlacingScope placedEntries(int eventId, const QList<int>& misfits)
{
    PlacingScope scope{QStringLiteral("GameUnit"), QStringLiteral("GameUnitID"),
                       QStringLiteral("ItemID=?"), {eventId}, kStillIn, {}};
    if (misfits.isEmpty())
        return scope;
    for (const int id : misfits)
        scope.competingParams << id;
    scope.competing += QStringLiteral(" AND GameUnitID NOT IN (%1)").arg(bindMarks(misfits.size()));
    return scope;
}

} // namespace

QString RankResult::notice() const
{
    if (misfits.isEmpty())
        return {};
    return QStringLiteral("有 %1 个成绩与本项目的成绩格式不符，未排名次，请检查后重新录入。").arg(misfits.size());
}

RankResult rankEvent(Db& db, int eventId)
{
    const MeetEvent event = loadMeetEvent(db, eventId);
    RankResult result;
    Transaction tx(db);
    // An event without entries is not finished by ranking it.
    result.ranked = db.exec(QStringLiteral("UPDATE GameItems SET IsPlayOver=1 WHERE GameItemsID=? "
                                           "AND EXISTS (SELECT 1 FROM GameUnit WHERE ItemID=?)"),
                            {eventId, eventId})
                    > 0;
    if (result.ranked) {
        result.misfits = misfitEntries(db, event);
        writePlaces(db, placedEntries(eventId, result.misfits), event.direction);
    }
    tx.commit();
    return result;
}

std::vector<MeetRanking> rankMeet(Db& db, int meetId)
{
    std::vector<MeetRanking> rankings;
    Transaction tx(db);
    for (const int id : meetEventIds(db, meetId))
        rankings.push_back({id, rankEvent(db, id)});
    tx.commit();
    return rankings;
}

} // namespace velmora
