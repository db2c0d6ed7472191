#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace velmora {

class Db;

// One meet (Game).
struct Meet {
    int id = 0;
    QString name;
    QString place; // the venue
    QDate fromDate;
    QDate toDate;
};

// The meet; none when there is no such meet.
std::optional<Meet> findMeet(Db& db, int gameId);
// The meet; refuses an unknown one with "编号为 N 的运动会不存在。".
Meet loadMeet(Db& db, int gameId);
// Refuses an unknown meet as loadMeet does.
void requireMeet(Db& db, int gameId);

} // namespace velmora
