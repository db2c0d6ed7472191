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

// A centred line over the listing.
struct TitleLine {
    QString text;
    Font font;
};

// A listing on A4 portrait: centred title lines on the first page, the
// column captions on every page, one line a row, and the summary lines
// after the last row.
struct TableDocument {
    std::vector<TitleLine> title;
    std::vector<TableColumn> columns;
    std::vector<QStringList> rows; // one text a column
    QStringList summary;
};

Report tableReport(const TableDocument& document);

} // namespace velmora::report
