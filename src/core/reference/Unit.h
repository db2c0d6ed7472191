#pragma once

#include <QString>

namespace velmora {

class Db;

// One unit (School): a school or club that enters athletes and teams.
struct Unit {
    int id = 0;
    QString name;
    QString shortName;
};

// Refuses an unknown unit with "单位不存在。".
Unit loadUnit(Db& db, int schoolId);

} // namespace velmora
