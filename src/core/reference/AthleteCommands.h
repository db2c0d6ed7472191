#pragma once

#include "core/reference/Athletes.h"
#include "core/session/SessionContext.h"

#include <QString>

namespace velmora {

class Db;
class Prompter;

// An athlete as the athletes window or a command hands him over for saving.
struct AthleteDraft {
    int id = 0;           // 0: a new athlete
    int meetId = kNoMeet; // the meet a new athlete joins; an edit keeps his own
    QString number;       // PlayerNO; a new athlete given none is numbered with his key
    int schoolId = 0;     // 0: no unit chosen
    QString name;
    QString sex;
    QString birth;
    QString height;
    QString weight;
    bool isSportMan = false;
    QString remark;
};

// Saves the athlete in one transaction and returns his key. A new athlete
// gets his key from counter 'E' and joins the draft's meet (kNoMeet when no
// meet is chosen); an edit keeps his meet and carries his name, as typed, into
// the copies his entries (GameUnit.UnitName) and team memberships
// (GameUnitPlayer.PlayerName) hold. Refuses, writing nothing, a blank name,
// no unit or an edit's blank number (the required-fields message), a number
// too long for its column, a unit or meet that does not exist, and an edit of
// an athlete who is gone.
int saveAthlete(Db& db, const AthleteDraft& draft);

// Refuses an athlete who is gone; asks "确认删除吗?" (Yes/No) and on Yes
// deletes him with his individual entries, their combined-event component
// results and his team memberships, in one transaction. Returns whether he
// was deleted.
bool deleteAthlete(Db& db, Prompter& prompter, int playerId);

} // namespace velmora
