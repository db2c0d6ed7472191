#include "core/report/PdfTextMap.h"

#include <QString>

namespace velmora::report {

namespace {

constexpr char16_t kFirstRadical = 0x2E80; // CJK Radicals Supplement, then Kangxi Radicals
constexpr char16_t kLastRadical = 0x2FDF;

// The ideograph a radical stands for, or the radical itself.
char16_t ideographFor(char16_t c)
{
    if (c < kFirstRadical || c > kLastRadical)
        return c;
    const QString ideograph = QString(QChar(c)).normalized(QString::NormalizationForm_KC);
    return ideograph.size() == 1 ? ideograph.at(0).unicode() : c;
}

// Rewrites the 4-digit hex tokens of one line from token number skip on
// (the ones before it are glyph codes, not text).
void mapLine(QByteArray& pdf, qsizetype from, qsizetype end, int skip)
{
    int token = 0;
    for (qsizetype i = from; i < end; ++i) {
        if (pdf.at(i) != '<')
            continue;
        const qsizetype close = pdf.indexOf('>', i);
        if (close < 0 || close > end)
            return;
        if (token++ >= skip && close - i == 5) {
            bool ok = false;
            const auto code = char16_t(pdf.mid(i + 1, 4).toUShort(&ok, 16));
            const char16_t mapped = ideographFor(code);
            if (ok && mapped != code)
                pdf.replace(i + 1, 4, QByteArray::number(mapped, 16).toUpper().rightJustified(4, '0'));
        }
        i = close;
    }
}

void mapCmap(QByteArray& pdf, qsizetype from, qsizetype end)
{
    int skip = -1; // outside a mapping section
    qsizetype line = from;
    while (line < end) {
        qsizetype next = pdf.indexOf('\n', line);
        if (next < 0 || next > end)
            next = end;
        const QByteArray text = pdf.mid(line, next - line).trimmed();
        if (text.endsWith("beginbfrange"))
            skip = 2;
        else if (text.endsWith("beginbfchar"))
            skip = 1;
        else if (text == "endbfrange" || text == "endbfchar")
            skip = -1;
        else if (skip >= 0)
            mapLine(pdf, line, next, skip);
        line = next + 1;
    }
}

} // namespace

QByteArray withIdeographsForRadicals(QByteArray pdf)
{
    qsizetype from = 0;
    while ((from = pdf.indexOf("begincmap", from)) >= 0) {
        const qsizetype end = pdf.indexOf("endcmap", from);
        if (end < 0)
            break;
        mapCmap(pdf, from, end);
        from = end;
    }
    return pdf;
}

} // namespace velmora::report
