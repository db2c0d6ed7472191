#include "core/documents/CardTexts.h"

#include <QStringList>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kTitleBytes = 16;
constexpr int kEventCharacters = 12;
// How far from the counted break a blank or punctuation mark is looked for.
constexpr qsizetype kNear = 3;

// GBK keeps ASCII in one byte and every other character in two.
int gbkBytes(char32_t c)
{
    return c < 0x80 ? 1 : 2;
}

bool opens(QChar c)
{
    return c.category() == QChar::Punctuation_Open || c.category() == QChar::Punctuation_InitialQuote;
}

// A mark that ends what comes before it: a line may end with it but never
// start with it.
bool closes(QChar c)
{
    return c.isPunct() && !opens(c);
}

// Words meet names and events are made of, longest first, which a line
// should not split ("中学/生"): Chinese runs on without blanks between words.
const QStringList& commonWords()
{
    static const QStringList words{QStringLiteral("中小学生"), QStringLiteral("中学生"), QStringLiteral("小学生"),
                                   QStringLiteral("大学生"),   QStringLiteral("运动会"), QStringLiteral("锦标赛"),
                                   QStringLiteral("体育节"),   QStringLiteral("接力"),   QStringLiteral("学生"),
                                   QStringLiteral("田径"),     QStringLiteral("联赛"),   QStringLiteral("全能")};
    return words;
}

// Where the longest common word the break at would split starts, or at.
qsizetype beforeWordAround(const QString& text, qsizetype at)
{
    for (const QString& word : commonWords())
        for (qsizetype start = std::max<qsizetype>(0, at - word.size() + 1); start < at; ++start)
            if (QStringView(text).mid(start, word.size()) == word)
                return start;
    return at;
}

// Letters and digits of Latin script run together as one word ("2026", "XYZ").
bool inLatinWord(QChar c)
{
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

// Whether a line may break before position at: next to a blank, after a
// closing mark or before an opening one, never before a closing mark.
bool breaksBefore(const QString& text, qsizetype at)
{
    const QChar before = text.at(at - 1);
    const QChar after = text.at(at);
    if (closes(after))
        return false;
    return before.isSpace() || after.isSpace() || closes(before) || opens(after);
}

QString brokenAt(const QString& text, qsizetype at)
{
    return text.left(at).trimmed() + QLatin1Char('\n') + text.mid(at).trimmed();
}

// Breaks the text near position at (the characters the rule leaves on the
// first line): at a blank or punctuation mark within kNear characters, the
// nearest first; otherwise at, moved before a Latin word or a common word
// it would split. Either way each line keeps at least two characters.
QString brokenNear(const QString& text, qsizetype at)
{
    const auto fits = [&](qsizetype pos) {
        return pos >= 2 && text.mid(pos).trimmed().size() >= 2 && text.left(pos).trimmed().size() >= 2;
    };
    for (qsizetype d = 0; d <= kNear; ++d)
        for (const qsizetype pos : {at - d, at + d})
            if (pos > 0 && pos < text.size() && fits(pos) && breaksBefore(text, pos))
                return brokenAt(text, pos);
    qsizetype pos = at;
    while (pos > 0 && inLatinWord(text.at(pos - 1)) && inLatinWord(text.at(pos)))
        --pos;
    pos = beforeWordAround(text, pos);
    if (!fits(pos))
        pos = at;
    while (pos > 2 && !fits(pos))
        --pos;
    return fits(pos) ? brokenAt(text, pos) : text;
}

} // namespace

QString checkInCardTitle(const QString& meetName)
{
    int bytes = 0;
    for (qsizetype i = 0; i < meetName.size(); ++i) {
        const char32_t c = meetName.at(i).unicode();
        bytes += gbkBytes(c);
        if (bytes > kTitleBytes)
            return brokenNear(meetName, i);
    }
    return meetName;
}

QString checkInCardEventText(const QString& eventText)
{
    return eventText.size() > kEventCharacters ? brokenNear(eventText, kEventCharacters) : eventText;
}

} // namespace velmora
