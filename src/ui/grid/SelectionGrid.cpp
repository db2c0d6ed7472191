/*
 * Gives a read-only pick list a tick column that lives only in its record set, and ties a
 * select-all check box to it. setRecordSet must run first: it stores the tick field name and adds
 * the local column, which isTicked, setAllTicks, tickedRows and tickedKeys then read or write by
 * row index. tickedKeys is built on tickedRows, which is built on isTicked, so all three see the
 * same ticks.
 */
#include "ui/grid/SelectionGrid.h"

#include "core/records/RecordSet.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace velmora {

SelectionGrid::SelectionGrid(QWidget* parent) : DataGrid(parent) {}

void SelectionGrid::setRecordSet(RecordSet* set, const QList<GridColumn>& columns,
                                 const QString& tickTitle, const QString& tickField)
{
    tickField_ = tickField;
    // The tick column is added to the set before the grid gets it, and it is put ahead of the
    // caller's columns so it shows first.
    set->addLocalColumn(tickField, FieldKind::YesNo, false);
    DataGrid::setRecordSet(set, QList<GridColumn>{{tickField, tickTitle}} + columns);
}

bool SelectionGrid::isTicked(int row) const
{
    return recordSet()->value(row, tickField_).toBool();
}

void SelectionGrid::setAllTicks(bool ticked)
{
    RecordSet* set = recordSet();
    for (int row = 0; row < set->rowCount(); ++row)
        set->setLocalValue(row, tickField_, ticked);
    set->setCurrentRow(0);
}

QList<int> SelectionGrid::tickedRows() const
{
    QList<int> rows;
    for (int row = 0; row < recordSet()->rowCount(); ++row)
        if (isTicked(row))
            rows << row;
    return rows;
}

QList<int> SelectionGrid::tickedKeys(const QString& field) const
{
    QList<int> keys;
    // Rows come in ascending order from tickedRows, so keys follow row order: ticked rows 1 and 3
    // give the field values of row 1, then row 3, each converted with toInt.
    for (const int row : tickedRows())
        keys << recordSet()->value(row, field).toInt();
    return keys;
}

void resetSelectAll(QCheckBox* box)
{
    // Without the blocker, setChecked(false) would emit toggled, and the lambda in bindSelectAll
    // would call setAllTicks(false) and clear every tick.
    const QSignalBlocker quiet(box);
    box->setChecked(false);
    box->setText(QStringLiteral("全选"));
}

void bindSelectAll(QCheckBox* box, SelectionGrid* grid)
{
    box->setText(QStringLiteral("全选"));
    // The grid is the connection's context, so the connection is dropped when the grid is
    // destroyed.
    QObject::connect(box, &QCheckBox::toggled, grid, [box, grid](bool checked) {
        grid->setAllTicks(checked);
        box->setText(checked ? QStringLiteral("全不选") : QStringLiteral("全选"));
    });
}

} // namespace velmora
