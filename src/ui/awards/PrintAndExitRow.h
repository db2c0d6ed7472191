#pragma once

#include <QString>

#include <functional>

class QDialog;
class QHBoxLayout;

namespace velmora {

// The row at the foot of a certificate window: its print button, named and
// captioned as given, then "退出" (BtnExit), which closes the window.
QHBoxLayout* printAndExitRow(QDialog* window, const char* printName, const QString& printCaption,
                             const std::function<void()>& print);

} // namespace velmora
