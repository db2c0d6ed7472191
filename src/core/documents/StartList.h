#pragma once

#include "core/documents/Listing.h"

#include <QList>

namespace velmora {

class Db;

// "出场名单" (heat sheets) of the events, in the order given: each event
// with its meet record and time, then heat by heat with the heat's planned
// start, the entrants by lane with number, name (a team's runners under its
// name, two to a line), unit and entry mark; races up to 200 metres and the
// horizontal jumps get a line for the wind under each heat. An entry mark
// that is still the event's empty-mark template is no seed and stays blank.
Listing startList(Db& db, const QList<int>& eventIds);

} // namespace velmora
