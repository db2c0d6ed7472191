#include "core/report/TableReport.h"

#include <algorithm>

namespace velmora::report {

namespace {

constexpr double kRowHeight = 7;
constexpr double kLineStep = 4.5; // each further line of a row's text
constexpr double kInset = 0.5;
constexpr double kSignatureWidth = 70;
constexpr double kSignatureCaption = 18;

const Font kCaption{QStringLiteral("黑体"), 10.5, true};
const Font kCell{QStringLiteral("宋体"), 10, false};
const Font kSummary{QStringLiteral("宋体"), 10.5, false};

double widthOf(const TableDocument& d)
{
    double width = 0;
    for (const TableColumn& c : d.columns)
        width += c.width;
    return width;
}

double lineHeight(const Font& font)
{
    return font.points * 0.6; // a point is 0.353 mm; the rest is leading
}

double rowHeight(const QStringList& texts)
{
    qsizetype lines = 1;
    for (const QString& text : texts)
        lines = std::max(lines, text.count(QLatin1Char('\n')) + 1);
    return kRowHeight + double(lines - 1) * kLineStep;
}

// The texts side by side in the columns' widths.
Band lineBand(const TableDocument& d, const QStringList& texts, const Font& font)
{
    Band band{rowHeight(texts), {}};
    double left = 0;
    for (int i = 0; i < int(d.columns.size()); ++i) {
        const double width = d.columns[size_t(i)].width;
        band.items.push_back(TextItem{{left + kInset, 0, width - 2 * kInset, band.height}, texts.value(i), font,
                                      Qt::AlignCenter});
        left += width;
    }
    return band;
}

Band titleBand(const TableDocument& d)
{
    Band band{2, {}};
    for (const TitleLine& line : d.title) {
        const double height = lineHeight(line.font);
        band.items.push_back(TextItem{{0, band.height, widthOf(d), height}, line.text, line.font, line.align});
        band.height += height;
    }
    band.height += 2;
    return band;
}

Band captionBand(const TableDocument& d)
{
    QStringList captions;
    for (const TableColumn& c : d.columns)
        captions << c.caption;
    Band band = lineBand(d, captions, kCaption);
    const double width = widthOf(d);
    band.items.push_back(LineItem{{0, 0}, {width, 0}, 0.4});
    band.items.push_back(LineItem{{0, kRowHeight}, {width, kRowHeight}, 0.4});
    return band;
}

Band summaryBand(const TableDocument& d)
{
    const double width = widthOf(d);
    Band band{2, {LineItem{{0, 0}, {width, 0}, 0.4}}};
    for (const QString& line : d.summary) {
        band.items.push_back(TextItem{{0, band.height, width, kRowHeight}, line, kSummary});
        band.height += kRowHeight;
    }
    if (!d.signedBy.isEmpty()) {
        const double left = width - kSignatureWidth;
        band.items.push_back(TextItem{{left, band.height, kSignatureCaption, kRowHeight}, d.signedBy, kSummary});
        const double y = band.height + kRowHeight - 1;
        band.items.push_back(LineItem{{left + kSignatureCaption, y}, {width, y}});
        band.height += kRowHeight;
    }
    return band;
}

} // namespace

Report tableReport(const TableDocument& document)
{
    Report report;
    report.title = titleBand(document);
    report.columnHeader = captionBand(document);
    report.body.reserve(document.rows.size());
    for (const QStringList& row : document.rows)
        report.body.push_back({BodyKind::Detail, lineBand(document, row, kCell)});
    report.summary = summaryBand(document);
    return report;
}

} // namespace velmora::report
