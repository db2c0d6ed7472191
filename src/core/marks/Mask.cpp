/*
 * Turns typed marks into the fixed-width stored text of an input mask and reads stored text back
 * as digits. parse checks the mask text and keeps the pattern after the "!". storeTyped sends bare
 * digits to store, which right-aligns them, and sends text with ":" or "." to alignGroups; either
 * way it then refuses clock groups over 59. layoutDigits walks a stored mark against the pattern
 * and serves both digitsOf, which throws, and fits, which only answers.
 */
#include "core/marks/Mask.h"

#include "core/Error.h"
#include "core/marks/MarkDigits.h"

#include <QStringList>

#include <algorithm>

namespace velmora {

namespace {

constexpr QChar kOptionalDigit = u'9';
constexpr QChar kRequiredDigit = u'0';
constexpr QChar kBlank = u' ';

bool isDigitPosition(QChar c)
{
    return c == kOptionalDigit || c == kRequiredDigit;
}

bool isLiteral(QChar c)
{
    return c == u':' || c == u'.';
}

// The digit groups of a pattern or a typed mark and the separators
// between them: "90:00.00" is "90", "00", "00" and ":.".
struct Groups {
    // Starting with one empty group means text with no literal still has a group. A leading or
    // trailing literal yields an empty first or last group, so "." gives two empty groups.
    QStringList groups{QString()};
    QString separators;
};

Groups groupsOf(const QString& text)
{
    Groups g;
    for (QChar c : text) {
        if (isLiteral(c)) {
            g.separators += c;
            g.groups << QString();
        } else {
            g.groups.last() += c;
        }
    }
    return g;
}

// A clock group (after a ":") holds minutes or seconds.
void refuseOverSixty(const QString& stored)
{
    // Separator i sits between groups i and i+1, so the group checked is the one right after each
    // ":". A blank group trims to "" and reads as 0.
    const Groups g = groupsOf(stored);
    for (qsizetype i = 0; i < g.separators.size(); ++i)
        if (g.separators[i] == u':' && g.groups[i + 1].trimmed().toInt() > 59)
            throw Error(QStringLiteral("“:”后的分、秒不能超过59。"));
}

QString alignGroups(const QString& patternText, const Groups& typed)
{
    const Groups pattern = groupsOf(patternText);
    // The typed separators must be the tail of the pattern's, so the typed groups match the
    // pattern's last groups. "9.85" fits "90:00.00", but "1:05" does not, since ":." does not end
    // with ":".
    if (!pattern.separators.endsWith(typed.separators))
        throw Error(QStringLiteral("“:”和“.”的位置与本项目的成绩格式不符。"));
    // This counts the leading pattern groups left untyped. For "9.85" on "90:00.00" it is 3 - 2 =
    // 1, and that group becomes " 0", so the stored mark is " 0:09.85".
    const qsizetype untyped = pattern.groups.size() - typed.groups.size();
    const bool hasFraction = pattern.separators.endsWith(u'.');
    QString stored;
    for (qsizetype g = 0; g < pattern.groups.size(); ++g) {
        const QString& positions = pattern.groups[g];
        QString digits = g < untyped ? QString() : typed.groups[g - untyped];
        if (digits.size() > positions.size())
            throw Error(QStringLiteral("“%1”的位数太多，这里最多%2位。").arg(digits).arg(positions.size()));
        // Decimals are padded on the right: typed "3" against "00" becomes "30", so "1:05.3"
        // stores as " 1:05.30".
        if (hasFraction && g == pattern.groups.size() - 1)
            digits = digits.leftJustified(positions.size(), u'0');
        // Right-aligned: a position left of the digits is empty where
        // optional and 0 where required.
        QString group(positions.size(), kBlank);
        for (qsizetype i = positions.size() - 1, next = digits.size() - 1; i >= 0; --i, --next)
            group[i] = next >= 0 ? digits[next] : positions[i] == kRequiredDigit ? u'0' : kBlank;
        if (g > 0)
            stored += pattern.separators[g - 1];
        stored += group;
    }
    return stored;
}

[[noreturn]] void refuseMask(const QString& text)
{
    throw Error(QStringLiteral("无法识别的成绩输入格式：“%1”").arg(text));
}

} // namespace

Mask::Mask(QString text, QString pattern, QChar placeholder)
    : text_(std::move(text)), pattern_(std::move(pattern)), placeholder_(placeholder)
{
}

Mask Mask::parse(const QString& text)
{
    const QStringList sections = text.split(u';');
    // A mask is exactly three ";" sections: a "!"-prefixed pattern, "1", and a one-character
    // placeholder. "!90.00;1;_" yields pattern "90.00" and placeholder "_".
    if (sections.size() != 3 || sections[1] != QLatin1String("1") || sections[2].size() != 1
        || !sections[0].startsWith(u'!'))
        refuseMask(text);
    const QString pattern = sections[0].mid(1);
    bool hasDigit = false;
    for (QChar c : pattern) {
        if (!isDigitPosition(c) && !isLiteral(c))
            refuseMask(text);
        hasDigit = hasDigit || isDigitPosition(c);
    }
    if (!hasDigit)
        refuseMask(text);
    return Mask(text, pattern, sections[2].at(0));
}

int Mask::digitPositions() const
{
    return int(std::count_if(pattern_.begin(), pattern_.end(), isDigitPosition));
}

int Mask::requiredDigits() const
{
    // Digits fill from the right, so everything from the leftmost required
    // position onwards must be typed.
    int seen = 0;
    for (QChar c : pattern_) {
        if (c == kRequiredDigit)
            return digitPositions() - seen;
        seen += isDigitPosition(c) ? 1 : 0;
    }
    return 0;
}

QString Mask::store(const QString& typedDigits) const
{
    if (!std::all_of(typedDigits.begin(), typedDigits.end(), isMarkDigit))
        throw Error(QStringLiteral("成绩只能输入数字：“%1”").arg(typedDigits));
    if (typedDigits.size() > digitPositions())
        throw Error(QStringLiteral("输入的数字太多：成绩格式“%1”最多%2位数字。")
                        .arg(text_)
                        .arg(digitPositions()));
    if (typedDigits.size() < requiredDigits())
        throw Error(QStringLiteral("成绩不完整：成绩格式“%1”至少需要%2位数字。")
                        .arg(text_)
                        .arg(requiredDigits()));
    // Positions are filled right to left, literals are copied, and leftover optional positions
    // stay blank. "985" on "90.00" gives " 9.85".
    QString stored(pattern_.size(), kBlank);
    qsizetype next = typedDigits.size() - 1;
    for (qsizetype i = pattern_.size() - 1; i >= 0; --i) {
        if (isLiteral(pattern_[i]))
            stored[i] = pattern_[i];
        else if (next >= 0)
            stored[i] = typedDigits[next--];
    }
    return stored;
}

QString Mask::storeTyped(const QString& text) const
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    if (!std::all_of(typed.begin(), typed.end(), [](QChar c) { return isMarkDigit(c) || isLiteral(c); }))
        throw Error(QStringLiteral("成绩只能由数字、“:”和“.”组成。"));
    const Groups typedGroups = groupsOf(typed);
    // Without any literal the whole text is one run of digits for store. The result still goes
    // through refuseOverSixty, because store also places digits across a ":".
    const QString stored = typedGroups.separators.isEmpty() ? store(typed) : alignGroups(pattern_, typedGroups);
    refuseOverSixty(stored);
    return stored;
}

