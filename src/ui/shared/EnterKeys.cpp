/*
 * Wires Enter in a sequence of line edits to move focus forward and press a button at the end, and
 * masks a password field with stars.
 */
#include "ui/shared/EnterKeys.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace velmora {

void chainEnterKeys(const QList<QLineEdit*>& fields, QAbstractButton* finalButton)
{
    for (int i = 0; i < fields.size(); ++i) {
        QLineEdit* field = fields[i];
        // Each field but the last passes focus on; with a single field Enter presses the button at
        // once, and an empty list connects nothing.
        if (i + 1 < fields.size()) {
            QLineEdit* next = fields[i + 1];
            QObject::connect(field, &QLineEdit::returnPressed, next,
                             [next] { next->setFocus(Qt::TabFocusReason); });
        } else {
            QObject::connect(field, &QLineEdit::returnPressed, finalButton, &QAbstractButton::click);
        }
    }
}

void maskWithStars(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    // 42 is the character code of "*", replacing the style's own mask character.
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

} // namespace velmora
