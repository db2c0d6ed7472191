/*
 * Turns numbers into the Chinese words certificates print, using one digit table both for numbers
 * up to 31 and for years written digit by digit.
 */
#include "core/awards/ChineseNumerals.h"

namespace velmora {

namespace {

// Indexed by digit value; index 0 holds the letter O.
const QString kDigits[] = {QStringLiteral("O"), QStringLiteral("一"), QStringLiteral("二"),
                           QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                           QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
                           QStringLiteral("九")};

} // namespace

QString chineseNumeral(int number)
{
    if (number < 0 || number > 31)
        return QStringLiteral("  ");
    if (number < 10)
        return kDigits[number];
    const int tens = number / 10;
    const int units = number % 10;
    // Tens above one take their digit: 15 gives "十五", 20 gives "二十" and 31 gives "三十一".
    return (tens > 1 ? kDigits[tens] : QString()) + QStringLiteral("十") + (units ? kDigits[units] : QString());
}

QString placeNumeral(const QString& place)
{
    bool ok = false;
    const double value = place.trimmed().toDouble(&ok);
    const int whole = int(value);
    // "3" gives "三". "2.5" fails the whole-number check and "" fails parsing, and both give two
    // spaces.
    if (!ok || whole != value)
        return QStringLiteral("  ");
    return chineseNumeral(whole);
}

QString chineseYear(int year)
{
    QString text;
    // Characters that are not digits, such as a minus sign, are skipped.
    for (const QChar digit : QString::number(year))
        if (digit.isDigit())
            text += kDigits[digit.digitValue()];
    return text;
}

} // namespace velmora
