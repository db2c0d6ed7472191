#pragma once

#include "core/report/Report.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora::report {

// A column of a listing: its caption and width in millimetres.
struct TableColumn {
    QString caption;
    double width = 20;
};

// How a listing's rows sit in their columns.
struct RowMetrics {
    double height = 7;      // a row of one line
    double lineStep = 4.5;  // each further line of a row's text
    double inset = 0.5;     // between a column's edge and its text
};

// The columns' whole width.
double columnsWidth(const std::vector<TableColumn>& columns);

// The texts side by side in the columns' widths, each centred; the band is
// as tall as the text with the most lines.
Band columnsBand(const std::vector<TableColumn>& columns, const QStringList& texts, const Font& font,
                 const RowMetrics& metrics);

// The column captions, ruled above and below.
Band captionsBand(const std::vector<TableColumn>& columns, const Font& font, const RowMetrics& metrics);

} // namespace velmora::report
