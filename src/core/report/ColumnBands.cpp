/*
 * Turns a listing's columns into report bands: one band places each text centred in its column's
 * width, and the caption band reuses that band and adds rules above and below.
 */
#include "core/report/ColumnBands.h"

#include <algorithm>

namespace velmora::report {

double columnsWidth(const std::vector<TableColumn>& columns)
{
    double width = 0;
    for (const TableColumn& c : columns)
        width += c.width;
    return width;
}

Band columnsBand(const std::vector<TableColumn>& columns, const QStringList& texts, const Font& font,
                 const RowMetrics& metrics)
{
    // The height grows by lineStep for each line past the first; with the defaults 7 and 4.5, a
    // text of three lines makes the band 7 + 2 × 4.5 = 16 mm tall.
    qsizetype lines = 1;
    for (const QString& text : texts)
        lines = std::max(lines, text.count(QLatin1Char('\n')) + 1);
    Band band{metrics.height + double(lines - 1) * metrics.lineStep, {}};
    double left = 0;
    for (int i = 0; i < int(columns.size()); ++i) {
        const double width = columns[size_t(i)].width;
        // Through value(i), a row with fewer texts than columns still fills every column, the
        // missing ones empty. The inset trims both sides of each box.
        band.items.push_back(TextItem{{left + metrics.inset, 0, width - 2 * metrics.inset, band.height},
                                      texts.value(i), font, Qt::AlignCenter});
        left += width;
    }
    return band;
}

Band captionsBand(const std::vector<TableColumn>& columns, const Font& font, const RowMetrics& metrics)
{
    QStringList captions;
    for (const TableColumn& c : columns)
        captions << c.caption;
    Band band = columnsBand(columns, captions, font, metrics);
    const double width = columnsWidth(columns);
    band.items.push_back(LineItem{{0, 0}, {width, 0}, 0.4});
    band.items.push_back(LineItem{{0, band.height}, {width, band.height}, 0.4});
    return band;
}

} // namespace velmora::report
