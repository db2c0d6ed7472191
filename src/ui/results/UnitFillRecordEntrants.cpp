// The results window's pop-up menus: entries added, replaced and deleted,
// and the current event deleted.
#include "core/results/ResultEntrants.h"
#include "core/session/SessionContext.h"
#include "ui/reference/UnitSelectSchool.h"
#include "ui/results/UnitFillRecord.h"
#include "ui/setup/MeetEventsPanel.h"
#include "ui/setup/UnitSelectPlayer.h"
#include "ui/shared/WindowContext.h"

using namespace velmora;

// Gives 0 when no row is current, or when the current row is a new one still being inserted and so
// has no stored entry. Callers treat 0 as "no entry" through their `entry <= 0` checks.
int TFrmFillRecord::currentEntryId()
{
    RecordSet& set = recordSet();
    if (set.currentRow() < 0 || set.state() == RecordSet::State::Inserting)
        return 0;
    return set.field(QStringLiteral("GameUnitID")).toInt();
}

// Individual events pick one player. Team events pick units from the school chooser, several only
// when `several` is set and something is ticked. Cancelling either chooser returns an empty list,
// which callers take as nothing to do.
QList<Entrant> TFrmFillRecord::chooseEntrants(bool several)
{
    QList<Entrant> chosen;
    if (!event_)
        return chosen;
    if (!event_->isTeam) {
        TFrmSelectPlayer& select = TFrmSelectPlayer::shared(context(), this);
        if (select.choose())
            chosen << select.chosen();
        return chosen;
    }
    TFrmSelectSchool& select = TFrmSelectSchool::shared(context(), this);
    if (!select.choose())
        return chosen;
    QList<int> units;
    if (several)
        for (const TSelectedSchool& unit : select.tickedSchools())
            units << unit.SchoolID;
    // Nothing ticked: the unit under the cursor.
    if (units.isEmpty())
        units << select.SchoolID();
    runCommand([&] {
        for (int unit : units)
            chosen << unitEntrant(context().db, unit);
    });
    return chosen;
}

void TFrmFillRecord::ActAddEntryClick()
{
    if (!event_ || recordSet().state() != RecordSet::State::Browsing)
        return;
    const QList<Entrant> entrants = chooseEntrants(true);
    if (entrants.isEmpty())
        return;
    QList<int> added;
    // `added` holds the new entry ids. Both grids are re-read before `locate`, so the cursor can
    // land on the first new entry among the fresh rows.
    runCommand([&] { added = addEntrants(context().db, meetId(), event_->id, entrants); });
    refreshEntries();
    refreshComponents();
    if (!added.isEmpty())
        recordSet().locate(QStringLiteral("GameUnitID"), added.constFirst());
}

void TFrmFillRecord::ActReplaceEntryClick()
{
    const int entry = currentEntryId();
    if (entry <= 0 || recordSet().state() != RecordSet::State::Browsing)
        return;
    // Passing false makes a team event offer only the unit under the cursor, and only the first
    // entrant is used.
    const QList<Entrant> entrants = chooseEntrants(false);
    if (entrants.isEmpty())
        return;
    runCommand([&] { replaceEntrant(context().db, entry, entrants.constFirst()); });
    refreshEntries();
    refreshComponents();
    // The cursor is put back on the same entry id that was replaced.
    recordSet().locate(QStringLiteral("GameUnitID"), entry);
}

void TFrmFillRecord::ActDeleteEntryClick()
{
    const int entry = currentEntryId();
    if (entry <= 0 || recordSet().state() != RecordSet::State::Browsing)
        return;
    // The row is remembered so the cursor can stay in place, clamped to the last row. For example,
    // deleting row 4 of rows 0..4 leaves 4 rows, and min(4, 3) puts the cursor on row 3.
    const int row = recordSet().currentRow();
    bool deleted = false;
    runCommand([&] { deleted = deleteResultEntry(context().db, context().prompter, entry); });
    // When the delete did not happen, nothing is re-read and the cursor stays put.
    if (!deleted)
        return;
    refreshEntries();
    refreshComponents();
    recordSet().setCurrentRow(std::min(row, recordSet().rowCount() - 1));
}

void TFrmFillRecord::ActDeleteEventClick()
{
    // Refused while the entries set is in an edit.
    if (!event_ || recordSet().isEditing())
        return;
    RecordSet& events = eventsPanel_->events();
    const int row = events.currentRow();
    bool deleted = false;
    runCommand([&] { deleted = deleteResultEvent(context().db, context().prompter, meetId(), event_->id); });
    if (!deleted)
        return;
    // The events are reopened with -1, then the remembered events row is clamped the same way as
    // an entries row.
    openEvents(-1);
    events.setCurrentRow(std::min(row, events.rowCount() - 1));
}
