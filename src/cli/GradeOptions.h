#pragma once

#include "cli/CliArgs.h"
#include "core/awards/GradeList.h"

#include <vector>

namespace velmora {
class Db;
}

namespace velmora::cli {

// The options that choose a session's athletes by grade.
QSet<QString> gradeOptions();

// The athletes of --session who reached --grade (electronic timing unless
// --hand-timing), for the list and the certificates alike.
std::vector<GradeRow> gradeRowsOf(Db& db, const CliArgs& args);

} // namespace velmora::cli
