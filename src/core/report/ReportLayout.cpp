/*
 * Lays a banded report out on pages, in millimetres. Body bands are grouped into blocks (a band
 * and its children), then into rows: detail cells side by side up to the column count, or one
 * full-width group block. PageFlow walks the rows downward and starts a new page when a row would
 * cross the page footer's top. The title, page header and column headers are placed as each page
 * starts. Page footers go onto every page only at the end, once the page count is known.
 */
#include "core/report/ReportLayout.h"

#include "core/report/TextFitting.h"

namespace velmora::report {

namespace {

// Consecutive body bands that take one place: a cell (a detail and its
// children) or a full-width block (a group band and its children).
struct Block {
    bool fullWidth = false;
    bool keepWithNext = false;
    // These point into the Report's body, which outlives every Block inside layOut.
    std::vector<const Band*> bands;

    double height() const
    {
        double h = 0;
        for (const Band* b : bands)
            h += b->height;
        return h;
    }
};

// A row of the body: cells side by side, or one full-width block.
struct BodyRow {
    std::vector<Block> blocks;
    bool fullWidth = false;
    bool keepWithNext = false;

    // A row is as tall as its tallest cell; shorter cells leave space under them.
    double height() const
    {
        double h = 0;
        for (const Block& b : blocks)
            h = qMax(h, b.height());
        return h;
    }
};

std::vector<Block> blocksOf(const std::vector<BodyBand>& body)
{
    std::vector<Block> blocks;
    for (const BodyBand& b : body) {
        // A Child with nothing before it starts its own block, which is laid out like a detail
        // cell.
        if (b.kind == BodyKind::Child && !blocks.empty()) {
            blocks.back().bands.push_back(&b.band);
            continue;
        }
        const bool group = b.kind == BodyKind::GroupHeader || b.kind == BodyKind::GroupFooter;
        // Only a group header keeps with the next row; a group footer is full-width but may end a
        // page.
        blocks.push_back({group, b.kind == BodyKind::GroupHeader, {&b.band}});
    }
    return blocks;
}

std::vector<BodyRow> rowsOf(const std::vector<Block>& blocks, int columns)
{
    std::vector<BodyRow> rows;
    bool rowOpen = false;
    for (const Block& block : blocks) {
        if (block.fullWidth) {
            rows.push_back({{block}, true, block.keepWithNext});
            rowOpen = false;
            continue;
        }
        // A new row opens after a full-width row, or when the current row already has as many
        // cells as there are columns. With 3 columns, 7 details make rows of 3, 3 and 1.
        if (!rowOpen || int(rows.back().blocks.size()) == columns) {
            rows.push_back({});
            rowOpen = true;
        }
        rows.back().blocks.push_back(block);
    }
    return rows;
}

// Shifts an item from band to page coordinates. Texts go through fitted only at their final box,
// so every laid-out text is already fitted, as LaidOutPage states.
Item placed(const Item& item, const QPointF& at)
{
    return std::visit(
        [&](const auto& i) -> Item {
            using T = std::decay_t<decltype(i)>;
            T moved = i;
            if constexpr (std::is_same_v<T, LineItem>) {
                moved.from += at;
                moved.to += at;
            } else {
                moved.box.translate(at);
            }
            if constexpr (std::is_same_v<T, TextItem>)
                return fitted(moved);
            return moved;
        },
        item);
}

class PageFlow {
public:
    explicit PageFlow(const Report& report) : report_(report)
    {
        result_.size = report.page.size;
        result_.orientation = report.page.orientation;
        const QSizeF paper = result_.paper();
        const QMarginsF& m = report.page.margins;
        left_ = m.left();
        top_ = m.top();
        // The footer's top is measured from the paper's bottom: on portrait A4 (297 mm) with a 10
        // mm margin and a 5 mm footer, body rows must end by 282 mm.
        footerTop_ = paper.height() - m.bottom() - report.pageFooter.height;
        const int columns = qMax(1, report.page.columns);
        const double width = paper.width() - m.left() - m.right();
        // Columns share the width between the margins after the gaps are taken out: 190 mm across,
        // 2 columns and a 10 mm gap give 90 mm each.
        columnWidth_ = (width - (columns - 1) * report.page.columnGap) / columns;
    }

