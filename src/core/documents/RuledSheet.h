#pragma once

#include "core/report/Report.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

// A heading cell of a ruled sheet; it may span several columns or rows of
// the heading.
struct HeadingCell {
    int column = 0;
    int row = 0;
    int columnSpan = 1;
    int rowSpan = 1;
    QString text;
};

// A judges' sheet: a title and header fields over a ruled table, one row a
// line, the signatures under the last row and a footer on every page.
struct RuledSheet {
    QString title;
    QStringList fields;    // the header texts, caption and value each
    int fieldsPerLine = 4; // header texts side by side on one line
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QMarginsF margins{10, 10, 10, 10};
    QList<double> columns;     // widths in millimetres
    QList<double> headingRows; // heights in millimetres
    std::vector<HeadingCell> heading;
    QList<int> attemptColumns; // each divided by two dotted rules into three cells
    double rowHeight = 8;      // millimetres
    std::vector<QStringList> rows; // the texts of each row's first cells
    QString footer;
};

report::Report ruledSheetReport(const RuledSheet& sheet);

} // namespace velmora
