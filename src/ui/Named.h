#pragma once

#include <QString>

namespace velmora {

// Gives a control its object name: rights, layouts and tests find controls
// by it.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace velmora
