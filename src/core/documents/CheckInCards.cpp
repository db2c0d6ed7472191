/*
 * Reads a meet's non-field events and their entries for the call room's check-in cards. Every
 * query and filter here leaves out events whose Kind equals kFieldKind, so the event list, the
 * kinds, the single-event check and the cards agree on which events count. checkInCards runs one
 * joined query over all chosen events. It then attaches team members from teamMembersOfEvents,
 * keyed by entry id.
 */
#include "core/documents/CheckInCards.h"

#include "core/data/BindMarks.h"
#include "core/data/Db.h"
#include "core/documents/TeamNames.h"
#include "core/setup/MeetEventChoices.h"

namespace velmora {

namespace {

// The one Kind value every function here excludes; it is always bound as a parameter, never
// spliced into the SQL text.
const QString kFieldKind = QStringLiteral("田赛");

} // namespace

ListQuery checkInEventsQuery(int meetId)
{
    return {QStringLiteral("SELECT * FROM VGameItems WHERE Kind<>? AND GameID=? ORDER BY OrderIndex, RunDate"),
            {kFieldKind, meetId}};
}

QStringList checkInKinds(Db& db, int meetId)
{
    QStringList kinds = meetEventChoices(db, meetId, QStringLiteral("Kind"));
    // removeAll drops every copy, so a repeated choice of that kind cannot remain.
    kinds.removeAll(kFieldKind);
    return kinds;
}

bool isCheckInEvent(Db& db, int eventId)
{
    return db.exists(
        QStringLiteral("SELECT 1 FROM GameItems WHERE GameItemsID=? AND Kind<>?"), {eventId, kFieldKind});
}

std::vector<CheckInCard> checkInCards(Db& db, const QList<int>& eventIds)
{
    // An empty list gives no cards without touching the database.
    if (eventIds.isEmpty())
        return {};
    // The kind is bound first because its mark comes before the IN list in the WHERE clause; the
    // ids follow in order, one per mark from bindMarks.
    Params params{kFieldKind};
    for (const int id : eventIds)
        params << id;
    // Inner joins drop entries whose unit or event row is missing; the left join to Player keeps a
    // team entry without an athlete.
    const Rows rows = db.query(
        QStringLiteral(
            "SELECT u.GameUnitID, i.IsTeam, i.AgeGroup, i.Sex, i.PlayItem, s.ShortName, u.UnitName, "
            "u.RunGroup, u.RunWay, p.PlayerNO FROM GameUnit u INNER JOIN School s ON u.SchoolID=s.SchoolID "
            "INNER JOIN VGameItems i ON u.ItemID=i.GameItemsID "
            "LEFT JOIN Player p ON u.PlayerID=p.PlayerID "
            "WHERE i.Kind<>? AND u.ItemID IN (%1) "
            "ORDER BY i.IsTeam, u.ItemID, to_num(u.RunGroup), to_num(u.RunWay), u.GameUnitID")
            .arg(bindMarks(eventIds.size())),
        params);
    const std::map<int, QStringList> members = teamMembersOfEvents(db, eventIds);
    std::vector<CheckInCard> cards;
    cards.reserve(rows.size());
    for (const Row& r : rows) {
        // A card gets members only when the event is a team event and the map has the entry; an
        // individual entry gets an empty list even if its id were in the map.
        const auto team = members.find(r.toInt(QStringLiteral("GameUnitID")));
        cards.push_back({r.text(QStringLiteral("AgeGroup")) + r.text(QStringLiteral("Sex"))
                             + r.text(QStringLiteral("PlayItem")),
                         r.text(QStringLiteral("UnitName")), r.text(QStringLiteral("ShortName")),
                         r.text(QStringLiteral("RunGroup")), r.text(QStringLiteral("RunWay")),
                         r.text(QStringLiteral("PlayerNO")),
                         r.toBool(QStringLiteral("IsTeam")) && team != members.end() ? team->second
                                                                                     : QStringList()});
    }
    return cards;
}

} // namespace velmora
