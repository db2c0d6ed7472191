#include "core/documents/ListingReport.h"

#include <algorithm>

namespace velmora {

using namespace report;

namespace {

constexpr double kRowHeight = 7;
constexpr double kLineStep = 4.3; // each further line of a row's text
constexpr double kInset = 0.8;

const Font kMeetFont{QStringLiteral("黑体"), 14, true};
const Font kLineFont{QStringLiteral("宋体"), 10, false};
const Font kNameFont{QStringLiteral("黑体"), 12, true};
const Font kCaptionFont{QStringLiteral("黑体"), 10.5, true};
const Font kCellFont{QStringLiteral("宋体"), 10.5, false};
const Font kEventFont{QStringLiteral("黑体"), 12, true};
const Font kHeadingFont{QStringLiteral("黑体"), 10.5, true};

double widthOf(const Listing& l)
{
    double width = 0;
    for (const ListingColumn& c : l.columns)
        width += c.width;
    return width;
}

Band pageHeader(const Listing& l)
{
    const double width = widthOf(l);
    return {24,
            {TextItem{{0, 0, width, 8}, l.meetName, kMeetFont, Qt::AlignCenter},
             TextItem{{0, 8, width, 6}, l.meetLine, kLineFont, Qt::AlignCenter},
             TextItem{{0, 14, width, 8}, l.name, kNameFont, Qt::AlignCenter}}};
}

double rowHeight(const QStringList& texts)
{
    qsizetype lines = 1;
    for (const QString& text : texts)
        lines = std::max(lines, text.count(QLatin1Char('\n')) + 1);
    return kRowHeight + double(lines - 1) * kLineStep;
}

Band rowBand(const Listing& l, const QStringList& texts, const Font& font)
{
    Band band{rowHeight(texts), {}};
    double left = 0;
    for (int i = 0; i < int(l.columns.size()); ++i) {
        const double width = l.columns[size_t(i)].width;
        band.items.push_back(
            TextItem{{left + kInset, 0, width - 2 * kInset, band.height}, texts.value(i), font, Qt::AlignCenter});
        left += width;
    }
    band.items.push_back(LineItem{{0, band.height}, {widthOf(l), band.height}, 0.1, LineStyle::Dotted});
    return band;
}

Band columnHeader(const Listing& l)
{
    QStringList captions;
    for (const ListingColumn& c : l.columns)
        captions << c.caption;
    Band band = rowBand(l, captions, kCaptionFont);
    band.items.pop_back();
    const double width = widthOf(l);
    band.items.push_back(LineItem{{0, 0}, {width, 0}, 0.4});
    band.items.push_back(LineItem{{0, band.height}, {width, band.height}, 0.4});
    return band;
}

// A line across the listing, left-aligned.
Band lineBand(const Listing& l, const QString& text, const Font& font, double height)
{
    return {height, {TextItem{{kInset, 0, widthOf(l) - 2 * kInset, height}, text, font,
                              Qt::AlignLeft | Qt::AlignVCenter, Fit::Wrap}}};
}

void appendBelow(Band& band, const Band& line)
{
    for (Item item : line.items) {
        std::get<TextItem>(item).box.translate(0, band.height);
        band.items.push_back(item);
    }
    band.height += line.height;
}

Band sectionHeading(const Listing& l, const ListingSection& section)
{
    return section.heading.isEmpty() ? Band{} : lineBand(l, section.heading, kHeadingFont, 7);
}

// The event's title and notes, with its first section's heading so that
// the two never part at a page end.
Band blockHeader(const Listing& l, const ListingBlock& block)
{
    Band band = block.title.isEmpty() ? Band{2, {}} : lineBand(l, block.title, kEventFont, 9);
    for (const QString& note : block.notes)
        appendBelow(band, lineBand(l, note, kLineFont, 6));
    if (!block.sections.empty())
        appendBelow(band, sectionHeading(l, block.sections.front()));
    band.items.insert(band.items.begin(), LineItem{{0, 1}, {widthOf(l), 1}, 0.3});
    return band;
}

Band pageFooter(const Listing& l)
{
    return {8, {TextItem{{0, 2, widthOf(l), 6},
                         QStringLiteral("第 %1 页 共 %2 页")
                             .arg(QString::fromUtf16(kPageNumber), QString::fromUtf16(kPageCount)),
                         kLineFont, Qt::AlignCenter}}};
}

} // namespace

Report listingReport(const Listing& listing)
{
    Report report;
    report.page.margins = QMarginsF(12, 10, 12, 10);
    report.pageHeader = pageHeader(listing);
    report.columnHeader = columnHeader(listing);
    report.pageFooter = pageFooter(listing);
    for (const ListingBlock& block : listing.blocks) {
        report.body.push_back({BodyKind::GroupHeader, blockHeader(listing, block)});
        for (const ListingSection& section : block.sections) {
            if (&section != &block.sections.front() && !section.heading.isEmpty())
                report.body.push_back({BodyKind::GroupHeader, sectionHeading(listing, section)});
            for (const QStringList& row : section.rows)
                report.body.push_back({BodyKind::Detail, rowBand(listing, row, kCellFont)});
            if (!section.footer.isEmpty())
                report.body.push_back({BodyKind::GroupFooter, lineBand(listing, section.footer, kLineFont, 8)});
        }
    }
    return report;
}

} // namespace velmora
