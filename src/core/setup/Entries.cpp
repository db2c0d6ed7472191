#include "core/setup/Entries.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/reference/Athlete.h"
#include "core/reference/Unit.h"
#include "core/session/Prompter.h"
#include "core/setup/EntriesComponents.h"

namespace velmora {

namespace {

// Texts longer than their column would be cut or refused by the server;
// the operator reads which field is too long instead.
void requireFits(const QString& text, int width, const QString& label)
{
    if (text.size() > width)
        throw Error(QStringLiteral("%1最多%2个字符。").arg(label).arg(width));
}

void checkDraft(const EntryDraft& d)
{
    if (d.schoolId == 0)
        throw Error(messages::requiredFields());
    requireFits(d.unitName, 255, QStringLiteral("参赛体名称"));
    requireFits(d.runGroup, 10, QStringLiteral("赛组"));
    requireFits(d.runWay, 10, QStringLiteral("赛道"));
    requireFits(d.callRecord, 50, QStringLiteral("报名成绩"));
    requireFits(d.remark, 255, QStringLiteral("备注"));
}

int insertEntry(Db& db, const EntryDraft& d, const MeetEvent& event)
{
    const int id = Ids::allocate(db, QLatin1Char('I'));
    // MidOut and IsTest are written false too: results entry ranks only
    // entries whose flags are all 0, and a NULL would keep a new entry out.
    db.exec(QStringLiteral(
                "INSERT INTO GameUnit(GameUnitID, GameID, ItemID, SchoolID, PlayerID, UnitName, "
                "PlayNO, RunGroup, RunWay, RecordUnit, CallRecord, Record, StortNO, NewRecord, "
                "PlayAgain, Abandon, Fault, MidOut, IsTest, GetPay, Remark) "
                "VALUES(?,?,?,?,?,?,'',?,?,?,?,'','',0,0,0,0,0,0,0,?)"),
            {id, d.meetId, event.id, d.schoolId, d.playerId, d.unitName, d.runGroup, d.runWay,
             event.recordUnit, d.callRecord, d.remark});
    return id;
}

void updateEntry(Db& db, const EntryDraft& d, const MeetEvent& event)
{
    const int changed = db.exec(
        QStringLiteral("UPDATE GameUnit SET ItemID=?, SchoolID=?, PlayerID=?, UnitName=?, "
                       "RunGroup=?, RunWay=?, RecordUnit=?, CallRecord=?, Remark=? "
                       "WHERE GameUnitID=? AND GameID=?"),
        {event.id, d.schoolId, d.playerId, d.unitName, d.runGroup, d.runWay, event.recordUnit,
         d.callRecord, d.remark, d.id, d.meetId});
    if (changed == 0)
        throw Error(messages::entryGone());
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
    if (athlete.meetId != meetId)
        throw Error(QStringLiteral("该运动员不属于本运动会。"));
    return {athlete.schoolId, playerId, athlete.name, athlete.unitShortName, athlete.playerNO};
}

Entrant unitEntrant(Db& db, int schoolId)
{
    const QString shortName = loadUnit(db, schoolId).shortName;
    return {schoolId, -1, shortName, shortName, QString()};
}

EntryDraft newEntryDraft(const MeetEvent& event, const Entrant& entrant)
{
    EntryDraft d;
    d.meetId = event.meetId;
    d.eventId = event.id;
    d.schoolId = entrant.schoolId;
    d.playerId = entrant.playerId;
    d.unitName = entrant.unitName;
    d.callRecord = event.startingMark();
    return d;
}

SavedEntry saveEntry(Db& db, const EntryDraft& draft)
{
    checkDraft(draft);
    Transaction tx(db);
    const MeetEvent event = requireMeetEvent(db, draft.meetId, draft.eventId);
    SavedEntry saved;
    if (draft.id == 0) {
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
    // Team members go with the entry too; left behind they would belong to
    // no entry at all.
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM GameUnitAlmightiness WHERE GameUnitID=?"), {entryId});
    db.exec(QStringLiteral("DELETE FROM GameUnitPlayer WHERE GameUnitID=?"), {entryId});
    if (db.exec(QStringLiteral("DELETE FROM GameUnit WHERE GameUnitID=?"), {entryId}) == 0)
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
