/*
 * Holds the out-of-line value writers of JsonOut: escaped text, numbers and text arrays.
 */
#include "core/site/JsonOut.h"

#include <QLocale>

#include <cmath>

namespace velmora {

JsonOut& JsonOut::value(const QString& text)
{
    separate();
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    bytes_ += '"';
    for (const char c : utf8) {
        const auto u = uchar(c);
        // Quote, backslash and the three common whitespace controls get short escapes; every other
        // byte falls through to the check below.
        switch (c) {
        case '"': bytes_ += "\\\""; continue;
        case '\\': bytes_ += "\\\\"; continue;
        case '\n': bytes_ += "\\n"; continue;
        case '\r': bytes_ += "\\r"; continue;
        case '\t': bytes_ += "\\t"; continue;
        default: break;
        }
        if (u < 0x20 || c == '<' || c == '>' || c == '&') {
            bytes_ += "\\u00";
            bytes_ += hex[u >> 4];
            bytes_ += hex[u & 0xf];
        } else {
            bytes_ += c;
        }
    }
    bytes_ += '"';
    return *this;
}

JsonOut& JsonOut::value(double number)
{
    separate();
    // JSON has no NaN or infinity, so those values are written as null.
    if (!std::isfinite(number))
        return append("null");
    // Whole values below 1e15 print as integers, so 3.0 becomes 3; other values use the shortest
    // form that reads back the same.
    if (number == std::floor(number) && std::fabs(number) < 1e15)
        return append(QByteArray::number(qint64(number)));
    return append(QByteArray::number(number, 'g', QLocale::FloatingPointShortest));
}

JsonOut& JsonOut::texts(const QStringList& list)
{
    openArray();
    for (const QString& t : list)
        value(t);
    return closeArray();
}

} // namespace velmora
