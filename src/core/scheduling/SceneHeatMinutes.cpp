/*
 * Presets a heat's length in minutes from an event name by looking the name up in a fixed rule
 * table.
 */
#include "core/scheduling/SceneHeatMinutes.h"

namespace velmora {

namespace {

struct HeatRule {
    const char* names;
    int minutes;
};

constexpr HeatRule kRules[] = {
    {"60米100米110米200米", 3},
    {"400米200米栏", 4},
    {"400米栏4×100米接力4*100米接力", 5},
    {"800米1000米4×200米接力4*200米接力", 7},
    {"1500米4×400米接力4*400米接力", 8},
    {"3000米竞走", 15},
    {"5000米竞走", 20},
};

constexpr int kOtherMinutes = 3;

} // namespace

int heatMinutesFor(const QString& playItem)
{
    if (playItem.isEmpty())
        return kOtherMinutes;
    for (const HeatRule& rule : kRules)
        if (QString::fromUtf8(rule.names).contains(playItem))
            return rule.minutes;
    return kOtherMinutes;
}

} // namespace velmora
