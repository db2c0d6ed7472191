#pragma once

#include <QString>

namespace velmora {

// The number a mark stands for: a plain number, or sexagesimal parts joined
// by ":" (" 1:02.50" is 62.5 seconds, "1:00:00.00" is 3600). Blank or "."
// alone reads as 0. Throws Error for text that is not a number.
double markValue(const QString& mark);

// Scoring standards whose tables are in centimetres: the men's and women's
// high jump, long jump and pole vault.
bool isCentimetreStandard(int standardKey);

// The value a combined-event scoring standard takes: metres become
// centimetres for the jumps.
double standardValue(const QString& mark, int standardKey);

} // namespace velmora
