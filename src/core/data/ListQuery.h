#pragma once

#include "core/data/Db.h"

#include <QString>

namespace velmora {

// A list query with its bound values.
struct ListQuery {
    QString sql;
    Params params;
};

} // namespace velmora
