#pragma once

#include "core/scheduling/NextRoundInput.h"

#include <functional>

namespace velmora {

class Db;
struct SessionContext;

// Where the operator reviews what was just written before the step goes on
// (the components and points windows); each is given the new event.
struct NextRoundPauses {
    std::function<void(int eventId)> components; // combined events only
    std::function<void(int eventId)> points;
};

struct NextRoundResult {
    int eventId = 0;
    int entrants = 0;
    int heats = 0;
};

// Creates the next round of the source event in three pieces, each its own
// transaction, committed before the pause that follows it:
//  1. the new event (and, for a combined event, its components from the
//     dictionary), then the components pause;
//  2. its default points table (team events doubled, combined ones not),
//     then the points pause;
//  3. an entry per source entry placed 1..qualifiers (a place that is not a
//     number is not a place; all tied at the last place go through) with its
//     previous mark as entry mark and a team's members, PlayAgain set on the
//     qualifiers' source entries, and the seeds-most-favoured draw.
// Raises velmora::Error before anything is written for an unknown source
// event, a meet or record-points setting that is not a number, or a lane
// count below 1; a failing piece leaves the pieces before it committed.
NextRoundResult createNextRound(Db& db, const SessionContext& session,
                                const NextRoundSettings& settings,
                                const NextRoundPauses& pauses = {});

} // namespace velmora
