/*
 * Reads driver values by the type they hold before anything else. Strings and numbers are taken
 * straight from the variant's storage, date-times go through the shared date text, and anything
 * else falls back to QVariant's own conversion. flagOf builds on numberOf for every value that is
 * not text.
 */
#include "core/data/ValueReading.h"

#include "core/data/DateText.h"

#include <QDateTime>

#include <optional>

namespace velmora {

namespace {

// A number as the driver handed it, read without QVariant's conversions;
// none for any other type.
std::optional<double> heldNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    case QMetaType::LongLong:
        return double(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Double:
        return *static_cast<const double*>(v.constData());
    default:
        return std::nullopt;
    }
}

} // namespace

QString textOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return *static_cast<const QString*>(v.constData());
    case QMetaType::QDateTime:
        return toDateText(v.toDateTime());
    default:
        return v.toString();
    }
}

double numberOf(const QVariant& v)
{
    if (v.isNull())
        return 0.0;
    const std::optional<double> held = heldNumber(v);
    return held ? *held : v.toDouble();
}

bool flagOf(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.metaType().id() == QMetaType::QString) {
        // The text is trimmed and lower-cased first, so " FALSE " and "F" both read as no.
        const QString s = static_cast<const QString*>(v.constData())->trimmed().toLower();
        return !(s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("false") || s == QLatin1String("f"));
    }
    return numberOf(v) != 0.0;
}

} // namespace velmora
