#include "core/spreadsheet/RowFit.h"

#include "core/spreadsheet/Sheet.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

bool spansRows(const Sheet& sheet, Cell cell)
{
    return std::any_of(sheet.merges().begin(), sheet.merges().end(), [&](const CellRange& m) {
        return m.first.row != m.last.row && m.first.row <= cell.row && cell.row <= m.last.row
            && m.first.column <= cell.column && cell.column <= m.last.column;
    });
}

} // namespace

double linesHeight(int lines, double fontSize)
{
    // The Chinese fonts a sheet shows in take about 1.4 em a line; half a
    // point rounds up to the steps a spreadsheet program keeps.
    return std::ceil((lines * fontSize * 1.4 + 3) * 2) / 2;
}

std::map<int, double> fittedRowHeights(const Sheet& sheet)
{
    std::map<int, double> heights = sheet.rowHeights();
    sheet.visitUsedCells([&](Cell cell, const CellValue& value, const CellFormat& format) {
        const auto* text = std::get_if<QString>(&value);
        if (!text || !text->contains(QLatin1Char('\n')) || spansRows(sheet, cell))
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
