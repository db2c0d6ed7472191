#pragma once

#include "core/documents/CheckInCards.h"
#include "core/report/Report.h"

namespace velmora {

// The title over every card: the text as the operator left it (two lines at
// most) and its font size (8 to 20 points).
struct CardTitle {
    QString text;
    int points = 11;
};

// Eight cards to an A4 landscape sheet, four across and two down, in the
// order given.
report::Report checkInCardReport(const std::vector<CheckInCard>& cards, const CardTitle& title);

// One sheet of eight cards without entry data, to fill in by hand.
report::Report blankCardReport(const CardTitle& title);

} // namespace velmora
