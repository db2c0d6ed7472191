#pragma once

#include <QString>

namespace velmora {

// A count typed by the operator (places, lanes), read as a decimal whole
// number; blanks around it are ignored. Anything else raises velmora::Error
// with the conversion message, before anything is written.
int wholeNumber(const QString& text);

} // namespace velmora
