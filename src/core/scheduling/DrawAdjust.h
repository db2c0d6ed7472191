#pragma once

#include <QString>

#include <vector>

namespace velmora {

class Db;

struct LaneSeat {
    int heat = 0;
    int lane = 0;

    friend bool operator==(const LaneSeat&, const LaneSeat&) = default;
};

// Why an entrant is marked in the adjustment grid.
enum class SeatConflict {
    None,
    SameHeat, // another entrant of the unit is in the same heat (red)
    SameLane  // another entrant of the unit has the same lane number (blue)
};

struct SeatedEntrant {
    LaneSeat seat;
    // Entrant name, line break, unit short name; a marked entrant's name is
    // in "【" "】".
    QString text;
    SeatConflict conflict = SeatConflict::None;
};

struct AdjustmentView {
    int entryCount = 0; // every entry of the event, seated or not
    // Entries whose heat and lane are both numbers from 1. Conflicts are
    // marked only once the event is drawn; a heat conflict outweighs a lane one.
    std::vector<SeatedEntrant> seated;
};

AdjustmentView adjustmentView(Db& db, int eventId);

// Swaps whoever sits at the two seats of the event (either may be empty, so
// one entrant moves), in one transaction.
void swapSeats(Db& db, int eventId, LaneSeat a, LaneSeat b);

} // namespace velmora
