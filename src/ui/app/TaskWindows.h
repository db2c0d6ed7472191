#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace velmora {

struct WindowContext;

using TaskWindowFactory = std::function<QDialog*(WindowContext&, QWidget* parent)>;

// The task windows the menu can open, by window key (class name). A menu
// item whose window is not listed stays disabled.
TaskWindowFactory taskWindowFactory(const QString& key);

} // namespace velmora
