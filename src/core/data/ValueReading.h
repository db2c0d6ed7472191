#pragma once

#include <QString>
#include <QVariant>

namespace velmora {

// How a value a driver hands back reads as text, as a number and as yes or
// no, wherever it is read from: NULL reads as empty text, 0 or false; text
// reads as the number it spells (0 when none) and as yes unless it is
// empty, "0", "false" or "f".
QString textOf(const QVariant& v);
double numberOf(const QVariant& v);
bool flagOf(const QVariant& v);

} // namespace velmora
