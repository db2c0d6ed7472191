#pragma once

#include <QString>

namespace velmora {

// Gives a control its object name: rights, layouts and tests find controls
// by it.
template <typename W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

template <typename W>
W* named(W* widget, const char* name)
{
    return named(widget, QString::fromLatin1(name));
}

} // namespace velmora
