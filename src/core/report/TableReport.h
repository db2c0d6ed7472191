#pragma once

#include "core/report/ColumnBands.h"
#include "core/report/Report.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora::report {

// A line over the listing, centred unless told otherwise.
struct TitleLine {
    QString text;
    Font font;
    Qt::Alignment align = Qt::AlignCenter;
};

// A listing on A4 portrait: centred title lines on the first page, the
// column captions on every page, one band a row (as tall as its text with
// the most lines), and the summary lines after the last row.
struct TableDocument {
    std::vector<TitleLine> title;
    std::vector<TableColumn> columns;
    std::vector<QStringList> rows; // one text a column; "\n" breaks a line
    QStringList summary;
    QString signedBy; // when given, the caption of a line to sign on closing the summary
};

Report tableReport(const TableDocument& document);

} // namespace velmora::report
