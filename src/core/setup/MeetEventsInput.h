#pragma once

#include <QString>

#include <optional>

namespace velmora {

// A count typed by the operator (places, lanes), read as a decimal whole
// number; blanks around it are ignored. Anything else raises velmora::Error
// with the conversion message, before anything is written.
int wholeNumber(const QString& text);
// The same for a count that may be left blank: none then.
std::optional<int> optionalWholeNumber(const QString& text);

} // namespace velmora
