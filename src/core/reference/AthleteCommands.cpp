#include "core/reference/AthleteCommands.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/data/TextFits.h"
#include "core/session/Prompter.h"

namespace velmora {

namespace {

void checkDraft(const AthleteDraft& d)
{
    const bool numbered = d.id == 0 || !d.number.trimmed().isEmpty();
    if (!numbered || d.name.trimmed().isEmpty() || d.schoolId == 0)
        throw Error(messages::requiredFields());
    requireFits(QStringLiteral("Player"), {{QStringLiteral("PlayerNO"), d.number, QStringLiteral("编号")}});
}

void requireUnit(Db& db, int schoolId)
{
    if (!db.exists(QStringLiteral("SELECT SchoolID FROM School WHERE SchoolID=?"), {schoolId}))
        throw Error(messages::unitMissing());
}

// An athlete made before any meet is chosen belongs to none.
void requireMeet(Db& db, int meetId)
{
    if (meetId != kNoMeet
        && !db.exists(QStringLiteral("SELECT GameID FROM Game WHERE GameID=?"), {meetId}))
        throw Error(messages::meetMissing(meetId));
}

// The columns both statements write, in Player's order, with their values.
Params writtenValues(const AthleteDraft& d)
{
    return {d.number, d.schoolId, d.name, d.sex, d.birth, d.height, d.weight, d.isSportMan, d.remark};
}

int insertAthlete(Db& db, AthleteDraft d)
{
    requireMeet(db, d.meetId);
    const int id = Ids::allocate(db, QLatin1Char('E'));
    if (d.number.trimmed().isEmpty()) {
        d.number = QString::number(id);
        checkDraft(d); // a key too long for the number column is refused too
    }
    db.exec(QStringLiteral("INSERT INTO Player(PlayerNO, SchoolID, Name, Sex, Birth, Height, "
                           "Weight, IsSportMan, Remark, PlayerID, GameID) "
                           "VALUES(?,?,?,?,?,?,?,?,?,?,?)"),
            writtenValues(d) + Params{id, d.meetId});
    return id;
}

void updateAthlete(Db& db, const AthleteDraft& d)
{
    const int changed = db.exec(QStringLiteral("UPDATE Player SET PlayerNO=?, SchoolID=?, Name=?, "
                                               "Sex=?, Birth=?, Height=?, Weight=?, IsSportMan=?, "
                                               "Remark=? WHERE PlayerID=?"),
                                writtenValues(d) + Params{d.id});
    if (changed == 0)
        throw Error(messages::athleteMissing());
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
    // Component results hang on the entries; left behind they would belong
    // to nothing.
    db.exec(QStringLiteral("DELETE FROM GameUnitAlmightiness WHERE GameUnitID IN "
                           "(SELECT GameUnitID FROM GameUnit WHERE PlayerID=?)"),
            {playerId});
    db.exec(QStringLiteral("DELETE FROM GameUnit WHERE PlayerID=?"), {playerId});
    db.exec(QStringLiteral("DELETE FROM GameUnitPlayer WHERE PlayerID=?"), {playerId});
    if (db.exec(QStringLiteral("DELETE FROM Player WHERE PlayerID=?"), {playerId}) == 0)
        throw Error(messages::athleteMissing());
}

} // namespace

int saveAthlete(Db& db, const AthleteDraft& draft)
{
    checkDraft(draft);
    Transaction tx(db);
    requireUnit(db, draft.schoolId);
    int id = draft.id;
    if (id == 0) {
        id = insertAthlete(db, draft);
    } else {
        updateAthlete(db, draft);
        carryName(db, id, draft.name);
    }
    tx.commit();
    return id;
}

bool deleteAthlete(Db& db, Prompter& prompter, int playerId)
{
    if (!db.exists(QStringLiteral("SELECT PlayerID FROM Player WHERE PlayerID=?"), {playerId}))
        throw Error(messages::athleteMissing());
    if (!prompter.confirm(messages::confirmDelete(), messages::caption(), Prompter::Buttons::YesNo))
        return false;
    Transaction tx(db);
    removeAthlete(db, playerId);
    tx.commit();
    return true;
}

} // namespace velmora
