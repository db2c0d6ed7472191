/*
 * Gathers the data for one event's judges' record sheet. recordSheet loads the event and picks a
 * query by kind. Fun cards use funCompetitors; height and distance sheets use athleteEntries. Both
 * queries end in the same competition-order clause. If the event has any rows, it then reads the
 * event's time and standing record and maps each row to a RecordSheetLine.
 */
#include "core/documents/RecordSheets.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/setup/MeetEvent.h"

#include <QStringList>

namespace velmora {

namespace {

// Longer fillers first, so "999.99" is not half taken by "99.99".
const QStringList kRecordFillers{QStringLiteral("999.99"), QStringLiteral("00:00.00"),
                                 QStringLiteral("99.99"), QStringLiteral("00.00")};

// Reads NewRecord from the event's dictionary entry; a null value becomes an empty string through
// QVariant::toString.
QString standingRecord(Db& db, int dictionaryId)
{
    return db.scalar(QStringLiteral("SELECT NewRecord FROM SetItems WHERE SetItemsID=?"), {dictionaryId})
        .toString();
}

// An event with no row gives an empty time; otherwise the time is printed to the minute.
QString eventTime(Db& db, int eventId)
{
    const Rows rows = db.query(QStringLiteral("SELECT RunDate FROM VGameItems WHERE GameItemsID=?"),
                               {eventId});
    if (rows.empty())
        return {};
    return rows.front().dateTime(QStringLiteral("RunDate")).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// Undrawn entries (no heat, no lane) come first; a value that is no number
// counts as 0 rather than failing the query.
QString competitionOrder(const QString& heat, const QString& lane)
{
    // The heat and lane expressions are pasted into the clause; GameUnitID breaks ties so equal
    // heat and lane keep a stable order.
    return QStringLiteral("ORDER BY to_num(%1), to_num(%2), u.GameUnitID").arg(heat, lane);
}

// The inner join on Player leaves out entries without an athlete record. If a combined event has
// no orderIndex, it is bound as NULL. A.OrderIndex=NULL is never true in SQL, so no rows come back
// and recordSheet refuses the event.
Rows athleteEntries(Db& db, const MeetEvent& event)
{
    const QString columns = QStringLiteral(
        "SELECT s.ShortName, u.UnitName, p.PlayerNO FROM GameUnit u "
        "INNER JOIN School s ON u.SchoolID=s.SchoolID INNER JOIN Player p ON u.PlayerID=p.PlayerID ");
    if (!event.isCombined)
        return db.query(columns + QStringLiteral("WHERE u.ItemID=? ")
                            + competitionOrder(QStringLiteral("u.RunGroup"), QStringLiteral("u.RunWay")),
                        {event.id});
    // A combined event's order of competition is its component's draw.
    return db.query(columns
                        + QStringLiteral("INNER JOIN GameUnitAlmightiness a ON u.GameUnitID=a.GameUnitID "
                                         "AND a.OrderIndex=? WHERE u.ItemID=? ")
                        + competitionOrder(QStringLiteral("a.RunGroup"), QStringLiteral("a.RunWay")),
                    {event.orderIndex ? QVariant(*event.orderIndex) : QVariant(), event.id});
}

// A team event gives one row per member, with the member name aliased to UnitName so lineOf reads
// it like any name. Members of one entry follow GameUnitPlayerID after the competition order.
Rows funCompetitors(Db& db, const MeetEvent& event)
{
    if (event.isTeam)
        return db.query(QStringLiteral("SELECT m.PlayerName AS UnitName, s.ShortName FROM GameUnit u "
                                       "INNER JOIN GameUnitPlayer m ON u.GameUnitID=m.GameUnitID "
                                       "INNER JOIN School s ON u.SchoolID=s.SchoolID WHERE u.ItemID=? ")
                            + competitionOrder(QStringLiteral("u.RunGroup"), QStringLiteral("u.RunWay"))
                            + QStringLiteral(", m.GameUnitPlayerID"),
                        {event.id});
    return db.query(QStringLiteral("SELECT u.UnitName, s.ShortName FROM GameUnit u "
                                   "INNER JOIN School s ON u.SchoolID=s.SchoolID WHERE u.ItemID=? ")
                        + competitionOrder(QStringLiteral("u.RunGroup"), QStringLiteral("u.RunWay")),
                    {event.id});
}

// Fun cards have no bib column.
RecordSheetLine lineOf(const Row& r)
{
    // funCompetitors never selects PlayerNO, so the has() check leaves the bib empty for its rows.
    const QString bib = QStringLiteral("PlayerNO");
    return {r.has(bib) ? r.text(bib) : QString(), r.text(QStringLiteral("UnitName")),
            r.text(QStringLiteral("ShortName"))};
}

} // namespace

ListQuery recordSheetEventsQuery(int meetId)
{
    return {QStringLiteral("SELECT * FROM VGameItems WHERE GameID=?"), {meetId}};
}

// Every occurrence is replaced, in the list's order. "00:00.00" inside a longer text also becomes
// "----", and a text with no filler comes back unchanged.
QString printedRecord(const QString& record)
{
    QString printed = record;
    for (const QString& filler : kRecordFillers)
        printed.replace(filler, QStringLiteral("----"));
    return printed;
}

// Rows are checked before the header is built, so an event with nobody listed throws before the
// time and record queries run.
RecordSheet recordSheet(Db& db, int eventId, RecordSheetKind kind, const QString& meetName)
{
    const MeetEvent event = loadMeetEvent(db, eventId);
    const Rows rows = kind == RecordSheetKind::Fun ? funCompetitors(db, event) : athleteEntries(db, event);
    if (rows.empty())
        throw Error(QStringLiteral("该项目没有参赛运动员"));
    // The header fields are meetName, event title, time and printed record, in RecordSheetHeader's
    // field order.
    RecordSheet sheet{{meetName, event.title(), eventTime(db, eventId),
                       printedRecord(standingRecord(db, event.dictionaryId))},
                      {}};
    sheet.lines.reserve(rows.size());
    for (const Row& r : rows)
        sheet.lines.push_back(lineOf(r));
    return sheet;
}

} // namespace velmora
