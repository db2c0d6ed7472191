/*
 * Builds a banded Report from a TableDocument: a title band of stacked lines, the column captions
 * as the column header repeated on every page, one detail band per data row, and a summary band
 * that may close with a line to sign.
 */
#include "core/report/TableReport.h"

namespace velmora::report {

namespace {

constexpr RowMetrics kRows{7, 4.5, 0.5};
constexpr double kSignatureWidth = 70;
constexpr double kSignatureCaption = 18;

const Font kCaption{QStringLiteral("黑体"), 10.5, true};
const Font kCell{QStringLiteral("宋体"), 10, false};
const Font kSummary{QStringLiteral("宋体"), 10.5, false};

double widthOf(const TableDocument& d)
{
    return columnsWidth(d.columns);
}

double lineHeight(const Font& font)
{
    // A 10.5-point font gets a 6.3 mm line.
    return font.points * 0.6; // a point is 0.353 mm; the rest is leading
}

Band titleBand(const TableDocument& d)
{
    // The title band starts and ends with 2 mm of space: two 10.5-point lines make 2 + 6.3 + 6.3 +
    // 2 = 16.6 mm.
    Band band{2, {}};
    for (const TitleLine& line : d.title) {
        const double height = lineHeight(line.font);
        band.items.push_back(TextItem{{0, band.height, widthOf(d), height}, line.text, line.font, line.align});
        band.height += height;
    }
    band.height += 2;
    return band;
}

Band summaryBand(const TableDocument& d)
{
    const double width = widthOf(d);
    // The summary opens with a 0.4 mm rule across the table's full width, then 2 mm of space
    // before its 7 mm lines.
    Band band{2, {LineItem{{0, 0}, {width, 0}, 0.4}}};
    for (const QString& line : d.summary) {
        band.items.push_back(TextItem{{0, band.height, width, kRows.height}, line, kSummary});
        band.height += kRows.height;
    }
    if (!d.signedBy.isEmpty()) {
        // The signature sits at the right: in a 180 mm table its caption spans 110 to 128 mm, and
        // the line to sign runs on to 180 mm, 1 mm above the row's bottom.
        const double left = width - kSignatureWidth;
        band.items.push_back(TextItem{{left, band.height, kSignatureCaption, kRows.height}, d.signedBy, kSummary});
        const double y = band.height + kRows.height - 1;
        band.items.push_back(LineItem{{left + kSignatureCaption, y}, {width, y}});
        band.height += kRows.height;
    }
    return band;
}

} // namespace

Report tableReport(const TableDocument& document)
{
    Report report;
    report.title = titleBand(document);
    report.columnHeader = captionsBand(document.columns, kCaption, kRows);
    report.body.reserve(document.rows.size());
    for (const QStringList& row : document.rows)
        report.body.push_back({BodyKind::Detail, columnsBand(document.columns, row, kCell, kRows)});
    report.summary = summaryBand(document);
    return report;
}

} // namespace velmora::report
