/*
 * Turns an athlete or unit into an entry draft, saves drafts as GameUnit rows and removes entries.
 * saveEntry checks the draft, then in one transaction reads the event, refuses a new entrant of
 * the wrong kind, and inserts or updates the row. For a new entry of a combined event it also
 * creates the component results. removeEntry counts what removeEntriesWhere deleted.
 */
#include "core/setup/Entries.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/data/EntryRemoval.h"
#include "core/data/KeyedTables.h"
#include "core/data/TextFits.h"
#include "core/reference/Athlete.h"
#include "core/reference/Unit.h"
#include "core/session/Prompter.h"
#include "core/setup/EntriesComponents.h"

namespace velmora {

namespace {

void checkDraft(const EntryDraft& d)
{
    // A schoolId of 0 means no entrant was picked; it is checked before the field lengths, so a
    // missing entrant reports the required-fields message.
    if (d.schoolId == 0)
        throw Error(messages::requiredFields());
    requireFits(tables::entries.table, {{QStringLiteral("UnitName"), d.unitName, QStringLiteral("参赛体名称")},
                                        {QStringLiteral("RunGroup"), d.runGroup, QStringLiteral("赛组")},
                                        {QStringLiteral("RunWay"), d.runWay, QStringLiteral("赛道")},
                                        {QStringLiteral("CallRecord"), d.callRecord, QStringLiteral("报名成绩")},
                                        {QStringLiteral("Remark"), d.remark, QStringLiteral("备注")}});
}

// The columns an operator sets; the rest start as a fresh entry's.
ColumnValues draftColumns(const EntryDraft& d, const MeetEvent& event)
{
    return {{QStringLiteral("ItemID"), event.id},         {QStringLiteral("SchoolID"), d.schoolId},
            {QStringLiteral("PlayerID"), d.playerId},     {QStringLiteral("UnitName"), d.unitName},
            {QStringLiteral("RunGroup"), d.runGroup},     {QStringLiteral("RunWay"), d.runWay},
            {QStringLiteral("RecordUnit"), event.recordUnit}, {QStringLiteral("CallRecord"), d.callRecord},
            {QStringLiteral("Remark"), d.remark}};
}

int insertEntry(Db& db, const EntryDraft& d, const MeetEvent& event)
{
    // GameID is written only here, on insert; draftColumns and freshEntryColumns supply the rest,
    // so a new row has the operator's fields plus empty mark, place and StortNO and every flag 0.
    return insertRow(db, tables::entries, ColumnValues{{QStringLiteral("GameID"), d.meetId}}
                                              + draftColumns(d, event) + freshEntryColumns());
}

void updateEntry(Db& db, const EntryDraft& d, const MeetEvent& event)
{
    // Only draftColumns are written on an edit, so mark, place and flags set later keep their
    // values while event, record unit and the operator's fields are rewritten.
    updateRow(db, tables::entries, d.id, draftColumns(d, event), messages::entryGone(),
              {{QStringLiteral("GameID"), d.meetId}});
}

} // namespace

void requireEntrantKind(const MeetEvent& event, bool unit)
{
    if (event.isTeam && !unit)
        throw Error(messages::teamEventTakesUnits());
    if (!event.isTeam && unit)
        throw Error(messages::singleEventTakesAthletes());
}

Entrant athleteEntrant(Db& db, int meetId, int playerId)
{
    const Athlete athlete = loadAthlete(db, playerId);
    // An existing athlete of another meet is refused too, so an entry cannot cross meets.
    if (athlete.meetId != meetId)
        throw Error(QStringLiteral("该运动员不属于本运动会。"));
    return {athlete.schoolId, playerId, athlete.name, athlete.unitShortName, athlete.playerNO};
}

Entrant unitEntrant(Db& db, int schoolId)
{
    const QString shortName = loadUnit(db, schoolId).shortName;
    // A unit has no athlete (-1) and no number; its short name fills both the name and short-name
    // fields.
    return {schoolId, -1, shortName, shortName, QString()};
}

ColumnValues freshEntryColumns()
{
    // MidOut and IsTest are written false too: results entry ranks only
    // entries whose flags are all 0, and a NULL would keep a new entry out.
    ColumnValues columns{{QStringLiteral("PlayNO"), emptyText()},
                         {QStringLiteral("Record"), emptyText()},
                         {QStringLiteral("StortNO"), emptyText()}};
    for (const char* zero : {"NewRecord", "PlayAgain", "Abandon", "Fault", "MidOut", "IsTest", "GetPay"})
        columns.append({QLatin1String(zero), 0});
    return columns;
}

EntryDraft newEntryDraft(const MeetEvent& event, const Entrant& entrant)
{
    EntryDraft d;
    d.meetId = event.meetId;
    d.eventId = event.id;
    d.schoolId = entrant.schoolId;
    d.playerId = entrant.playerId;
    d.unitName = entrant.unitName;
    // The mark starts at the event's starting mark; run group, lane and remark stay empty for the
    // operator.
    d.callRecord = event.startingMark();
    return d;
}

SavedEntry saveEntry(Db& db, const EntryDraft& draft)
{
    checkDraft(draft);
    Transaction tx(db);
    // The event is read inside the transaction, so its record unit and combined flag are those in
    // force when the row is written.
    const MeetEvent event = requireMeetEvent(db, draft.meetId, draft.eventId);
    SavedEntry saved;
    if (draft.id == 0) {
        // Only a new entry is checked against the event's kind, with playerId -1 meaning a unit;
        // an edit skips this check.
        requireEntrantKind(event, draft.playerId == -1);
        saved.id = insertEntry(db, draft, event);
        if (event.isCombined)
            saved.componentIds = createComponentResults(db, saved.id, event.id);
    } else {
        updateEntry(db, draft, event);
        saved.id = draft.id;
    }
    tx.commit();
    return saved;
}

void removeEntry(Db& db, int entryId)
{
    Transaction tx(db);
    // Zero removed rows means the entry was already deleted; throwing before the commit leaves
    // nothing committed.
    if (removeEntriesWhere(db, QStringLiteral("GameUnitID=?"), {entryId}) == 0)
        throw Error(messages::entryGone());
    tx.commit();
}

bool deleteEntry(Db& db, Prompter& prompter, int entryId)
{
    if (!prompter.confirm(messages::confirmDelete(), QStringLiteral("提示"), Prompter::Buttons::YesNo))
        return false;
    removeEntry(db, entryId);
    return true;
}

} // namespace velmora
