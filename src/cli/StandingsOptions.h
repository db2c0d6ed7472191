#pragma once

#include "cli/CliArgs.h"
#include "core/results/Standings.h"

namespace velmora::cli {

// --age-group G (repeatable; every group when none is given).
QStringList ageGroupOptions(const CliArgs& args);

// --sex total|male|female|mixed (total when not given).
StandingsSex sexOption(const CliArgs& args);

} // namespace velmora::cli
