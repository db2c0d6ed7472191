#include "core/spreadsheet/SheetFit.h"

#include "core/spreadsheet/Sheet.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace velmora {

namespace {

constexpr double kDefaultWidth = 8.43;
// A character's width in default-width units: a Chinese character about
// two digits of the default font.
constexpr double kLatinWidth = 1.0;
constexpr double kChineseWidth = 2.0;
// Room on both sides of a column's text.
constexpr double kPadding = 1.0;

// The merges of a sheet by the rows they cover, so a cell finds its own
// among the thousands of a results book without a search through them all.
class Merges {
public:
    explicit Merges(const Sheet& sheet)
    {
        for (const CellRange& m : sheet.merges())
            for (int row = m.first.row; row <= m.last.row; ++row)
                byRow_.emplace(row, m);
    }
    bool spansRows(Cell cell) const
    {
        return any(cell, [](const CellRange& m) { return m.first.row != m.last.row; });
    }
    bool spansColumns(Cell cell) const
    {
        return any(cell, [](const CellRange& m) { return m.first.column != m.last.column; });
    }

private:
    template <typename Test>
    bool any(Cell cell, Test test) const
    {
        const auto [first, last] = byRow_.equal_range(cell.row);
        return std::any_of(first, last, [&](const auto& entry) {
            const CellRange& m = entry.second;
            return m.first.column <= cell.column && cell.column <= m.last.column && test(m);
        });
    }
    std::multimap<int, CellRange> byRow_;
};

} // namespace

double linesHeight(int lines, double fontSize)
{
    // The Chinese fonts a sheet shows in take about 1.4 em a line; half a
    // point rounds up to the steps a spreadsheet program keeps.
    return std::ceil((lines * fontSize * 1.4 + 3) * 2) / 2;
}

double textWidth(const QString& line, double fontSize, bool bold)
{
    double characters = 0;
    for (const QChar c : line)
        characters += c.unicode() < 0x2E80 ? kLatinWidth : kChineseWidth;
    return characters * fontSize / kDefaultFontSize * (bold ? 1.05 : 1.0);
}

std::map<int, double> fittedColumnWidths(const Sheet& sheet)
{
    std::map<int, double> widths = sheet.columnWidths();
    const Merges merges(sheet);
    sheet.visitUsedCells([&](Cell cell, const CellValue& value, const CellFormat& format) {
        const auto* text = std::get_if<QString>(&value);
        if (!text || text->isEmpty())
            return;
        double widest = 0;
        for (const QString& line : text->split(QLatin1Char('\n')))
            widest = std::max(widest, textWidth(line, format.fontSize, format.bold));
        const double needed = std::ceil(widest + kPadding);
        const auto set = widths.find(cell.column);
        const double current = set == widths.end() ? kDefaultWidth : set->second;
        if (needed <= current || merges.spansColumns(cell))
            return;
        widths[cell.column] = needed;
    });
    return widths;
}

std::map<int, double> fittedRowHeights(const Sheet& sheet)
{
    std::map<int, double> heights = sheet.rowHeights();
    const Merges merges(sheet);
    sheet.visitUsedCells([&](Cell cell, const CellValue& value, const CellFormat& format) {
        const auto* text = std::get_if<QString>(&value);
        if (!text || !text->contains(QLatin1Char('\n')) || merges.spansRows(cell))
            return;
        const double needed = linesHeight(int(text->count(QLatin1Char('\n'))) + 1, format.fontSize);
        const auto set = heights.find(cell.row);
        if (set == heights.end())
            heights.emplace(cell.row, needed);
        else
            set->second = std::max(set->second, needed);
    });
    return heights;
}

} // namespace velmora
