/*
 * Turns a mark's value into combined-event points by looking up the scoring standard and applying
 * its A × base^C formula, where base is the value's distance from B on the scoring side.
 */
#include "core/results/CombinedPoints.h"

#include "core/reference/ScoringStandards.h"

#include <cmath>

namespace velmora {

int combinedPoints(int standardKey, double value)
{
    const std::optional<ScoringStandard> standard = scoringStandard(standardKey);
    if (!standard)
        return 0;
    const long double base = standard->isTrack() ? (long double)standard->b - value
                                                 : value - (long double)standard->b;
    // A value at B, or on the wrong side of it, scores 0 here, which also keeps std::pow off a
    // negative base that a fractional C could turn into NaN.
    if (base <= 0)
        return 0;
    return int(std::trunc((long double)standard->a * std::pow(base, (long double)standard->c)));
}

} // namespace velmora
