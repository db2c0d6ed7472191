/*
 * Turns field values and filter values into text so that one kind of term can compare any value,
 * then builds drop-down filters by adding begins-with terms to a base filter.
 */
#include "core/records/LocalFilter.h"

#include "core/data/DateText.h"

namespace velmora {

namespace {

QString textOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    // Yes/no values become "1" or "0" and date-times go through toDateText, so a term written as
    // text can match a typed value the row holds.
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDateTime:
        return toDateText(v.toDateTime());
    default:
        return v.toString();
    }
}

} // namespace

bool FilterTerm::matches(const QVariant& fieldValue) const
{
    const QString actual = textOf(fieldValue);
    const QString wanted = textOf(value);
    bool same;
    if (prefix) {
        same = actual.startsWith(wanted);
    } else {
        bool numA = false;
        bool numB = false;
        const double a = actual.toDouble(&numA);
        const double b = wanted.toDouble(&numB);
        // Values compare as numbers only when both sides parse as numbers, so 1 matches "1" and
        // "01" matches "1"; otherwise the texts must be equal exactly, letter case included.
        same = (numA && numB) ? a == b : actual == wanted;
    }
    // NotEqual turns the outcome around, so a prefix term with NotEqual keeps rows whose text does
    // not begin with the value.
    return same == (compare == Compare::Equal);
}

LocalFilter prefixFilter(const LocalFilter& base, const QList<std::pair<QString, QString>>& choices)
{
    LocalFilter filter = base;
    // An empty choice adds no term, so a drop-down with nothing chosen leaves the base filter as
    // it is.
    for (const auto& [field, text] : choices)
        if (!text.isEmpty())
            filter.append({.field = field, .value = text, .prefix = true});
    return filter;
}

} // namespace velmora
