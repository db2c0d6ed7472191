/*
 * Supports manual adjustment of an event's draw. adjustmentView reads the seated entries and, once
 * the event is drawn, marks units with two entrants in one heat or on one lane number; swapSeats
 * exchanges whoever sits at two seats. Heat and lane are text in RunGroup and RunWay: they are
 * read through seatNumber or to_num and written back as decimal text.
 */
#include "core/scheduling/DrawAdjust.h"

#include "core/data/Db.h"
#include "core/setup/Entry.h"
#include "core/setup/MeetEvent.h"

#include <QHash>
#include <QPair>
#include <QVariantList>

namespace velmora {

namespace {

// A heat or lane number as the lenient number conversion reads it.
int seatNumber(const QString& text)
{
    // Text that does not parse after trimming, such as "" or "A", reads as 0, which adjustmentView
    // treats as unseated.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

struct Entrant {
    LaneSeat seat;
    int unit;
    QString name;
    QString shortName;
};

QString seatText(const Entrant& e, bool marked)
{
    const QString name = marked ? QStringLiteral("【") + e.name + QStringLiteral("】") : e.name;
    return name + QLatin1Char('\n') + e.shortName;
}

QVariantList entriesAt(Db& db, int eventId, LaneSeat seat)
{
    QVariantList ids;
    // Several entries may share a seat; all of them are returned and moved together.
    for (const Row& r : db.query(QStringLiteral("SELECT GameUnitID FROM GameUnit WHERE ItemID=? "
                                                "AND to_num(RunGroup)=? AND to_num(RunWay)=?"),
                                 {eventId, seat.heat, seat.lane}))
        ids << r.value(QStringLiteral("GameUnitID"));
    return ids;
}

void seatEntries(Db& db, const QVariantList& ids, LaneSeat seat)
{
    for (const QVariant& id : ids)
        db.exec(QStringLiteral("UPDATE GameUnit SET RunGroup=?, RunWay=? WHERE GameUnitID=?"),
                {QString::number(seat.heat), QString::number(seat.lane), id});
}

} // namespace

AdjustmentView adjustmentView(Db& db, int eventId)
{
    AdjustmentView view;
    view.entryCount = entryCount(db, eventId);
    const std::optional<MeetEvent> event = findMeetEvent(db, eventId);
    const bool drawn = event && event->drawn;
    // Entrants whose unit has no unit row still occupy their seat, so they
    // are shown too (without a short name).
    std::vector<Entrant> entrants;
    // Entrants per (heat, unit) and per (lane, unit).
    QHash<QPair<int, int>, int> perHeat;
    QHash<QPair<int, int>, int> perLane;
    for (const Row& r : db.query(QStringLiteral("SELECT GameUnit.GameUnitID, GameUnit.SchoolID, "
                                                "GameUnit.UnitName, GameUnit.RunGroup, GameUnit.RunWay, "
                                                "School.ShortName FROM GameUnit LEFT JOIN School "
                                                "ON GameUnit.SchoolID=School.SchoolID "
                                                "WHERE GameUnit.ItemID=? ORDER BY GameUnit.GameUnitID"),
                                 {eventId})) {
        const LaneSeat seat{seatNumber(r.text(QStringLiteral("RunGroup"))),
                            seatNumber(r.text(QStringLiteral("RunWay")))};
        // A heat or lane below 1, including unparseable text, keeps the entry out of the grid,
        // though entryCount still counts it.
        if (seat.heat < 1 || seat.lane < 1)
            continue;
        const Entrant e{seat, r.toInt(QStringLiteral("SchoolID")), r.text(QStringLiteral("UnitName")),
                        r.text(QStringLiteral("ShortName"))};
        // Counting finishes in this first pass so that each entrant's mark in the second pass sees
        // every entrant of its unit; for example, two entrants of unit 5 in heat 2 both get
        // SameHeat.
        ++perHeat[{seat.heat, e.unit}];
        ++perLane[{seat.lane, e.unit}];
        entrants.push_back(e);
    }
    for (const Entrant& e : entrants) {
        SeatConflict conflict = SeatConflict::None;
        // The counts include the entrant itself, so 2 or more means at least one other entrant of
        // the same unit.
        if (drawn && perHeat.value({e.seat.heat, e.unit}) >= 2)
            conflict = SeatConflict::SameHeat;
        else if (drawn && perLane.value({e.seat.lane, e.unit}) >= 2)
            conflict = SeatConflict::SameLane;
        view.seated.push_back({e.seat, seatText(e, conflict != SeatConflict::None), conflict});
    }
    return view;
}

void swapSeats(Db& db, int eventId, LaneSeat a, LaneSeat b)
{
    // Swapping a seat with itself changes nothing, so no transaction is opened.
    if (a == b)
        return;
    Transaction tx(db);
    // Both seats are read before any update, because reading A after moving B's entries there
    // would also pick up B's entrants and send them all to B.
    const QVariantList atA = entriesAt(db, eventId, a);
    const QVariantList atB = entriesAt(db, eventId, b);
    seatEntries(db, atB, a);
    seatEntries(db, atA, b);
    tx.commit();
}

} // namespace velmora
