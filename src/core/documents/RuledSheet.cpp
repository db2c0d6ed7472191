/*
 * Lays out a RuledSheet as a report. A header band holding the title and the fields spread across
 * the width becomes the page header. A heading band framed on a RuledGrid becomes the column
 * header. Each row becomes a detail band carrying the grid's rules. The signature band is the
 * summary, and the footer band is the page footer. Every band takes its width from widthOf, the
 * sum of the column widths, so texts line up with the table.
 */
#include "core/documents/RuledSheet.h"

#include "core/report/RuledGrid.h"

namespace velmora {

using namespace report;

namespace {

constexpr double kTitleHeight = 10;
constexpr double kFieldHeight = 7;
constexpr double kSignatureHeight = 14;
constexpr double kFooterHeight = 6;

const Font kTitle{QStringLiteral("宋体"), 15, true};
const Font kField{QStringLiteral("宋体"), 10, false};
const Font kHeading{QStringLiteral("宋体"), 10, true};
const Font kCell{QStringLiteral("宋体"), 10, false};
const Font kFooter{QStringLiteral("宋体"), 9, false};

const QStringList kSignatures{QStringLiteral("裁判员："), QStringLiteral("裁判长："), QStringLiteral("田赛长："),
                              QStringLiteral("技术官员：")};

// Sum of the column widths in millimetres; an empty column list gives 0.
double widthOf(const RuledSheet& sheet)
{
    double width = 0;
    for (const double w : sheet.columns)
        width += w;
    return width;
}

// Texts side by side in equal shares of the width, perLine to a line.
void addSpread(std::vector<Item>& items, const QStringList& texts, int perLine, double top, double width,
               double height, const Font& font)
{
    const double share = width / perLine;
    for (int i = 0; i < texts.size(); ++i)
        items.push_back(TextItem{{(i % perLine) * share, top + (i / perLine) * height, share, height},
                                 texts[i], font});
}

Band headerBand(const RuledSheet& sheet)
{
    const double width = widthOf(sheet);
    // Ceiling division: 4 fields at 4 per line give 1 line, and at 2 per line give 2. Height is 10
    // + lines × 7 + 2 mm of gap, for example 19 mm for two lines.
    const int fieldLines = (int(sheet.fields.size()) + sheet.fieldsPerLine - 1) / sheet.fieldsPerLine;
    Band band{kTitleHeight + fieldLines * kFieldHeight + 2, {}};
    band.items.push_back(TextItem{{0, 0, width, kTitleHeight}, sheet.title, kTitle, Qt::AlignCenter});
    addSpread(band.items, sheet.fields, sheet.fieldsPerLine, kTitleHeight, width, kFieldHeight, kField);
    return band;
}

Band headingBand(const RuledSheet& sheet)
{
    // Each heading cell gets a frame of the grid's line width and centred text inset 0.5 mm on
    // each side; the band is as tall as the whole grid.
    const RuledGrid grid{{0, 0}, sheet.columns, sheet.headingRows};
    Band band{grid.size().height(), {}};
    for (const HeadingCell& c : sheet.heading) {
        const QRectF box = grid.cell(c.column, c.row, c.columnSpan, c.rowSpan);
        band.items.push_back(FrameItem{box, grid.lineWidth});
        band.items.push_back(TextItem{box.adjusted(0.5, 0, -0.5, 0), c.text, kHeading, Qt::AlignCenter});
    }
    return band;
}

Band rowBand(const RuledSheet& sheet, const QStringList& texts)
{
    // The band starts from grid.rules(), so every column is ruled even when the row has fewer
    // texts; text c goes into column c.
    const RuledGrid grid{{0, 0}, sheet.columns, {sheet.rowHeight}};
    Band band{sheet.rowHeight, grid.rules()};
    for (int c = 0; c < texts.size(); ++c) {
        const QRectF inside = grid.cell(c, 0).adjusted(0.5, 0, -0.5, 0);
        band.items.push_back(TextItem{inside, texts[c], kCell, Qt::AlignCenter});
    }
    // Each attempt column gets dotted rules at one and two thirds of its width; a 13.75 mm column
    // gets them about 4.58 and 9.17 mm from its left edge.
    for (const int c : sheet.attemptColumns) {
        const QRectF cell = grid.cell(c, 0);
        for (const int third : {1, 2}) {
            const double x = cell.left() + cell.width() * third / 3;
            band.items.push_back(LineItem{{x, 0}, {x, sheet.rowHeight}, grid.lineWidth, LineStyle::Dotted});
        }
    }
    return band;
}

// All the signature captions share one line in equal parts of the table width, starting 4 mm down
// with 10 mm of height.
Band signatureBand(const RuledSheet& sheet)
{
    Band band{kSignatureHeight, {}};
    const double gap = 4;
    addSpread(band.items, kSignatures, int(kSignatures.size()), gap, widthOf(sheet), kSignatureHeight - gap,
              kField);
    return band;
}

Band footerBand(const RuledSheet& sheet)
{
    return {kFooterHeight,
            {TextItem{{0, 0, widthOf(sheet), kFooterHeight}, sheet.footer, kFooter, Qt::AlignCenter}}};
}

} // namespace

// Orientation and margins come straight from the sheet. The body holds one detail band per row, in
// rows' order.
Report ruledSheetReport(const RuledSheet& sheet)
{
    Report report;
    report.page.orientation = sheet.orientation;
    report.page.margins = sheet.margins;
    report.pageHeader = headerBand(sheet);
    report.columnHeader = headingBand(sheet);
    report.body.reserve(sheet.rows.size());
    for (const QStringList& texts : sheet.rows)
        report.body.push_back({BodyKind::Detail, rowBand(sheet, texts)});
    report.summary = signatureBand(sheet);
    report.pageFooter = footerBand(sheet);
    return report;
}

} // namespace velmora
