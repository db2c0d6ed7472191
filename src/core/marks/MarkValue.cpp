#include "core/marks/MarkValue.h"

#include "core/Error.h"
#include "core/marks/MarkDigits.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Digits with at most one point; nothing else, not even a sign.
bool isPlainNumber(const QString& text)
{
    return text.count(u'.') <= 1
           && std::all_of(text.begin(), text.end(),
                          [](QChar c) { return c == u'.' || isMarkDigit(c); });
}

double partValue(const QString& part, const QString& mark)
{
    const QString text = part.trimmed();
    if (!isPlainNumber(text))
        throw Error(QStringLiteral("成绩“%1”不是有效的数值。").arg(mark));
    if (text.isEmpty() || text == QLatin1String("."))
        return 0.0;
    return text.toDouble();
}

} // namespace

double markValue(const QString& mark)
{
    double value = 0.0;
    for (const QString& part : mark.split(u':'))
        value = value * 60.0 + partValue(part, mark);
    return value;
}

bool isCentimetreStandard(int standardKey)
{
    static constexpr int jumps[] = {8, 9, 12, 21, 22, 25};
    return std::find(std::begin(jumps), std::end(jumps), standardKey) != std::end(jumps);
}

double standardValue(const QString& mark, int standardKey)
{
    const double value = markValue(mark);
    if (!isCentimetreStandard(standardKey))
        return value;
    // Marks carry hundredths, so centimetres are whole but for binary noise
    // (1.13 * 100 is 112.99999999999999) that the truncating points formula
    // must not see.
    return std::round(value * 100.0 * 1e4) / 1e4;
}

} // namespace velmora
