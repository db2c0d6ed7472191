#pragma once

#include <QString>
#include <QWidget>

namespace velmora {

struct WindowContext;

// The one instance of a selection window in the run: a child of the top
// window above caller (the main window in the program), created at the
// first use, so its list, ticks and current row stay between uses. Only a
// window of exactly this class counts, not one derived from it.
template <typename Window>
Window& sharedDialog(WindowContext& context, QWidget* caller)
{
    QWidget* top = caller;
    while (top->parentWidget())
        top = top->parentWidget();
    for (Window* w : top->findChildren<Window*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->metaObject() == &Window::staticMetaObject)
            return *w;
    return *new Window(context, top);
}

} // namespace velmora
