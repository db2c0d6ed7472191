#include "core/reference/MeetsDelete.h"

#include "core/data/Db.h"
#include "core/reference/Meet.h"
#include "core/session/Prompter.h"

namespace velmora {

namespace {

const QString kQuestion = QStringLiteral("确认把整个运动会的相关信息都删除吗？");

// Each takes the meet's GameID; dependents first, the meet's events last.
// Component results stay, as they always have; photo-finish times and winds
// go, or they would pass to whatever later takes their keys.
const char* const kCascade[] = {
    "DELETE FROM GameAlmightinessItems WHERE GameItemsID IN "
    "(SELECT GameItemsID FROM GameItems WHERE GameID=?)",
    "DELETE FROM Pay WHERE GameItemID IN (SELECT GameItemsID FROM GameItems WHERE GameID=?)",
    "DELETE FROM SceneItems WHERE ItemID IN (SELECT GameItemsID FROM GameItems WHERE GameID=?)",
    "DELETE FROM HeatWind WHERE ItemID IN (SELECT GameItemsID FROM GameItems WHERE GameID=?)",
    "DELETE FROM FinishTime WHERE GameUnitID IN (SELECT GameUnitID FROM GameUnit WHERE GameID=?)",
    "DELETE FROM GameUnitPlayer WHERE GameUnitID IN "
    "(SELECT GameUnitID FROM GameUnit WHERE GameID=?)",
    "DELETE FROM GameUnit WHERE GameID=?",
    "DELETE FROM GameSchool WHERE GameID=?",
    "DELETE FROM Player WHERE GameID=?",
    "DELETE FROM GameItems WHERE GameID=?",
    "DELETE FROM Game WHERE GameID=?",
};

} // namespace

bool deleteMeet(Db& db, Prompter& prompter, int gameId)
{
    loadMeet(db, gameId);
    if (!prompter.confirm(kQuestion, QStringLiteral("提示"), Prompter::Buttons::YesNo))
        return false;
    Transaction tx(db);
    for (const char* statement : kCascade)
        db.exec(QString::fromLatin1(statement), {gameId});
    tx.commit();
    return true;
}

} // namespace velmora
