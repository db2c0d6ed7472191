#pragma once

#include "core/documents/Listing.h"

#include <QList>

namespace velmora {

class Db;

// "成绩公告": the full results of the events, in the order given, as coaches
// read them. Every finisher by place, also beyond the points places, then
// marks not yet placed (the event marked unofficial), then those who dropped
// out, fouled and did not start, each with its status; points only where
// earned; "Q" for a next round's qualifiers; a broken record named; the
// heats' winds where the timing files gave them; one
// mark form throughout ("53.91", "1:02.50", "5.00"). A team's runners stand
// under its name, two to a line.
Listing fullResults(Db& db, const QList<int>& eventIds);

} // namespace velmora
