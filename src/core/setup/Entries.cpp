#include "core/setup/Entries.h"

#include "core/Messages.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/marks/RecordUnits.h"
#include "core/session/Prompter.h"
#include "core/setup/EntriesComponents.h"

namespace velmora {

namespace {

EntryEvent eventFromRow(const Row& r)
{
    EntryEvent e;
    e.id = r.toInt(QStringLiteral("GameItemsID"));
    e.meetId = r.toInt(QStringLiteral("GameID"));
    e.kind = r.text(QStringLiteral("Kind"));
    e.ageGroup = r.text(QStringLiteral("AgeGroup"));
    e.sex = r.text(QStringLiteral("Sex"));
    e.playItem = r.text(QStringLiteral("PlayItem"));
    e.isTeam = r.toBool(QStringLiteral("IsTeam"));
    e.isCombined = r.toBool(QStringLiteral("IsAlmightiness"));
    e.recordUnit = r.text(QStringLiteral("RecordUnit"));
    e.maskString = r.text(QStringLiteral("MaskString"));
    e.defaultValue = r.text(QStringLiteral("DefaultValue"));
    e.dictionaryId = r.toInt(QStringLiteral("OldItemID"));
    return e;
}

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

// A new entry must be of the event's kind: units enter team events,
// athletes individual ones.
void checkEntrantKind(const EntryEvent& event, const EntryDraft& d)
{
    const bool isUnit = d.playerId == -1;
    if (event.isTeam && !isUnit)
        throw Error(messages::teamEventTakesUnits());
    if (!event.isTeam && isUnit)
        throw Error(messages::singleEventTakesAthletes());
}

int insertEntry(Db& db, const EntryDraft& d, const EntryEvent& event)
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

void updateEntry(Db& db, const EntryDraft& d, const EntryEvent& event)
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

QString EntryEvent::title() const
{
    return ageGroup + sex + playItem;
}

QString EntryEvent::startingMark() const
{
    if (!defaultValue.isEmpty())
        return defaultValue;
    const std::optional<RecordUnit> unit = unitByName(UnitTable::MeetEvents, recordUnit);
    return unit ? unit->emptyMark : QString();
}

void requireMeetEvents(Db& db, int meetId)
{
    if (!db.exists(QStringLiteral("SELECT GameItemsID FROM GameItems WHERE GameID=?"), {meetId}))
        throw Error(QStringLiteral("必须先设置好运动会项目"));
}

EntryEvent requireEntryEvent(Db& db, int meetId, int eventId)
{
    requireMeetEvents(db, meetId);
    const Row r = db.first(QStringLiteral("SELECT * FROM GameItems WHERE GameItemsID=? AND GameID=?"),
                           {eventId, meetId});
    if (r.count() == 0)
        throw Error(QStringLiteral("比赛项目不存在或不属于本运动会。"));
    return eventFromRow(r);
}

Entrant athleteEntrant(Db& db, int meetId, int playerId)
{
    const Row r = db.first(QStringLiteral("SELECT Player.GameID, Player.SchoolID, Player.Name, "
                                          "Player.PlayerNO, School.ShortName FROM Player "
                                          "LEFT JOIN School ON Player.SchoolID=School.SchoolID "
                                          "WHERE Player.PlayerID=?"),
                           {playerId});
    if (r.count() == 0)
        throw Error(messages::athleteMissing());
    if (r.toInt(QStringLiteral("GameID")) != meetId)
        throw Error(QStringLiteral("该运动员不属于本运动会。"));
    return {r.toInt(QStringLiteral("SchoolID")), playerId, r.text(QStringLiteral("Name")),
            r.text(QStringLiteral("ShortName")), r.text(QStringLiteral("PlayerNO"))};
}

Entrant unitEntrant(Db& db, int schoolId)
{
    const Row r = db.first(QStringLiteral("SELECT ShortName FROM School WHERE SchoolID=?"), {schoolId});
    if (r.count() == 0)
        throw Error(messages::unitMissing());
    const QString shortName = r.text(QStringLiteral("ShortName"));
    return {schoolId, -1, shortName, shortName, QString()};
}

EntryDraft newEntryDraft(const EntryEvent& event, const Entrant& entrant)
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
    const EntryEvent event = requireEntryEvent(db, draft.meetId, draft.eventId);
    SavedEntry saved;
    if (draft.id == 0) {
        checkEntrantKind(event, draft);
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
