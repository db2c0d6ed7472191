#pragma once

#include <QString>

class QBoxLayout;
class QLineEdit;
class QWidget;

namespace velmora {

// "当前操作的运动会是：" (LblGameName) and the current meet's name beside it,
// read only (EditGameName), added to row; returns the name field.
QLineEdit* addCurrentMeetField(QBoxLayout* row, QWidget* parent, const QString& meetName);

} // namespace velmora
