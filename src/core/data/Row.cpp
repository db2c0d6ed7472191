#include "core/data/Row.h"

#include "core/Error.h"
#include "core/data/DateText.h"

#include <algorithm>
#include <cstring>

namespace velmora {

ResultFields::ResultFields(QSqlRecord shape) : shape_(std::move(shape))
{
    names_.reserve(shape_.count());
    for (int i = 0; i < shape_.count(); ++i) {
        QString name = shape_.fieldName(i);
        names_.push_back({name.size(), headOf(name), std::move(name)});
    }
}

quint64 ResultFields::headOf(const QString& name)
{
    quint64 head = 0;
    std::memcpy(&head, name.constData(), std::min<qsizetype>(name.size(), 4) * sizeof(QChar));
    return head;
}

int ResultFields::indexOf(const QString& name) const
{
    const qsizetype size = name.size();
    const quint64 head = headOf(name);
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const Name& n = names_[i];
        if (n.size == size && n.head == head
            && (size <= 4
                || std::memcmp(n.text.constData() + 4, name.constData() + 4, (size - 4) * sizeof(QChar)) == 0))
            return int(i);
    }
    return int(shape_.indexOf(name));
}

QVariant Row::value(const QString& field) const
{
    const int i = fields_ ? fields_->indexOf(field) : -1;
    if (i < 0)
        throw Error(QStringLiteral("查询结果中没有字段：%1").arg(field));
    return values_.value(i);
}

QString Row::text(const QString& field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return toDateText(v.toDateTime());
    return v.toString();
}

int Row::toInt(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? 0 : qRound(v.toDouble());
}

qlonglong Row::toLongLong(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? 0 : v.toLongLong();
}

double Row::toDouble(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? 0.0 : v.toDouble();
}

bool Row::toBool(const QString& field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return false;
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return !(s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("false")
                 || s == QLatin1String("f"));
    }
    return v.toDouble() != 0.0;
}

QDateTime Row::dateTime(const QString& field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return fromDriverDateTime(v.toDateTime());
    return fromDateText(v.toString());
}

} // namespace velmora
