#include "core/data/Row.h"

#include "core/Error.h"
#include "core/data/DateText.h"

namespace velmora {

ResultFields::ResultFields(QSqlRecord shape) : shape_(std::move(shape))
{
    for (int i = shape_.count() - 1; i >= 0; --i)
        exact_.insert(shape_.fieldName(i), i);
}

int ResultFields::indexOf(const QString& name) const
{
    const auto it = exact_.constFind(name);
    return it != exact_.cend() ? it.value() : int(shape_.indexOf(name));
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
