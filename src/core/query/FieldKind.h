#pragma once

#include <QMetaType>

namespace velmora {

// How the query builder treats a grid column, from its field's type.
enum class FieldKind { Number, YesNo, Date, Text };

FieldKind fieldKindOf(QMetaType type);

} // namespace velmora
