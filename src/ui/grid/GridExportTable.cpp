/*
 * Takes a snapshot of what a table view shows, for export and printing. It holds every row the
 * model can supply that is not hidden, and for each visible column, in visual order, its title,
 * width and cell values. Numeric cells keep their variant so writers can treat them as numbers;
 * all other cells become display text through cellText.
 */
#include "ui/grid/GridExportTable.h"

#include <QHeaderView>
#include <QTableView>

namespace velmora {

GridExportTable gridExportTable(QTableView* grid)
{
    GridExportTable table;
    QAbstractItemModel* model = grid->model();
    // Without a model the snapshot is empty.
    if (!model)
        return table;
    // Lazily fetching models hold only a first batch until asked for more.
    while (model->canFetchMore(QModelIndex())) {
        const int before = model->rowCount();
        model->fetchMore(QModelIndex());
        // Stops when a fetch adds no rows, so a model that keeps claiming more cannot loop
        // forever.
        if (model->rowCount() == before)
            break;
    }

    const QHeaderView* header = grid->horizontalHeader();
    QList<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (grid->isColumnHidden(column))
            continue;
        columns << column;
        table.titles << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // Widths are the header's pixel sizes; the RTF, workbook and print writers each scale them
        // their own way.
        table.widths << header->sectionSize(column);
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        if (grid->isRowHidden(row))
            continue;
        QVariantList cells;
        for (int column : columns) {
            const QVariant value = model->index(row, column).data(Qt::DisplayRole);
            // Example: an int 12 stays an int, a date becomes its toString text, and a null value
            // becomes an empty string.
            cells << (isNumberCell(value) ? value : QVariant(cellText(value)));
        }
        table.rows << cells;
    }
    return table;
}

bool isNumberCell(const QVariant& cell)
{
    switch (cell.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString cellText(const QVariant& cell)
{
    return cell.isNull() ? QString() : cell.toString();
}

} // namespace velmora