    LaidOutReport run()
    {
        startPage();
        const std::vector<BodyRow> rows = rowsOf(blocksOf(report_.body), qMax(1, report_.page.columns));
        for (size_t i = 0; i < rows.size(); ++i) {
            double needed = rows[i].height();
            // A group header also reserves room for the row after it, so it is not left alone at a
            // page's foot; the last row has no next row to add.
            if (rows[i].keepWithNext && i + 1 < rows.size())
                needed += rows[i + 1].height();
            makeRoom(needed);
            placeRow(rows[i]);
        }
        // The summary moves to a new page only when it does not fit; a zero-height summary asks
        // for no room and places nothing.
        makeRoom(report_.summary.height);
        place(report_.summary, left_);
        placeFooters();
        return std::move(result_);
    }

private:
    void startPage()
    {
        result_.pages.emplace_back();
        y_ = top_;
        // Only the first page carries the title, so bodyTop_ sits lower there than on later pages.
        if (result_.pages.size() == 1)
            place(report_.title, left_);
        place(report_.pageHeader, left_);
        if (report_.columnHeader.present()) {
            for (int c = 0; c < qMax(1, report_.page.columns); ++c)
                placeAt(report_.columnHeader, columnX(c), y_);
            y_ += report_.columnHeader.height;
        }
        bodyTop_ = y_;
    }

    // Footers wait for the last page, as they may count the pages.
    void placeFooters()
    {
        // Every page gets its own copy of the footer texts: on page 2 of 5, a text
        // "{page}/{pages}" reads "2/5".
        const QString count = QString::number(result_.pages.size());
        for (size_t page = 0; page < result_.pages.size(); ++page) {
            const QString number = QString::number(page + 1);
            for (const Item& item : report_.pageFooter.items) {
                Item numbered = item;
                if (auto* text = std::get_if<TextItem>(&numbered))
                    text->text = QString(text->text)
                                     .replace(QString::fromUtf16(kPageNumber), number)
                                     .replace(QString::fromUtf16(kPageCount), count);
                result_.pages[page].items.push_back(placed(numbered, QPointF(left_, footerTop_)));
            }
        }
    }

    // A new page unless the rest of this one holds height, or nothing of
    // the body is on it yet (a band taller than a page goes on one anyway).
    void makeRoom(double height)
    {
        // The 1e-6 allowance keeps a row that ends exactly at footerTop_ on this page despite
        // rounding in the summed heights.
        if (height <= 0 || y_ + height <= footerTop_ + 1e-6 || y_ <= bodyTop_)
            return;
        startPage();
    }

    void placeRow(const BodyRow& row)
    {
        for (size_t c = 0; c < row.blocks.size(); ++c) {
            double y = y_;
            for (const Band* band : row.blocks[c].bands) {
                // A full-width row holds one block, placed at the left margin; each cell goes to
                // its column's x, with its bands stacked downward from the row's top.
                placeAt(*band, row.fullWidth ? left_ : columnX(int(c)), y);
                y += band->height;
            }
        }
        y_ += row.height();
    }

    void place(const Band& band, double x)
    {
        placeAt(band, x, y_);
        y_ += band.height;
    }

    void placeAt(const Band& band, double x, double y)
    {
        auto& items = result_.pages.back().items;
        for (const Item& item : band.items)
            items.push_back(placed(item, QPointF(x, y)));
    }

    double columnX(int column) const
    {
        // Column c starts after c columns and c gaps: with a 10 mm margin, 90 mm columns and a 10
        // mm gap, column 1 starts at 110 mm.
        return left_ + column * (columnWidth_ + report_.page.columnGap);
    }

    const Report& report_;
    LaidOutReport result_;
    double left_ = 0, top_ = 0, footerTop_ = 0, columnWidth_ = 0;
    double y_ = 0, bodyTop_ = 0;
};

} // namespace

QSizeF LaidOutReport::paper() const
{
    // Because the layout has zero margins, the full rect's size follows the orientation: A4
    // landscape gives 297 × 210.
    return pageLayout().fullRect(QPageLayout::Millimeter).size();
}

QPageLayout LaidOutReport::pageLayout() const
{
    return QPageLayout(size, orientation, QMarginsF(), QPageLayout::Millimeter);
}

LaidOutReport layOut(const Report& report)
{
    return PageFlow(report).run();
}

} // namespace velmora::report
