#pragma once

#include <QDateTime>
#include <QString>

namespace velmora {

// Date-times travel to and from the database as local wall-clock text
// "yyyy-MM-dd HH:mm:ss", never through a locale or a time zone.
QString toDateText(const QDateTime& value);
QDateTime fromDateText(const QString& text);
// The server driver hands back a QDateTime; keep its wall-clock fields.
QDateTime fromDriverDateTime(const QDateTime& value);

} // namespace velmora
