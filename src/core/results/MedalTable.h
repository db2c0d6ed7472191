#pragma once

#include "core/documents/Listing.h"
#include "core/results/Standings.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

class Db;

// One unit's line of the medal table.
struct MedalLine {
    int rank = 0; // units equal in golds, silvers and bronzes share it
    int schoolId = 0;
    QString name; // School.Name
    int gold = 0;
    int silver = 0;
    int bronze = 0;
    int total() const { return gold + silver + bronze; }
};

// "奖牌榜": the entries placed first, second and third in the meet's scoring
// events of the chosen age groups and sex, counted per unit (a shared place
// gives each entry its medal; a team entry wins one). Units with a medal,
// most golds first, then silvers, then bronzes; equal units share a rank and
// follow in unit order. Reads the stored places only.
std::vector<MedalLine> medalTable(Db& db, int meetId, const QStringList& ageGroups, StandingsSex sex);

// The medal table to print or to write as a workbook, named after the
// choice ("男子奖牌榜"), under the meet's head.
Listing medalListing(Db& db, int meetId, const QStringList& ageGroups, StandingsSex sex);

} // namespace velmora
