#pragma once

#include "ui/grid/RecordSetModel.h"

#include <QHash>
#include <QTableView>

namespace velmora {

class DataGridFooter;
class RecordSet;

// The grid of every list window: the rows of a RecordSet, read-only unless
// in-grid editing is switched on, a footer row with "记录数：" and the row
// count, titles that report clicks for sorting, and a find dialog (Ctrl+F).
// The grid's current row and the record set's current row stay the same.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    // Shows set under the given columns (all of them when empty).
    void setRecordSet(RecordSet* set, const QList<GridColumn>& columns = {});
    RecordSet* recordSet() const;
    RecordSetModel* recordModel() const { return model_; }

    // Typing into cells of the target table's columns edits the current row.
    void setInGridEditing(bool on);
    // Whether a cell editor is open.
    bool isEditingCell() const { return state() == EditingState; }
    // Closes the open cell editor, handing its value to the row when keepValue.
    void finishCellEditing(bool keepValue);
    // The sort marker in the title of field.
    void setSortMark(const QString& field, Qt::SortOrder order);

    // The footer's two cells: "记录数：" and the number of rows.
    QStringList footerCells() const;

    // Moves to the next cell after the current one whose text contains text,
    // ignoring case and wrapping round; false when no cell does.
    bool findNext(const QString& text);
    void openFind();

signals:
    void titleClicked(const QString& field);
    // The operator is done with the row being edited: Enter in a cell
    // editor, or the cursor left the row.
    void rowSubmitted();
    // Escape in a cell editor.
    void rowReverted();

protected:
    void updateGeometries() override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void followRecordSet(int row);
    // Widens each column to its caption and, once rows arrive, its content
    // (up to a limit); never narrows one, and leaves a saved layout and a
    // width the window set alone.
    void fitColumns();
    void followGrid(const QModelIndex& current);

    RecordSetModel* model_ = nullptr;
    DataGridFooter* footer_;
    bool placingFooter_ = false;
    bool fittedToRows_ = false;
    QHash<int, int> fittedWidths_; // column → the width fitting gave it
};

} // namespace velmora
