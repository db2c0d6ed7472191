#include "core/marks/MarkDisplay.h"

#include "core/marks/MarkDigits.h"
#include "core/marks/RecordUnits.h"

namespace velmora {

namespace {

QString zeroFilled(QString mark)
{
    for (QChar& c : mark) {
        if (c != u' ')
            break;
        c = u'0';
    }
    return mark;
}

struct UnitWords {
    QStringView unit;
    QStringView suffix;  // after a distance or a score
    int namedColons;     // colons that name the part before them, from the right
    bool namesPoint;     // the point ends the seconds
};

constexpr UnitWords kUnitWords[] = {
    {unit::Metres, u"米", 0, false},
    {unit::Score, u"分", 0, false},
    {unit::Seconds, u"", 0, true},
    {unit::Minutes, u"", 1, true},
    {unit::Hours, u"", 2, true},
};

// Counting from the right keeps minutes "分" even when the hours in front
// have been stripped away.
QString namedSeparators(QString text, const UnitWords& words)
{
    static constexpr QStringView colonNames[] = {u"分", u"小时"};
    if (words.namesPoint) {
        const qsizetype point = text.lastIndexOf(u'.');
        if (point >= 0)
            text.replace(point, 1, QStringLiteral("秒"));
    }
    qsizetype from = text.size() - 1;
    for (int i = 0; i < words.namedColons && from >= 0; ++i) {
        const qsizetype colon = text.lastIndexOf(u':', from);
        if (colon < 0)
            break;
        text.replace(colon, 1, colonNames[i].toString());
        from = colon - 1;
    }
    return text + words.suffix.toString();
}

} // namespace

QString readableMark(const QString& mark)
{
    QString text = zeroFilled(mark);
    while (text.startsWith(QLatin1String("00:")))
        text.remove(0, 3);
    // A wide score field can lead with several zeros; one digit stays before
    // a separator.
    while (text.startsWith(u'0') && text.size() > 1 && isMarkDigit(text.at(1)))
        text.remove(0, 1);
    return text;
}

QString compactMark(const QString& mark)
{
    QString text = readableMark(mark);
    if (text.endsWith(QLatin1String(".00")))
        text.chop(3);
    if (text == QLatin1String("0"))
        text.clear();
    return text;
}

QString strippedMark(const QString& mark)
{
    const QString text = zeroFilled(mark);
    if (text.startsWith(QLatin1String("00:")))
        return text.mid(3);
    if (text.startsWith(QLatin1String("00")))
        return text.mid(2);
    if (text.startsWith(u'0'))
        return text.mid(1);
    return text;
}

QString postedMark(const QString& mark)
{
    const QString text = zeroFilled(mark);
    if (text.startsWith(QLatin1String("00")) && !text.startsWith(QLatin1String("00:")))
        return text.mid(2);
    if (text.startsWith(u'0'))
        return text.mid(1);
    return text;
}

QString wordedMark(const QString& mark, const QString& recordUnit)
{
    const QString stripped = strippedMark(mark);
    for (const UnitWords& words : kUnitWords)
        if (words.unit == recordUnit)
            return namedSeparators(stripped, words);
    return stripped;
}

QString workbookText(const QString& shownMark)
{
    return QLatin1Char('@') + shownMark;
}

} // namespace velmora
