#pragma once

#include "core/report/ReportItems.h"

#include <QList>

#include <vector>

namespace velmora::report {

// A table ruled on paper: columns of the given widths side by side and rows
// of the given heights one under another, from topLeft.
struct RuledGrid {
    QPointF topLeft;
    QList<double> columns;
    QList<double> rows;
    double lineWidth = 0.2;

    QSizeF size() const;
    // The box of one cell; a cell may span several columns or rows.
    QRectF cell(int column, int row, int columnSpan = 1, int rowSpan = 1) const;
    // Every rule of the table: the outline and the lines between cells.
    std::vector<Item> rules() const;
};

} // namespace velmora::report
