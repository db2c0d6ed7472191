#pragma once

#include "core/scheduling/NextRoundInput.h"

#include <functional>

namespace velmora {

class Db;
struct SessionContext;

// Where the operator reviews what was just written before the command goes
// on (the components and points windows); each is given the new event.
struct NextRoundPauses {
    std::function<void(int eventId)> components; // combined events only
    std::function<void(int eventId)> points;
};

struct NextRoundResult {
    int eventId = 0;
    int entrants = 0;
    int heats = 0;
};

// Creates the next round of the source event:
//  1. the new event (and, for a combined event, its components from the
//     dictionary), then the components pause;
//  2. its default points table (team events doubled, combined ones not),
//     then the points pause;
//  3. an entry per source entry placed 1..qualifiers (a place that is not a
//     number is not a place; all tied at the last place go through) with its
//     previous mark as entry mark and a team's members, PlayAgain set on the
//     qualifiers' source entries, and the seeds-most-favoured draw.
// Without pauses all of it is one transaction. Each pause the operator is
// given ends a transaction, so the window's reviewer sees the written event;
// a failure after a pause keeps what was committed before it (see
// discardNextRound). Raises velmora::Error before anything is written for an
// unknown source event, a meet or record-points setting that is not a
// number, or a lane count below 1.
NextRoundResult createNextRound(Db& db, const SessionContext& session,
                                const NextRoundSettings& settings,
                                const NextRoundPauses& pauses = {});

// Removes a next round the operator abandoned before its qualifiers were
// entered: the event, its points table, components and session places, in
// one transaction. Refuses an event that already has entries.
void discardNextRound(Db& db, int eventId);

} // namespace velmora
