/*
 * Moves values between record columns and the four kinds of bound editor. prepareFieldEditor
 * should run first so a date edit gets its format and blank minimum; showFieldValue then writes a
 * column value into the widget, fieldEditorValue reads it back in the form the column's kind
 * stores, and onFieldEdited connects the widget's change signal to a callback. The date 1900-01-01
 * is the blank date: it shows as a space and is read back as a null value.
 */
#include "ui/maintenance/MaintenanceFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace velmora {

namespace {

// Used as the date edit's minimum, which the special value text shows as a blank.
const QDate kNoDate(1900, 1, 1);
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QString textOf(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime when = value.toDateTime();
        // A date-time at midnight shows as a date only; any other time shows with hours, minutes
        // and seconds.
        return when.time() == QTime(0, 0) ? when.toString(kDateFormat)
                                          : when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return value.toString();
}

QDate dateOf(const QVariant& value)
{
    if (value.isNull())
        return kNoDate;
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // Only the first ten characters are parsed, so text holding a time after the date still gives
    // its date; text that does not parse gives the blank date.
    const QDate date = QDate::fromString(value.toString().left(10), kDateFormat);
    return date.isValid() ? date : kNoDate;
}

} // namespace

void prepareFieldEditor(QWidget* editor)
{
    if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        date->setDisplayFormat(kDateFormat);
        date->setCalendarPopup(true);
        date->setMinimumDate(kNoDate);
        date->setSpecialValueText(QStringLiteral(" "));
    }
}

void showFieldValue(QWidget* editor, const QVariant& value)
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(textOf(value));
        edit->setCursorPosition(0);
    } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // In a fixed list, findText gives -1 when no item matches, leaving no item chosen.
        if (box->isEditable())
            box->setEditText(textOf(value));
        else
            box->setCurrentIndex(box->findText(textOf(value)));
    } else if (auto* check = qobject_cast<QCheckBox*>(editor)) {
        check->setChecked(value.toBool());
    } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        date->setDate(dateOf(value));
    }
}

QVariant fieldEditorValue(const QWidget* editor, FieldKind kind)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(editor))
        return edit->text();
    if (auto* box = qobject_cast<const QComboBox*>(editor))
        return box->currentText();
    if (auto* check = qobject_cast<const QCheckBox*>(editor))
        return check->isChecked();
    if (auto* date = qobject_cast<const QDateEdit*>(editor)) {
        // A blank date is read back as a null value.
        if (date->date() == kNoDate)
            return {};
        // A Date column gets the date at midnight; any other kind gets the date as yyyy-MM-dd
        // text.
        return kind == FieldKind::Date ? QVariant(QDateTime(date->date(), QTime(0, 0)))
                                       : QVariant(date->date().toString(kDateFormat));
    }
    return {};
}

void onFieldEdited(QWidget* editor, QObject* receiver, const std::function<void()>& changed)
{
    // textEdited fires only on typing, while the combo, check box and date signals also fire when
    // showFieldValue sets them, so callers must ignore changes they make themselves.
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        QObject::connect(edit, &QLineEdit::textEdited, receiver, changed);
    else if (auto* box = qobject_cast<QComboBox*>(editor))
        QObject::connect(box, &QComboBox::currentTextChanged, receiver, changed);
    else if (auto* check = qobject_cast<QCheckBox*>(editor))
        QObject::connect(check, &QCheckBox::toggled, receiver, changed);
    else if (auto* date = qobject_cast<QDateEdit*>(editor))
        QObject::connect(date, &QDateEdit::dateChanged, receiver, changed);
}

} // namespace velmora
