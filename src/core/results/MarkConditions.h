#pragma once

#include <QString>

namespace velmora {

// The mark rules as SQL conditions, for statements that rank a whole event
// at once; they agree with isEmptyMark.

// True when the mark column holds at least one digit (a mark that is not empty).
QString markHasDigitSql(const QString& column);

} // namespace velmora
