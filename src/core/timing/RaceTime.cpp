/*
 * Reads timing-system times into integer ten-thousandths of a second and turns them into marks
 * typed for an event's mask. Digits beyond the mask's decimals are rounded up. All arithmetic is
 * on integers, so rounding depends only on the digits in the file.
 */
#include "core/timing/RaceTime.h"

#include "core/marks/Mask.h"
#include "core/marks/RecordUnits.h"

#include <QStringList>

#include <algorithm>

namespace velmora {

namespace {

// Ten thousand units per second, matching the four decimals at most that parseRaceTime accepts.
constexpr qint64 kPerSecond = 10000;
constexpr int kMostDecimals = 4;

bool allDigits(const QString& text)
{
    // Only ASCII digits count; an empty text is not all digits.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The mask's pattern: the part before the first ";", without the "!".
QString patternOf(const Mask& mask)
{
    return mask.text().section(u';', 0, 0).remove(u'!');
}

int decimalsOf(const QString& pattern)
{
    // Counts the characters after the last point: two characters give 2, and a pattern without a
    // point gives 0.
    const qsizetype point = pattern.lastIndexOf(u'.');
    return point < 0 ? 0 : int(pattern.size() - point - 1);
}

// Used only with n from 0 to 4 here.
qint64 power10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

std::optional<RaceTime> parseRaceTime(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(u'.');
    const QString whole = point < 0 ? t : t.left(point);
    const QString fraction = point < 0 ? QString() : t.mid(point + 1);
    // A point needs one to four digits after it, so "10." and "10.12345" are both refused.
    if (point >= 0 && (!allDigits(fraction) || fraction.size() > kMostDecimals))
        return std::nullopt;
    const QStringList groups = whole.split(u':');
    if (groups.size() > 3)
        return std::nullopt;
    qint64 seconds = 0;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        // The first group may have up to three digits. Each later group must have exactly two
        // digits and be at most 59. "1:02.45" is 62 seconds; "1:2.45" is refused.
        if (!allDigits(groups[i]) || groups[i].size() > 3)
            return std::nullopt;
        const int value = groups[i].toInt();
        if (i > 0 && (value > 59 || groups[i].size() != 2))
            return std::nullopt;
        seconds = seconds * 60 + value;
    }
    // The fraction is scaled to four digits: "9.87" gives 8700, so the time is 98700 with 2
    // decimals.
    const qint64 parts = fraction.isEmpty() ? 0 : fraction.toLongLong() * power10(kMostDecimals - int(fraction.size()));
    return RaceTime{seconds * kPerSecond + parts, int(fraction.size())};
}

TimedMark timedMark(const RaceTime& time, const Mask& mask)
{
    const QString pattern = patternOf(mask);
    const int decimals = std::min(decimalsOf(pattern), kMostDecimals);
    const qint64 step = power10(kMostDecimals - decimals);
    // Rounds up to a multiple of step. With hundredths, step is 100: 10.111 is 101110, which
    // becomes 101200, or 10.12. 101100 stays as it is.
    const qint64 rounded = (time.tenThousandths + step - 1) / step * step;

    // Seconds are taken after rounding, so a carry is kept: 59.999 in hundredths becomes 1:00.00
    // with one colon.
    const qint64 seconds = rounded / kPerSecond;
    QString typed;
    // The number of colons in the pattern picks the form. With none, 62.45 stays "62.45". With one
    // it is "1:02.45". With two or more, the minutes wrap at 60 under the hours.
    switch (pattern.count(u':')) {
    case 0:
        typed = QString::number(seconds);
        break;
    case 1:
        typed = QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
        break;
    default:
        typed = QStringLiteral("%1:%2:%3")
                    .arg(seconds / 3600)
                    .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(seconds % 60, 2, 10, QLatin1Char('0'));
        break;
    }
    if (decimals > 0)
        typed += QLatin1Char('.') + QStringLiteral("%1").arg(rounded % kPerSecond / step, decimals, 10, QLatin1Char('0'));
    TimedMark mark{typed, std::nullopt};
    // This compares decimal counts, not digit values: "10.110" has 3 decimals against 2, so its
    // exact time 101100 is kept.
    if (time.decimals > decimals)
        mark.exactTime = time.tenThousandths;
    return mark;
}

bool isTimeUnit(const QString& recordUnit)
{
    return recordUnit == unit::Seconds || recordUnit == unit::Minutes || recordUnit == unit::Hours;
}

} // namespace velmora
