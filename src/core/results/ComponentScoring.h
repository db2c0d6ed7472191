#pragma once

#include <QString>

namespace velmora {

class Db;

// "全能评分": gives every row of the combined-event tab (of the chosen
// component only, when one is given) its points, in one transaction: the
// mark's value under the row's scoring standard (seconds for times, metres,
// centimetres for the jumps); 0 for a row that abandoned or fouled or whose
// value is 0. A mark that is not a number refuses the whole scoring and
// leaves every row as it was. Returns the number of rows scored. Refuses an
// event that is not a combined event.
int scoreComponents(Db& db, int eventId, const QString& component = {});

} // namespace velmora
