#include "core/data/SoleStatement.h"

namespace velmora {

namespace {

enum class Kind { Blank, Semicolon, Code };

struct Token {
    Kind kind;
    qsizetype end;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Past the closing quote; a doubled quote stays inside, and so does a
// quote after a backslash when backslashes escape.
qsizetype pastQuoted(const QString& s, qsizetype i, QChar quote, bool backslashEscapes)
{
    for (++i; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (backslashEscapes && c == QLatin1Char('\\')) {
            ++i;
        } else if (c == quote) {
            if (i + 1 < s.size() && s.at(i + 1) == quote)
                ++i;
            else
                return i + 1;
        }
    }
    return s.size();
}

// PostgreSQL nests block comments.
qsizetype pastBlockComment(const QString& s, qsizetype i)
{
    int depth = 0;
    while (i < s.size()) {
        if (s.mid(i, 2) == QLatin1String("/*")) {
            ++depth;
            i += 2;
        } else if (s.mid(i, 2) == QLatin1String("*/")) {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return s.size();
}

// Length of the "$tag$" (the tag may be empty) opening a dollar quote at i;
// 0 when none opens there ("$1" is a parameter).
qsizetype dollarTagLength(const QString& s, qsizetype i)
{
    qsizetype j = i + 1;
    if (j < s.size() && (s.at(j).isLetter() || s.at(j) == QLatin1Char('_')))
        while (j < s.size() && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_')))
            ++j;
    return j < s.size() && s.at(j) == QLatin1Char('$') ? j - i + 1 : 0;
}

Token nextToken(const QString& s, qsizetype i)
{
    const QChar c = s.at(i);
    const QStringView rest = QStringView(s).mid(i);
    if (c.isSpace())
        return {Kind::Blank, i + 1};
    if (rest.startsWith(QLatin1String("--"))) {
        const qsizetype eol = s.indexOf(QLatin1Char('\n'), i);
        return {Kind::Blank, eol < 0 ? s.size() : eol + 1};
    }
    if (rest.startsWith(QLatin1String("/*")))
        return {Kind::Blank, pastBlockComment(s, i)};
    if (c == QLatin1Char(';'))
        return {Kind::Semicolon, i + 1};
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        return {Kind::Code, pastQuoted(s, i, c, false)};
    // A word is taken whole, so E'…' is seen only where the word is just "E".
    if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && rest.size() > 1
        && rest.at(1) == QLatin1Char('\''))
        return {Kind::Code, pastQuoted(s, i + 1, QLatin1Char('\''), true)};
    if (c == QLatin1Char('$')) {
        if (const qsizetype n = dollarTagLength(s, i)) {
            const qsizetype close = s.indexOf(s.mid(i, n), i + n);
            return {Kind::Code, close < 0 ? s.size() : close + n};
        }
    }
    if (isWordChar(c)) {
        qsizetype j = i + 1;
        while (j < s.size() && isWordChar(s.at(j)))
            ++j;
        return {Kind::Code, j};
    }
    return {Kind::Code, i + 1};
}

} // namespace

std::optional<QString> soleStatement(const QString& sql)
{
    qsizetype end = -1;
    for (qsizetype i = 0; i < sql.size();) {
        const Token t = nextToken(sql, i);
        if (t.kind == Kind::Code && end >= 0)
            return std::nullopt;
        if (t.kind == Kind::Semicolon && end < 0)
            end = i;
        i = t.end;
    }
    return end < 0 ? sql : sql.left(end);
}

} // namespace velmora
