/*
 * Writes a Listing into one spreadsheet from top to bottom, with row_ as the next free row shared
 * by every step. write lays down two merged title lines and the caption row, then each block's
 * title, notes, section headings, rows and footers. The print setup is given the listing's name,
 * the meet's name and kTitleRows.
 */
#include "core/documents/ListingSheet.h"

#include "core/spreadsheet/Sheet.h"

namespace velmora {

namespace {

// Must equal the rows write emits before the first block: two merged lines and the caption row.
constexpr int kTitleRows = 3; // meet, venue and document, captions

class ListingWriter {
public:
    // lastColumn_ is the column count, so columns run from 1 to lastColumn_.
    explicit ListingWriter(const Listing& listing) : listing_(listing), lastColumn_(int(listing.columns.size())) {}

    Sheet write()
    {
        sheet_.setSheetAlignment(Horizontal::Centre, Vertical::Centre);
        sheet_.setPrintSetup({listing_.name, listing_.meetName, kTitleRows});
        across(listing_.meetName, {.size = 14, .bold = true});
        // The venue line and the document's name share the second row, four spaces apart.
        across(listing_.meetLine + QStringLiteral("    ") + listing_.name, {.size = 11, .bold = true});
        for (int c = 0; c < lastColumn_; ++c)
            sheet_.setCell(row_, c + 1, listing_.columns[size_t(c)].caption);
        sheet_.setFont(rowRange(row_, 1, lastColumn_), {.bold = true});
        sheet_.drawInnerLines(rowRange(row_, 1, lastColumn_));
        ++row_;
        for (const ListingBlock& block : listing_.blocks)
            writeBlock(block);
        // write leaves sheet_ moved-from, so each writer writes once.
        return std::move(sheet_);
    }

private:
    // A line merged across every column.
    void across(const QString& text, const FontChange& font, Horizontal align = Horizontal::Centre)
    {
        sheet_.setCell(row_, 1, text);
        sheet_.merge(rowRange(row_, 1, lastColumn_));
        sheet_.setFont(rowRange(row_, 1, lastColumn_), font);
        sheet_.setAlignment(rowRange(row_, 1, lastColumn_), align);
        ++row_;
    }

    void writeBlock(const ListingBlock& block)
    {
        if (!block.title.isEmpty())
            across(block.title, {.size = 12, .bold = true}, Horizontal::Left);
        for (const QString& note : block.notes)
            across(note, {}, Horizontal::Left);
        for (const ListingSection& section : block.sections) {
            if (!section.heading.isEmpty())
                across(section.heading, {.bold = true}, Horizontal::Left);
            const int first = row_;
            for (const QStringList& cells : section.rows) {
                for (int c = 0; c < lastColumn_; ++c)
                    sheet_.setCell(row_, c + 1, QLatin1Char('\'') + cells.value(c));
                ++row_;
            }
            // Lines are drawn only when the section had rows, since otherwise the range would end
            // above its start.
            if (row_ > first)
                sheet_.drawInnerLines(CellRange(Cell{first, 1}, Cell{row_ - 1, lastColumn_}));
            if (!section.footer.isEmpty())
                across(section.footer, {}, Horizontal::Left);
        }
    }

    const Listing& listing_;
    const int lastColumn_;
    Sheet sheet_;
    int row_ = 1;
};

} // namespace

Sheet listingSheet(const Listing& listing)
{
    // Each call uses a fresh writer, starting at row 1.
    return ListingWriter(listing).write();
}

} // namespace velmora
