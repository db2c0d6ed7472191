#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

class QTableView;

namespace velmora {

// What a grid shows, as export and printing read it: every row (fetched in
// full), the visible columns in their visual order, with titles and widths.
struct GridExportTable {
    QStringList titles;
    QList<int> widths; // on-screen pixels
    // Numbers stay numbers; every other cell is its display text.
    QList<QVariantList> rows;
};

GridExportTable gridExportTable(QTableView* grid);

bool isNumberCell(const QVariant& cell);
QString cellText(const QVariant& cell);

} // namespace velmora
