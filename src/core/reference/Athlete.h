#pragma once

#include <QString>

namespace velmora {

class Db;

// One athlete (Player) of a meet, with the short name of his unit.
struct Athlete {
    int id = 0;
    int meetId = 0;
    int schoolId = 0;
    QString playerNO;
    QString name;
    QString unitShortName; // empty when his unit is gone
};

// Refuses an unknown athlete with "运动员不存在。".
Athlete loadAthlete(Db& db, int playerId);

} // namespace velmora
