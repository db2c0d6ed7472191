#pragma once

#include <QString>

namespace velmora {

// The number officials know an entrant by: the unit's number in a team
// event, the athlete's otherwise. As SQL over the entry's School s and
// Player p: for the entrants of one event,
QString entrantNumberSql(bool teamEvent);
// and for entrants of many events, over their GameItems i as well.
QString entrantNumberSql();

} // namespace velmora
