/*
 * Stores a worksheet as rows of optional entries indexed directly by row and column, each holding
 * a value and the format written to it, beside the merges, row heights, column widths and print
 * setup. Every formatting call walks its range through forEachCell, which creates entries, so a
 * cell that only gets a format still counts as used and is written. Alignment left unset on a cell
 * falls back to the sheet-wide one whenever a format is resolved.
 */
#include "core/spreadsheet/Sheet.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

const QChar kKeepAsText = QLatin1Char('\'');

} // namespace

// Clears every stored per-cell alignment so the new sheet-wide one shows through resolved();
// setAlignment calls made after this override it again, and those made before are lost.
void Sheet::setSheetAlignment(Horizontal horizontal, Vertical vertical)
{
    horizontal_ = horizontal;
    vertical_ = vertical;
    for (auto& row : rows_)
        for (std::optional<Entry>& entry : row)
            if (entry) {
                entry->format.horizontal.reset();
                entry->format.vertical.reset();
            }
}

// Grows storage to reach the cell and creates an empty entry there. For cell (3, 5) on an empty
// sheet, rows_ becomes 4 long, row 3 gets 6 slots and widestRow_ becomes 6.
Sheet::Entry& Sheet::entry(Cell cell)
{
    const auto row = std::size_t(cell.row);
    const auto column = std::size_t(cell.column);
    if (rows_.size() <= row)
        rows_.resize(row + 1);
    std::vector<std::optional<Entry>>& cells = rows_[row];
    if (cells.size() <= column) {
        widestRow_ = std::max(widestRow_, column + 1);
        // Reserving before the resize gives the row room for the widest row so far, so filling it
        // out later does not reallocate.
        cells.reserve(widestRow_);
        cells.resize(column + 1);
    }
    if (!cells[column])
        cells[column].emplace();
    return *cells[column];
}

const Sheet::Entry* Sheet::findEntry(Cell cell) const
{
    const auto row = std::size_t(cell.row);
    const auto column = std::size_t(cell.column);
    if (row >= rows_.size() || column >= rows_[row].size() || !rows_[row][column])
        return nullptr;
    return &*rows_[row][column];
}

template <typename Change>
void Sheet::forEachCell(const CellRange& range, Change change)
{
    for (int row = range.first.row; row <= range.last.row; ++row)
        for (int column = range.first.column; column <= range.last.column; ++column)
            change(Cell{row, column}, entry(Cell{row, column}).format);
}

void Sheet::setValue(int row, int column, CellValue value)
{
    const Cell at{row, column};
    requireInSheet(at);
    entry(at).value = std::move(value);
}

// Only one leading apostrophe is removed: "'007" is stored as "007", "''x" as "'x", and "'" alone
// leaves the cell empty.
void Sheet::setCell(int row, int column, const QString& text)
{
    const QString kept = text.startsWith(kKeepAsText) ? text.mid(1) : text;
    if (kept.isEmpty())
        setValue(row, column, std::monostate{});
    else
        setValue(row, column, kept);
}

void Sheet::setCell(int row, int column, double number)
{
    // The file format has no place for infinities or NaN.
    if (std::isfinite(number))
        setValue(row, column, number);
    else
        setValue(row, column, QString::number(number));
}

CellValue Sheet::cell(int row, int column) const
{
    const Entry* found = findEntry(Cell{row, column});
    return found ? found->value : CellValue{};
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and
// read back as "0.3".
QString Sheet::cellText(int row, int column) const
{
    const CellValue value = cell(row, column);
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* number = std::get_if<double>(&value))
        return QString::number(*number, 'g', 15);
    return {};
}

void Sheet::merge(const CellRange& range)
{
    CellRange merged = range;
    // Repeats because the united range can reach a merge that neither original range touched.
    while (const std::optional<qsizetype> overlapping = overlappingMerge(merged)) {
        merged = merged.united(merges_.takeAt(*overlapping));
        // takeAt shifts the indices of later merges and may remove the tallest one, so the index
        // and the height are rebuilt from scratch.
        indexMerges();
    }
    // Bounded by what is stored, so emptying the covered cells never grows storage; the emptied
    // entries keep their formats.
    for (int row = merged.first.row; row < std::min(merged.last.row + 1, int(rows_.size())); ++row) {
        std::vector<std::optional<Entry>>& cells = rows_[std::size_t(row)];
        for (int column = merged.first.column; column < std::min(merged.last.column + 1, int(cells.size()));
             ++column)
            if (cells[std::size_t(column)] && Cell{row, column} != merged.first)
                cells[std::size_t(column)]->value = std::monostate{};
    }
    // Indexed before it is appended, so merges_.size() is the position it is about to take.
    mergesByFirstRow_.emplace(merged.first.row, merges_.size());
    tallestMerge_ = std::max(tallestMerge_, merged.rows());
    merges_ << merged;
}

