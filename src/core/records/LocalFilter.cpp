#include "core/records/LocalFilter.h"

#include "core/Error.h"
#include "core/data/DateText.h"

#include <QRegularExpression>

namespace velmora {

namespace {

[[noreturn]] void badFilter(const QString& text)
{
    throw Error(QStringLiteral("过滤条件有误：%1").arg(text));
}

QString textOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDateTime:
        return toDateText(v.toDateTime());
    default:
        return v.toString();
    }
}

// Splits at " And " (any case) outside quoted text.
QStringList splitTerms(const QString& text)
{
    static const QRegularExpression andWord(QStringLiteral("\\s+and\\s+"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList parts;
    QString current;
    bool quoted = false;
    for (int i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (!quoted) {
            const auto m = andWord.match(text, i, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                parts << current;
                current.clear();
                i += m.capturedLength();
                continue;
            }
        }
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        current += c;
        ++i;
    }
    if (quoted)
        badFilter(text);
    parts << current;
    return parts;
}

FilterTerm parseTerm(const QString& text)
{
    static const QRegularExpression term(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s*(<>|=)\\s*(.*?)\\s*$"));
    const auto m = term.match(text);
    if (!m.hasMatch())
        badFilter(text);
    FilterTerm t;
    t.field = m.captured(1);
    t.equal = m.captured(2) == QLatin1String("=");
    QString value = m.captured(3);
    const bool quoted = value.size() >= 2 && value.startsWith(QLatin1Char('\''))
                        && value.endsWith(QLatin1Char('\''));
    if (quoted) {
        value = value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        if (value.endsWith(QLatin1Char('*'))) {
            t.prefix = true;
            value.chop(1);
        }
    } else {
        static const QRegularExpression bare(QStringLiteral("^[^\\s']+$"));
        if (!bare.match(value).hasMatch())
            badFilter(text);
    }
    t.value = value;
    return t;
}

} // namespace

bool FilterTerm::matches(const QVariant& fieldValue) const
{
    const QString actual = textOf(fieldValue);
    bool same;
    if (prefix) {
        same = actual.startsWith(value);
    } else {
        bool numA = false;
        bool numB = false;
        const double a = actual.toDouble(&numA);
        const double b = value.toDouble(&numB);
        same = (numA && numB) ? a == b : actual == value;
    }
    return same == equal;
}

LocalFilter LocalFilter::parse(const QString& text)
{
    LocalFilter f;
    f.text_ = text.trimmed();
    if (f.text_.isEmpty())
        return f;
    for (const QString& part : splitTerms(f.text_))
        f.terms_ << parseTerm(part);
    return f;
}

QString filterTerm(const QString& field, const QString& value, bool prefix)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return field + QStringLiteral("='") + quoted + (prefix ? QStringLiteral("*'") : QStringLiteral("'"));
}

QString joinFilterTerms(const QStringList& terms)
{
    QStringList kept;
    for (const QString& t : terms)
        if (!t.trimmed().isEmpty())
            kept << t;
    return kept.join(QStringLiteral(" And "));
}

QString prefixFilter(const QString& base, const QList<std::pair<QString, QString>>& choices)
{
    QStringList terms{base};
    for (const auto& [field, text] : choices)
        if (!text.isEmpty())
            terms << filterTerm(field, text, true);
    return joinFilterTerms(terms);
}

} // namespace velmora
