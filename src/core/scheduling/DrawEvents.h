#pragma once

#include "core/scheduling/RunOrder.h"

#include <optional>
#include <vector>

namespace velmora {

class Db;

// What the operator chose for a draw.
struct DrawSettings {
    DrawMethod method = DrawMethod::Random;
    HeatFill fill = HeatFill::FirstHeats;
    int unusableLane = 0;
    // The random draw's seed, for a draw that must be repeatable; the
    // clock's when none is given.
    std::optional<quint32> seed;
};

// An event to draw with its lane count (entrants a heat) as listed; none
// draws with the event's own.
struct EventDraw {
    int eventId = 0;
    std::optional<int> lanes;
};

struct DrawnEvent {
    int eventId = 0;
    int lanes = 0;
    int entrants = 0;
    int heats = 0;
};

struct DrawReport {
    quint32 seed = 0; // the seed the random draw used
    std::vector<DrawnEvent> events;
};

// Draws the events in order, each in its own transaction: every entry's heat
// and lane, the event's lane count and its drawn flag (an event without
// entries is marked drawn too). A lane count below 1, an unknown event or a
// failed write refuses that event only, leaving it as it was; the others are
// drawn, and then one velmora::Error names every refused event with its
// reason ("以下项目未能编排：…"). An event drawn alone is refused with its own
// message. Each event's random keys come from its own seed, taken in turn
// from a generator seeded once. Call it outside a transaction.
DrawReport drawEvents(Db& db, const std::vector<EventDraw>& events, const DrawSettings& settings);

// The event's entries in the method's order: by unit for the random draw,
// best entry mark first for the others (a blank position counts as "0", an
// empty or missing mark is the lowest); equal keys in order of entry.
std::vector<DrawEntrant> drawEntrants(Db& db, int eventId, DrawMethod method, bool largerIsBetter);

// Writes each entry's heat (RunGroup) and lane (RunWay) as decimal text.
void FillArrayToQuery(Db& db, const std::vector<DrawPlace>& places);

} // namespace velmora
