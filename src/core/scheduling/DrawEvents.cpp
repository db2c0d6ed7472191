/*
 * Draws heats and lanes for events. drawEvents seeds one generator, gives each event its own seed
 * and draws it in its own transaction, collecting refusals. drawEvent orders entrants with
 * drawEntrants, places them with drawPlaces, writes the places with FillArrayToQuery and marks the
 * event drawn. The report keeps the seed so a draw can be repeated.
 */
#include "core/scheduling/DrawEvents.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/KeyedUpdate.h"
#include "core/data/RowCursor.h"
#include "core/marks/MarkCompare.h"
#include "core/scheduling/LaneOrder.h"
#include "core/setup/MeetEvent.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <tuple>

namespace velmora {

namespace {

quint32 clockSeed()
{
    // The millisecond clock, truncated to 32 bits, is the default seed.
    return quint32(QDateTime::currentMSecsSinceEpoch());
}

MeetEvent eventToDraw(Db& db, int eventId)
{
    const std::optional<MeetEvent> event = findMeetEvent(db, eventId);
    if (!event)
        throw Error(QStringLiteral("编号为%1的比赛项目不存在，未排秩序。").arg(eventId));
    return *event;
}

// The name a refused event goes by in the message.
QString refusedName(Db& db, int eventId)
{
    const std::optional<MeetEvent> event = findMeetEvent(db, eventId);
    // Falls back to the key when the event is missing, since that is one reason a draw is refused.
    return event ? event->title() : QStringLiteral("编号为%1的比赛项目").arg(eventId);
}

DrawnEvent drawEvent(Db& db, const EventDraw& e, const DrawSettings& settings, quint32 seed)
{
    Transaction tx(db);
    const MeetEvent event = eventToDraw(db, e.eventId);
    // A lane count given for this draw overrides the event's stored one, and it is the count
    // written back to GameItems.
    const int lanes = e.lanes.value_or(event.lanes);
    // Checked before any write, so a bad lane count refuses the event before anything has changed.
    requireLaneCount(lanes, event.title());
    const std::vector<DrawEntrant> entrants
        = drawEntrants(db, e.eventId, settings.method, event.direction == Direction::LargerIsBetter);
    const RandomDrawOptions options{settings.fill, settings.unusableLane, seed};
    FillArrayToQuery(db, drawPlaces(settings.method, entrants, lanes, options));
    db.exec(QStringLiteral("UPDATE GameItems SET RunWay=?, HasOrder=1 WHERE GameItemsID=?"),
            {lanes, e.eventId});
    tx.commit();
    const int count = int(entrants.size());
    return {e.eventId, lanes, count, heatCount(count, lanes)};
}

} // namespace

std::vector<DrawEntrant> drawEntrants(Db& db, int eventId, DrawMethod method, bool largerIsBetter)
{
    std::vector<DrawEntrant> entrants;
    const auto read = [&](const RowCursor& r) { entrants.push_back({r.whole(0), r.whole(1)}); };
    // The random draw orders by (unit, entry) in C++, so each unit's entrants are adjacent for
    // drawPlaces.
    if (method == DrawMethod::Random) {
        // Unit and entry keys are whole numbers, so they are put in order here
        // rather than by a sort in the statement.
        db.forEach(QStringLiteral("SELECT GameUnitID, SchoolID FROM GameUnit WHERE ItemID=?"), {eventId}, read);
        std::sort(entrants.begin(), entrants.end(), [](const DrawEntrant& a, const DrawEntrant& b) {
            return std::tie(a.unitId, a.entryId) < std::tie(b.unitId, b.entryId);
        });
        return entrants;
    }
    // The other methods order by entry mark; a larger-is-better event reverses the mark order so
    // the best comes first, while ties stay in ascending GameUnitID.
    const QString order = markOrderSql(QStringLiteral("COALESCE(CallRecord,'')"))
                          + (largerIsBetter ? QStringLiteral(" DESC") : QString());
    db.forEach(QStringLiteral("SELECT GameUnitID, SchoolID FROM GameUnit WHERE ItemID=? ORDER BY %1, GameUnitID")
                   .arg(order),
               {eventId}, read);
    return entrants;
}

void FillArrayToQuery(Db& db, const std::vector<DrawPlace>& places)
{
    std::vector<KeyedRow> rows;
    rows.reserve(places.size());
    for (const DrawPlace& p : places)
        rows.push_back({p.entryId, {p.heat, p.lane}});
    // RunGroup and RunWay are written as VARCHAR(10), so heat and lane are stored as decimal text.
    updateByKey(db,
                {QStringLiteral("GameUnit"), QStringLiteral("GameUnitID"),
                 {QStringLiteral("RunGroup"), QStringLiteral("RunWay")}, QStringLiteral("VARCHAR(10)")},
                rows);
}

DrawReport drawEvents(Db& db, const std::vector<EventDraw>& events, const DrawSettings& settings)
{
    DrawReport report;
    // The report records the seed actually used, so passing it back in settings.seed repeats the
    // same draw.
    report.seed = settings.seed.value_or(clockSeed());
    QRandomGenerator eventSeeds(report.seed);
    QStringList refused;
    for (const EventDraw& e : events) {
        // The seed is taken before the attempt, so a refused event still uses up its seed and
        // later events get the same seeds as in a run where it succeeded.
        const quint32 seed = eventSeeds.generate();
        try {
            report.events.push_back(drawEvent(db, e, settings, seed));
        } catch (const Error& error) {
            // A lone event rethrows its own error unchanged instead of the summary message.
            if (events.size() == 1)
                throw;
            refused << QStringLiteral("%1：%2").arg(refusedName(db, e.eventId), error.message());
        }
    }
    // Events already drawn stay committed when others are refused, and in that case the report of
    // drawn events is not returned.
    if (!refused.isEmpty())
        throw Error(QStringLiteral("以下项目未能编排：") + refused.join(QStringLiteral("；")));
    return report;
}

} // namespace velmora
