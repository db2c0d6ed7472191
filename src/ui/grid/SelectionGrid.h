#pragma once

#include "ui/grid/DataGrid.h"

class QCheckBox;

namespace velmora {

// A list to pick rows from: read-only, with a tick column that exists only
// in the window (never a table column), shown first.
class SelectionGrid : public DataGrid {
    Q_OBJECT
public:
    explicit SelectionGrid(QWidget* parent = nullptr);

    // Adds the tick column to set (every row unticked at each open) and
    // shows it first under tickTitle, then columns.
    void setRecordSet(RecordSet* set, const QList<GridColumn>& columns,
                      const QString& tickTitle = QStringLiteral("选"),
                      const QString& tickField = QStringLiteral("MySelect"));
    const QString& tickField() const { return tickField_; }

    bool isTicked(int row) const;
    // Ticks or clears every row the filter shows, then returns to the first row.
    void setAllTicks(bool ticked);
    QList<int> tickedRows() const;
    // The values of field (a key column) in the ticked rows.
    QList<int> tickedKeys(const QString& field) const;

private:
    QString tickField_;
};

// The "全选" box of a selection list: ticking it ticks every shown row and
// captions it "全不选"; clearing it clears them and captions it "全选".
void bindSelectAll(QCheckBox* box, SelectionGrid* grid);
// Back to "全选" without ticking anything, after the list is reopened.
void resetSelectAll(QCheckBox* box);

} // namespace velmora
