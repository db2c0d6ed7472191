#pragma once

#include <QString>

namespace velmora {

// The draw window's list: every event of a meet (the meet bound as the one
// parameter), by category, name and age group.
QString drawEventListSql();

} // namespace velmora
