#include "core/report/PdfTextMap.h"

#include <QString>

#include <utility>

namespace velmora::report {

namespace {

constexpr char16_t kFirstRadical = 0x2E80; // CJK Radicals Supplement, then Kangxi Radicals
constexpr char16_t kLastRadical = 0x2FDF;

// Supplement radicals drawn like a whole ideograph (长 in 裁判长, 马, 黄,
// 龙 in names) that have no compatibility form to normalise through.
constexpr std::pair<char16_t, char16_t> kSupplementIdeographs[] = {
    {0x2EA0, 0x6C11}, {0x2EC4, 0x897F}, {0x2EC5, 0x89C1}, {0x2EC6, 0x89D2}, {0x2EC9, 0x8D1D},
    {0x2ECB, 0x8F66}, {0x2ED1, 0x9577}, {0x2ED3, 0x957F}, {0x2ED4, 0x95E8}, {0x2ED8, 0x9752},
    {0x2ED9, 0x97E6}, {0x2EDA, 0x9875}, {0x2EDB, 0x98CE}, {0x2EDC, 0x98DE}, {0x2EDD, 0x98DF},
    {0x2EE2, 0x9A6C}, {0x2EE3, 0x9AA8}, {0x2EE4, 0x9B3C}, {0x2EE5, 0x9C7C}, {0x2EE6, 0x9E1F},
    {0x2EE7, 0x5364}, {0x2EE8, 0x9EA6}, {0x2EE9, 0x9EC4}, {0x2EEA, 0x9EFE}, {0x2EEB, 0x6589},
    {0x2EEC, 0x9F50}, {0x2EED, 0x6B6F}, {0x2EEE, 0x9F7F}, {0x2EEF, 0x7ADC}, {0x2EF0, 0x9F99},
};

// The ideograph a radical stands for, or the radical itself.
char16_t ideographFor(char16_t c)
{
    if (c < kFirstRadical || c > kLastRadical)
        return c;
    for (const auto& [radical, ideograph] : kSupplementIdeographs)
        if (radical == c)
            return ideograph;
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