// A merge overlapping the range starts no more than the tallest merge's
// height above it.
std::optional<qsizetype> Sheet::overlappingMerge(const CellRange& range) const
{
    // With a tallest merge of 3 rows and a range starting at row 10, merges starting from row 8 up
    // to the range's last row are tested.
    const auto end = mergesByFirstRow_.upper_bound(range.last.row);
    for (auto it = mergesByFirstRow_.lower_bound(range.first.row - tallestMerge_ + 1); it != end; ++it)
        if (merges_[it->second].overlaps(range))
            return it->second;
    return std::nullopt;
}

void Sheet::indexMerges()
{
    mergesByFirstRow_.clear();
    tallestMerge_ = 0;
    for (qsizetype i = 0; i < merges_.size(); ++i) {
        mergesByFirstRow_.emplace(merges_[i].first.row, i);
        tallestMerge_ = std::max(tallestMerge_, merges_[i].rows());
    }
}

void Sheet::setAlignment(const CellRange& range, Horizontal horizontal)
{
    forEachCell(range, [&](Cell, CellFormat& f) { f.horizontal = horizontal; });
}

void Sheet::setAlignment(const CellRange& range, Vertical vertical)
{
    forEachCell(range, [&](Cell, CellFormat& f) { f.vertical = vertical; });
}

void Sheet::setFont(const CellRange& range, const FontChange& font)
{
    forEachCell(range, [&](Cell, CellFormat& f) {
        f.fontSize = font.size.value_or(f.fontSize);
        f.bold = font.bold.value_or(f.bold);
        f.italic = font.italic.value_or(f.italic);
    });
}

// Row heights and column widths live in maps, not entries, so setting them makes no cell used.
void Sheet::setRowHeight(const CellRange& range, double points)
{
    for (int row = range.first.row; row <= range.last.row; ++row)
        rowHeights_[row] = points;
}

void Sheet::setColumnWidth(const CellRange& range, double characters)
{
    for (int column = range.first.column; column <= range.last.column; ++column)
        columnWidths_[column] = characters;
}

// Replaces every edge in the cell's borders, medium ones too, so an outline drawn before this is
// lost; draw the outline last.
void Sheet::drawInnerLines(const CellRange& range, Rgb colour)
{
    forEachCell(range, [&](Cell, CellFormat& f) {
        for (Border& b : f.borders)
            b = {Line::Thin, colour};
    });
}

void Sheet::drawOutline(const CellRange& range, Rgb colour)
{
    const Border medium{Line::Medium, colour};
    forEachCell(range, [&](Cell c, CellFormat& f) {
        if (c.row == range.first.row)
            f.border(Edge::Top) = medium;
        if (c.row == range.last.row)
            f.border(Edge::Bottom) = medium;
        if (c.column == range.first.column)
            f.border(Edge::Left) = medium;
        if (c.column == range.last.column)
            f.border(Edge::Right) = medium;
    });
}

// A medium line keeps its weight and only takes the colour.
void Sheet::setEdgeColour(const CellRange& range, Edge edge, Rgb colour)
{
    forEachCell(range, [&](Cell, CellFormat& f) {
        Border& b = f.border(edge);
        if (b.line == Line::None)
            b.line = Line::Thin;
        b.colour = colour;
    });
}

CellFormat Sheet::format(Cell cell) const
{
    const Entry* found = findEntry(cell);
    return resolved(found ? *found : Entry{});
}

// Wrap is derived from the text on every call: text with a line break wraps and other text does
// not, whatever the stored format says; for numbers and empty cells the stored wrap stands.
CellFormat Sheet::resolved(const Entry& entry) const
{
    CellFormat format = entry.format;
    if (!format.horizontal)
        format.horizontal = horizontal_;
    if (!format.vertical)
        format.vertical = vertical_;
    if (const auto* text = std::get_if<QString>(&entry.value))
        format.wrap = text->contains(QLatin1Char('\n'));
    return format;
}

// Scans each row from its end down to column 1 and stops at its first present slot, so format-only
// cells count; an empty sheet gives 0.
int Sheet::lastColumn() const
{
    std::size_t last = 0;
    for (const auto& row : rows_)
        for (std::size_t column = row.size(); column-- > 1;)
            if (row[column]) {
                last = std::max(last, column);
                break;
            }
    return int(last);
}

QList<Cell> Sheet::usedCells() const
{
    QList<Cell> used;
    for (std::size_t row = 1; row < rows_.size(); ++row)
        for (std::size_t column = 1; column < rows_[row].size(); ++column)
            if (rows_[row][column])
                used << Cell{int(row), int(column)};
    return used;
}

} // namespace velmora
