#pragma once

#include <vector>

namespace velmora {

class Db;
class Prompter;

enum class AwardOutcome { NoEntries, Cancelled, Awarded };

struct AwardResult {
    AwardOutcome outcome = AwardOutcome::NoEntries;
    int paidEntries = 0;    // entries holding a place of the points table
    int recordBreakers = 0; // of those, the ones that beat the standing record
    int holderId = -1;      // GameUnitID holding the event's new record, -1 for none
};

// " 系统派分 ": recomputes the points and record flags of every entry of the
// event from its places, in one transaction. Each entry holding a place of
// the event's points table (Pay rows with StortNO > 0) that did not abandon,
// foul, drop out or run as a test (and, in an individual event, has its
// athlete row) gets that place's full points, tied entries alike; one that
// beats the dictionary's standing record also gets the record bonus (the Pay
// row of place 0) and NewRecord, unless its heat ran with a tailwind above
// +2.0 m/s (HeatWind). With oneFewer ("减一录取"), when the event
// admits more places than it has entries, the place equal to the number of
// entries earns nothing. The event's NewRecord and record holder are then
// set afresh from the best record-breaking entry (cleared when there is none).
// Only what changes is written: awarding again with no place changed writes
// nothing.
// Refuses an event without place points; asks (OK/Cancel) before awarding
// an event that already has points.
AwardResult awardPoints(Db& db, Prompter& prompter, int eventId, bool oneFewer);

// One event of a meet-wide award.
struct MeetAward {
    int eventId = 0;
    AwardResult result;
    bool noPointsTable = false; // left alone: the event has no place points
};

// Every event of the meet, in key order, in one transaction: a failure
// leaves every event as it was. Events without place points are left alone
// instead of refused.
std::vector<MeetAward> awardMeet(Db& db, Prompter& prompter, int meetId, bool oneFewer);

} // namespace velmora
