/*
 * Saves and deletes athletes. A save checks the draft before opening a transaction. Inside it, the
 * save requires the unit and then either inserts a new athlete, numbering him with his allocated
 * key when no number is given, or updates him and copies his name into his entries and team
 * memberships. A delete checks that he exists and asks for confirmation. It then removes his
 * entries, his team places and his Player row in one transaction.
 */
#include "core/reference/AthleteCommands.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/EntryRemoval.h"
#include "core/data/Ids.h"
#include "core/data/KeyedTables.h"
#include "core/data/TextFits.h"
#include "core/reference/Meet.h"
#include "core/session/Prompter.h"

namespace velmora {

namespace {

void checkDraft(const AthleteDraft& d)
{
    // A new athlete may come without a number because insertAthlete gives him his key; an edit
    // must keep one.
    const bool numbered = d.id == 0 || !d.number.trimmed().isEmpty();
    if (!numbered || d.name.trimmed().isEmpty() || d.schoolId == 0)
        throw Error(messages::requiredFields());
    requireFits(tables::athletes.table, {{QStringLiteral("PlayerNO"), d.number, QStringLiteral("编号")},
                                         {QStringLiteral("Name"), d.name, QStringLiteral("姓名")}});
}

void requireUnit(Db& db, int schoolId)
{
    if (!db.exists(QStringLiteral("SELECT SchoolID FROM School WHERE SchoolID=?"), {schoolId}))
        throw Error(messages::unitMissing());
}

// The columns every save writes, with their values.
ColumnValues savedColumns(const AthleteDraft& d)
{
    return {{QStringLiteral("PlayerNO"), d.number},
            {QStringLiteral("SchoolID"), d.schoolId},
            {QStringLiteral("Name"), d.name},
            {QStringLiteral("Sex"), d.sex},
            {QStringLiteral("Birth"), d.birth},
            {QStringLiteral("Height"), d.height},
            {QStringLiteral("Weight"), d.weight},
            {QStringLiteral("IsSportMan"), d.isSportMan},
            {QStringLiteral("Remark"), d.remark}};
}

// A new athlete joins the meet; without a number he is numbered with his key.
int insertAthlete(Db& db, AthleteDraft d)
{
    if (d.meetId != kNoMeet) // made before any meet is chosen, he belongs to none
        requireMeet(db, d.meetId);
    // The key is taken before the number is filled because a blank number becomes this key, so key
    // 412 gives PlayerNO "412".
    const int id = Ids::allocate(db, tables::athletes.keyMark);
    if (d.number.trimmed().isEmpty()) {
        d.number = QString::number(id);
        checkDraft(d); // a key too long for the number column is refused too
    }
    // GameID is written only here, so an update, which writes savedColumns alone, leaves his meet
    // as it was.
    insertRow(db, tables::athletes, id, savedColumns(d) + ColumnValues{{QStringLiteral("GameID"), d.meetId}});
    return id;
}

// His entries and team memberships show his name; they are kept in step.
void carryName(Db& db, int playerId, const QString& name)
{
    db.exec(QStringLiteral("UPDATE GameUnit SET UnitName=? WHERE PlayerID=?"), {name, playerId});
    db.exec(QStringLiteral("UPDATE GameUnitPlayer SET PlayerName=? WHERE PlayerID=?"),
            {name, playerId});
}

void removeAthlete(Db& db, int playerId)
{
    removeEntriesWhere(db, QStringLiteral("PlayerID=?"), {playerId});
    // His places in other units' teams.
    db.exec(QStringLiteral("DELETE FROM GameUnitPlayer WHERE PlayerID=?"), {playerId});
    // Zero deleted rows means he vanished after deleteAthlete's check; the throw skips the commit.
    if (db.exec(QStringLiteral("DELETE FROM Player WHERE PlayerID=?"), {playerId}) == 0)
        throw Error(messages::athleteMissing());
}

} // namespace

int saveAthlete(Db& db, const AthleteDraft& draft)
{
    // The draft is checked before the transaction opens, so a bad draft never starts one.
    checkDraft(draft);
    Transaction tx(db);
    requireUnit(db, draft.schoolId);
    int id = draft.id;
    if (id == 0) {
        id = insertAthlete(db, draft);
    } else {
        updateRow(db, tables::athletes, id, savedColumns(draft), messages::athleteMissing());
        carryName(db, id, draft.name);
    }
    tx.commit();
    return id;
}

bool deleteAthlete(Db& db, Prompter& prompter, int playerId)
{
    if (!db.exists(QStringLiteral("SELECT PlayerID FROM Player WHERE PlayerID=?"), {playerId}))
        throw Error(messages::athleteMissing());
    // Existence is checked before asking, so the operator is never asked about an athlete already
    // gone; No returns false with nothing written.
    if (!prompter.confirm(messages::confirmDelete(), messages::caption(), Prompter::Buttons::YesNo))
        return false;
    Transaction tx(db);
    removeAthlete(db, playerId);
    tx.commit();
    return true;
}

} // namespace velmora
