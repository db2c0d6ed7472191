#pragma once

#include <Qt>

namespace velmora {

// Header roles every grid model answers for its columns (horizontal
// headers): the field name behind the column (for sorting and the query
// builder) and its FieldKind (as int).
enum GridRole {
    FieldNameRole = Qt::UserRole + 100,
    FieldKindRole,
};

} // namespace velmora
