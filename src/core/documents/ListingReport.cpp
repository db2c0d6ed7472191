/*
 * Lays a Listing out as a banded report: a page header of three centred lines, the column
 * captions, a footer with page numbers, and a body of group header, detail and group footer bands
 * built from the blocks and sections. Every band's width comes from columnsWidth over the same
 * columns, so all of them span the table. The first section's heading travels inside the block
 * header, and listingReport skips it there so it prints once.
 */
#include "core/documents/ListingReport.h"

#include "core/report/ColumnBands.h"

#include <variant>

namespace velmora {

using namespace report;

namespace {

// Row metrics shared by the caption and row bands; kRows.inset also pads the text of line bands.
constexpr RowMetrics kRows{7, 4.3, 0.8};

const Font kMeetFont{QStringLiteral("黑体"), 14, true};
const Font kLineFont{QStringLiteral("宋体"), 10, false};
const Font kNameFont{QStringLiteral("黑体"), 12, true};
const Font kCaptionFont{QStringLiteral("黑体"), 10.5, true};
const Font kCellFont{QStringLiteral("宋体"), 10.5, false};
const Font kEventFont{QStringLiteral("黑体"), 12, true};
const Font kHeadingFont{QStringLiteral("黑体"), 10.5, true};

using Columns = std::vector<TableColumn>;

Columns tableColumns(const Listing& l)
{
    Columns columns;
    for (const ListingColumn& c : l.columns)
        columns.push_back({c.caption, c.width});
    return columns;
}

Band pageHeader(const Listing& l, const Columns& columns)
{
    const double width = columnsWidth(columns);
    // Heights 8, 6 and 8 stack at 0, 8 and 14, leaving 2 of the band's 24 below the document's
    // name.
    return {24,
            {TextItem{{0, 0, width, 8}, l.meetName, kMeetFont, Qt::AlignCenter},
             TextItem{{0, 8, width, 6}, l.meetLine, kLineFont, Qt::AlignCenter},
             TextItem{{0, 14, width, 8}, l.name, kNameFont, Qt::AlignCenter}}};
}

// A row, dotted underneath.
Band rowBand(const Columns& columns, const QStringList& texts)
{
    Band band = columnsBand(columns, texts, kCellFont, kRows);
    // The dotted line sits on the band's bottom edge, at the height columnsBand has already fixed.
    band.items.push_back(LineItem{{0, band.height}, {columnsWidth(columns), band.height}, 0.1, LineStyle::Dotted});
    return band;
}

// A line across the listing, left-aligned.
Band lineBand(const Columns& columns, const QString& text, const Font& font, double height)
{
    // The text box is inset by kRows.inset on both sides and wraps within it.
    return {height, {TextItem{{kRows.inset, 0, columnsWidth(columns) - 2 * kRows.inset, height}, text, font,
                              Qt::AlignLeft | Qt::AlignVCenter, Fit::Wrap}}};
}

void appendBelow(Band& band, const Band& line)
{
    // Each item is copied and moved down by the height so far; std::get<TextItem> throws for any
    // other item kind, so only bands of text items may be appended.
    for (Item item : line.items) {
        std::get<TextItem>(item).box.translate(0, band.height);
        band.items.push_back(item);
    }
    band.height += line.height;
}

Band sectionHeading(const Columns& columns, const ListingSection& section)
{
    // An empty heading gives a default Band.
    return section.heading.isEmpty() ? Band{} : lineBand(columns, section.heading, kHeadingFont, 7);
}

// The event's title and notes, with its first section's heading so that
// the two never part at a page end.
Band blockHeader(const Columns& columns, const ListingBlock& block)
{
    // An untitled block still gets a height of 2 to hold the rule drawn at y = 1.
    Band band = block.title.isEmpty() ? Band{2, {}} : lineBand(columns, block.title, kEventFont, 9);
    for (const QString& note : block.notes)
        appendBelow(band, lineBand(columns, note, kLineFont, 6));
    if (!block.sections.empty())
        appendBelow(band, sectionHeading(columns, block.sections.front()));
    // The rule is inserted after the appends, so it is never shifted and stays at the top of the
    // band.
    band.items.insert(band.items.begin(), LineItem{{0, 1}, {columnsWidth(columns), 1}, 0.3});
    return band;
}

Band pageFooter(const Columns& columns)
{
    return {8, {TextItem{{0, 2, columnsWidth(columns), 6},
                         QStringLiteral("第 %1 页 共 %2 页")
                             .arg(QString::fromUtf16(kPageNumber), QString::fromUtf16(kPageCount)),
                         kLineFont, Qt::AlignCenter}}};
}

} // namespace

Report listingReport(const Listing& listing)
{
    Report report;
    // Margins are 12 at left and right, 10 at top and bottom.
    report.page.margins = QMarginsF(12, 10, 12, 10);
    const Columns columns = tableColumns(listing);
    report.pageHeader = pageHeader(listing, columns);
    report.columnHeader = captionsBand(columns, kCaptionFont, kRows);
    report.pageFooter = pageFooter(columns);
    for (const ListingBlock& block : listing.blocks) {
        report.body.push_back({BodyKind::GroupHeader, blockHeader(columns, block)});
        for (const ListingSection& section : block.sections) {
            // The address comparison picks out the first section, whose heading blockHeader has
            // already drawn.
            if (&section != &block.sections.front() && !section.heading.isEmpty())
                report.body.push_back({BodyKind::GroupHeader, sectionHeading(columns, section)});
            for (const QStringList& row : section.rows)
                report.body.push_back({BodyKind::Detail, rowBand(columns, row)});
            // A footer is a line band of height 8 that closes the section.
            if (!section.footer.isEmpty())
                report.body.push_back({BodyKind::GroupFooter, lineBand(columns, section.footer, kLineFont, 8)});
        }
    }
    return report;
}

} // namespace velmora