std::optional<QString> Mask::layoutDigits(const QString& stored) const
{
    if (stored.size() != pattern_.size())
        return std::nullopt;
    QString digits;
    // Each stored character must equal its literal, be a mark digit, or be a blank at an optional
    // position before any digit. " 9.85" gives "985"; "9 .85", or a blank at a "0" position,
    // fails.
    for (qsizetype i = 0; i < pattern_.size(); ++i) {
        const QChar p = pattern_[i];
        const QChar c = stored[i];
        if (isLiteral(p)) {
            if (c != p)
                return std::nullopt;
        } else if (isMarkDigit(c)) {
            digits += c;
        } else if (c != kBlank || p == kRequiredDigit || !digits.isEmpty()) {
            // Blanks only stand for untyped optional positions left of the digits.
            return std::nullopt;
        }
    }
    return digits;
}

QString Mask::digitsOf(const QString& stored) const
{
    const std::optional<QString> digits = layoutDigits(stored);
    if (!digits)
        throw Error(QStringLiteral("成绩“%1”与成绩格式“%2”不符。").arg(stored, text_));
    return *digits;
}

bool Mask::fits(const QString& stored) const
{
    // Sharing layoutDigits keeps fits and digitsOf in agreement on which stored marks have the
    // layout.
    return layoutDigits(stored).has_value();
}

} // namespace velmora
