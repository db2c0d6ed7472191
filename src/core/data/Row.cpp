/*
 * ResultFields indexes a result's field names once and each Row shares it through a shared
 * pointer. Every typed reader goes through valueOf, which finds the position by name and then
 * converts with textOf, numberOf or flagOf.
 */
#include "core/data/Row.h"

#include "core/Error.h"
#include "core/data/DateText.h"
#include "core/data/ValueReading.h"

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
    // Copies at most four UTF-16 units (8 bytes) into a zeroed word, so two names of equal length
    // have equal heads exactly when their first four units agree; both sides are packed the same
    // way, so byte order does not matter.
    std::memcpy(&head, name.constData(), std::min<qsizetype>(name.size(), 4) * sizeof(QChar));
    return head;
}

namespace {

bool sameButForAsciiCase(const QChar* a, const QChar* b, qsizetype size)
{
    const auto folded = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
    };
    for (qsizetype i = 0; i < size; ++i)
        if (folded(a[i]) != folded(b[i]))
            return false;
    return true;
}

} // namespace

int ResultFields::indexOf(const QString& name) const
{
    const qsizetype size = name.size();
    const quint64 head = headOf(name);
    // The name as written wins; else the first one equal but for the case
    // of its letters, as PostgreSQL hands names back in lower case.
    int otherCase = -1;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const Name& n = names_[i];
        if (n.size != size)
            continue;
        // Exact match: same length, same head and the same units past the fourth; a name of four
        // units or fewer is settled by the head alone.
        if (n.head == head
            && (size <= 4
                || std::memcmp(n.text.constData() + 4, name.constData() + 4, (size - 4) * sizeof(QChar)) == 0))
            return int(i);
        // Folds only A to Z, so "GAMEID" finds gameid. Only the first such field is kept, but the
        // loop goes on in case an exact match comes later.
        if (otherCase < 0 && sameButForAsciiCase(n.text.constData(), name.constData(), size))
            otherCase = int(i);
    }
    return otherCase >= 0 ? otherCase : int(shape_.indexOf(name));
}

namespace {

// The named field's value, read in place; the operator's error when the
// result has no such field.
const QVariant& valueOf(const QVariantList& values, const ResultFields* fields, const QString& field)
{
    // Static because a reference is returned: a row holding fewer values than its fields reads the
    // missing ones as this null value. A default Row, with no fields, throws for any name.
    static const QVariant none;
    const int i = fields ? fields->indexOf(field) : -1;
    if (i < 0)
        throw Error(QStringLiteral("查询结果中没有字段：%1").arg(field));
    return i < values.size() ? values.at(i) : none;
}

} // namespace

QVariant Row::value(const QString& field) const
{
    return valueOf(values_, fields_.get(), field);
}

QString Row::text(const QString& field) const
{
    return textOf(valueOf(values_, fields_.get(), field));
}

int Row::toInt(const QString& field) const
{
    return qRound(numberOf(valueOf(values_, fields_.get(), field)));
}

qlonglong Row::toLongLong(const QString& field) const
{
    const QVariant& v = valueOf(values_, fields_.get(), field);
    return v.isNull() ? 0 : v.toLongLong();
}

double Row::toDouble(const QString& field) const
{
    return numberOf(valueOf(values_, fields_.get(), field));
}

bool Row::toBool(const QString& field) const
{
    return flagOf(valueOf(values_, fields_.get(), field));
}

QDateTime Row::dateTime(const QString& field) const
{
    const QVariant& v = valueOf(values_, fields_.get(), field);
    if (v.isNull())
        return {};
    // A QDateTime from the driver goes through fromDriverDateTime; any other value is read as text
    // by fromDateText.
    if (v.metaType().id() == QMetaType::QDateTime)
        return fromDriverDateTime(v.toDateTime());
    return fromDateText(v.toString());
}

} // namespace velmora
