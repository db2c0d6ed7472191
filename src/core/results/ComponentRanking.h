#pragma once

#include <QString>

namespace velmora {

class Db;

// "分项排名": places the rows of one component of the combined event from
// scratch, in one transaction, by the ranking rule in the direction of the
// component's record unit (times ascending, distances descending); rows
// that abandoned or fouled, and rows without a mark, keep an empty place.
// Returns false, changing nothing, when the component has no rows. Refuses
// an event that is not combined, an empty component name and a record unit
// that cannot be ranked.
bool rankComponent(Db& db, int eventId, const QString& component);

} // namespace velmora
