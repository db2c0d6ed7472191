#pragma once

#include "core/results/Standings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace velmora {

class Db;

// One line of the unit ranking list.
struct StandingLine {
    int rank = 0; // position in the list, never stored
    int schoolId = 0;
    QString name;    // School.Name
    QString master;  // "领队"
    QString contact; // "教练员"
    double runTotal = 0;
    int breaks = 0;
    std::array<int, 8> places{}; // NO1 … NO8

    bool operator==(const StandingLine&) const = default;
};

// The meet's units with points (RunTotal > 0), best first: more points, then
// more records broken, then more first places, second places … eighth
// places; units equal on all of these follow in unit order.
std::vector<StandingLine> standingsRanking(Db& db, int meetId);

// The same ranking of the figures "统计" would compute for the choice now,
// read without writing them.
std::vector<StandingLine> standingsAsComputed(Db& db, int meetId, const QStringList& ageGroups, StandingsSex sex);

} // namespace velmora
