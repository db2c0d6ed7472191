#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace velmora {

// A flat, text-only button of a window's tool bar under its object name
// (rights tags and tests find buttons by it).
QToolButton* toolButton(QWidget* parent, const QString& name, const QString& caption);

} // namespace velmora
