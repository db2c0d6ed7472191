#pragma once

#include "core/setup/EntriesList.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

// The meet's athletes with their unit's short name, for the athlete
// selection; athletes without a known unit are not offered.
ListQuery athleteChoicesQuery(int meetId);

// The drop-down values of the athlete selection: the distinct sexes and unit
// short names of the meet's athletes.
struct AthleteFilterChoices {
    QStringList sexes;
    QStringList shortNames;
};
AthleteFilterChoices athleteFilterChoices(Db& db, int meetId);

// A unit that already has athletes in the meet.
struct UnitChoice {
    int schoolId = 0;
    QString shortName;
};
std::vector<UnitChoice> unitsWithAthletes(Db& db, int meetId);

// What the quick athlete dialog gathers.
struct QuickAthlete {
    QString playerNO; // at most 6 characters
    QString name;
    int schoolId = 0; // 0: no unit chosen
    QString sex;
};

// Adds the athlete to the meet (key from mark 'E'; birth, height, weight and
// remark empty; not a sports student) and returns the key. Refuses with
// "编号必须录入", "姓名必须录入", or when the number is too long or no unit
// is chosen.
int addAthleteFast(Db& db, int meetId, const QuickAthlete& athlete);

} // namespace velmora
