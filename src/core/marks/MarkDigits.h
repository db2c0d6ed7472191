#pragma once

#include <QChar>

namespace velmora {

// Marks hold ASCII digits only; a full-width digit typed through an input
// method is not one.
inline bool isMarkDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace velmora
