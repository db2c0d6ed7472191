/*
 * Measures and rules a table of fixed column widths and row heights; cell boxes and rule positions
 * are both found by summing widths and heights from the top-left corner.
 */
#include "core/report/RuledGrid.h"

#include <numeric>

namespace velmora::report {

namespace {

double sum(const QList<double>& values, int from, int count)
{
    // Sums count entries starting at index from: for columns 20, 30 and 40, sum(columns, 1, 2) is
    // 70.
    return std::accumulate(values.begin() + from, values.begin() + from + count, 0.0);
}

} // namespace

QSizeF RuledGrid::size() const
{
    return {sum(columns, 0, columns.size()), sum(rows, 0, rows.size())};
}

QRectF RuledGrid::cell(int column, int row, int columnSpan, int rowSpan) const
{
    return {topLeft.x() + sum(columns, 0, column), topLeft.y() + sum(rows, 0, row),
            sum(columns, column, columnSpan), sum(rows, row, rowSpan)};
}

std::vector<Item> RuledGrid::rules() const
{
    const QSizeF whole = size();
    std::vector<Item> items;
    double y = topLeft.y();
    // Draws one more horizontal rule than there are rows, the last on the bottom edge; y advances
    // only between rules. The vertical rules below follow the same pattern.
    for (int r = 0; r <= rows.size(); ++r) {
        items.push_back(LineItem{{topLeft.x(), y}, {topLeft.x() + whole.width(), y}, lineWidth});
        if (r < rows.size())
            y += rows[r];
    }
    double x = topLeft.x();
    for (int c = 0; c <= columns.size(); ++c) {
        items.push_back(LineItem{{x, topLeft.y()}, {x, topLeft.y() + whole.height()}, lineWidth});
        if (c < columns.size())
            x += columns[c];
    }
    return items;
}

} // namespace velmora::report
