/*
 * Parses the counts the operator types and checks them against the bounds for places (1..26) and
 * lanes (1..20), raising an Error that names the field when a value is out of range.
 */
#include "core/setup/MeetEventsInput.h"

#include "core/Error.h"

namespace velmora {

int wholeNumber(const QString& text)
{
    bool ok = false;
    // Blanks around the text are ignored, so " 12 " reads as 12. "12a" and "" fail and raise an
    // Error.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw Error(QStringLiteral("“%1”不是有效的整数。").arg(text));
    return value;
}

std::optional<int> optionalWholeNumber(const QString& text)
{
    // Blank or whitespace-only text gives no value instead of an error.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return wholeNumber(text);
}

int countInRange(int value, const QString& field, int low, int high)
{
    // Both bounds are inclusive. For places, 1 and 26 pass, while 0 and 27 raise.
    if (value < low || value > high)
        throw Error(QStringLiteral("%1必须在%2到%3之间：%4").arg(field).arg(low).arg(high).arg(value));
    return value;
}

int eventPlaces(int value)
{
    return countInRange(value, QStringLiteral("录取名额"), 1, kMostPlaces);
}

int eventLanes(int value)
{
    return countInRange(value, QStringLiteral("赛道数目"), 1, kMostLanes);
}

} // namespace velmora
