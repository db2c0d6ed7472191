#include "core/data/DateText.h"

namespace velmora {

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QString toDateText(const QDateTime& value)
{
    return value.isValid() ? value.toString(kFormat) : QString();
}

QDateTime fromDateText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDateTime dt = QDateTime::fromString(t.left(19), kFormat);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt.isValid() ? QDateTime(dt.date(), dt.time()) : QDateTime();
}

QDateTime fromDriverDateTime(const QDateTime& value)
{
    return value.isValid() ? QDateTime(value.date(), value.time()) : QDateTime();
}

} // namespace velmora
