#pragma once

#include <QList>

class QAbstractButton;
class QLineEdit;

namespace velmora {

// Enter in each field moves to the next one; Enter in the last presses the
// button.
void chainEnterKeys(const QList<QLineEdit*>& fields, QAbstractButton* finalButton);

// A password field whose input shows as "*".
void maskWithStars(QLineEdit* edit);

} // namespace velmora
