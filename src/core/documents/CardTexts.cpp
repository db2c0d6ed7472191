#include "core/documents/CardTexts.h"

namespace velmora {

namespace {

constexpr int kTitleBytes = 16;
constexpr int kEventCharacters = 12;

// GBK keeps ASCII in one byte and every other character in two.
int gbkBytes(char32_t c)
{
    return c < 0x80 ? 1 : 2;
}

QString brokenAt(const QString& text, qsizetype at)
{
    return text.left(at) + QLatin1Char('\n') + text.mid(at);
}

} // namespace

QString checkInCardTitle(const QString& meetName)
{
    int bytes = 0;
    for (qsizetype i = 0; i < meetName.size(); ++i) {
        const char32_t c = meetName.at(i).unicode();
        bytes += gbkBytes(c);
        if (bytes > kTitleBytes)
            return brokenAt(meetName, i);
    }
    return meetName;
}

QString checkInCardEventText(const QString& eventText)
{
    return eventText.size() > kEventCharacters ? brokenAt(eventText, kEventCharacters) : eventText;
}

} // namespace velmora
