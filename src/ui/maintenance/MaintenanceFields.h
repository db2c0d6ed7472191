#pragma once

#include "core/query/FieldKind.h"

#include <QVariant>

#include <functional>

class QObject;
class QWidget;

namespace velmora {

// Input fields bound to a record column, by widget type: QLineEdit,
// QComboBox, QCheckBox or QDateEdit (whose blank minimum stands for no date).

// Sets the widget up for binding (a date field gets its blank minimum).
void prepareFieldEditor(QWidget* editor);
void showFieldValue(QWidget* editor, const QVariant& value);
// The value typed or chosen, as the column of that kind stores it.
QVariant fieldEditorValue(const QWidget* editor, FieldKind kind);
// Calls changed each time the operator changes the widget's value.
void onFieldEdited(QWidget* editor, QObject* receiver, const std::function<void()>& changed);

} // namespace velmora
