/*
 * Shows a RecordSet through a RecordSetModel in a table view, with a footer widget drawn in a
 * bottom viewport margin that updateGeometries reserves. The two current rows are kept in step in
 * both directions. followRecordSet moves the view when the set's currentChanged fires;
 * currentChanged and followGrid move the set, and the view is put back when the set refuses.
 * fitColumns widens columns after setRecordSet and after each model reset, until rows have been
 * fitted once. Header clicks are reported as field names, and the Find shortcut opens a dialog
 * that searches with findNext.
 */
#include "ui/grid/DataGrid.h"

#include "core/records/RecordSet.h"
#include "ui/grid/DataGridFind.h"
#include "ui/grid/DataGridFooter.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/GridRoles.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace velmora {

namespace {

// A long remark or name is not allowed to push the other columns away.
constexpr int kMostFittedWidth = 320;

} // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), footer_(new DataGridFooter(this))
{
    setObjectName(QStringLiteral("DBGridEh1"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    // Rows take the footer's row height so the footer reads as one more row.
    verticalHeader()->setDefaultSectionSize(footer_->rowHeight());
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    // Reports the field name held under FieldNameRole rather than the section number, so moved
    // columns still sort by the right field.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (model())
            emit titleClicked(model()->headerData(section, Qt::Horizontal, FieldNameRole).toString());
    });
    // The footer's texts follow the column positions, so it is repainted on every resize, move or
    // horizontal scroll.
    for (auto signal : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved})
        connect(horizontalHeader(), signal, footer_, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));

    auto* find = new QShortcut(QKeySequence::Find, this);
    // The shortcut works while focus is in the grid or any of its children.
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, &DataGrid::openFind);
}

void DataGrid::setRecordSet(RecordSet* set, const QList<GridColumn>& columns)
{
    model_ = new RecordSetModel(*set, this);
    model_->setColumns(columns);
    setModel(model_);
    connect(model_, &QAbstractItemModel::modelReset, footer_, qOverload<>(&QWidget::update));
    // When the record set moves its current row, the view's current row follows.
    connect(set, &RecordSet::currentChanged, this, &DataGrid::followRecordSet);
    // Rows often arrive only after setRecordSet, so each reset gives fitColumns another chance.
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::fitColumns);
    followRecordSet(set->currentRow());
    // Fitting state starts over for the new model.
    fittedToRows_ = false;
    fittedWidths_.clear();
    fitColumns();
}

void DataGrid::fitColumns()
{
    if (fittedToRows_ || !model_ || isLaidOutBySavedLayout(horizontalHeader()))
        return;
    // Marks the grid as fitted only when rows exist. For example, a first call with 0 rows fits
    // the captions, a later reset with 5 rows fits the content, and after that fitting stops.
    fittedToRows_ = model_->rowCount() > 0;
    const QHeaderView* header = horizontalHeader();
    int shown = 0; // the footer's texts go into the first shown columns
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        // Footer widths count only for as many leading shown columns as there are footer cells.
        const int footer = shown < footerCells().size() ? footer_->cellWidth(shown) : 0;
        ++shown;
        // A width the window set is the window's.
        const int width = columnWidth(column);
        // For example, if a column was fitted to 120 and the operator dragged it to 90, 90 is
        // neither the default nor the fitted width, so it is left alone.
        if (width != header->defaultSectionSize() && width != fittedWidths_.value(column))
            continue;
        // Narrow columns give their room to the ones that identify a row.
        const int fitted = std::max({std::min(sizeHintForColumn(column), kMostFittedWidth),
                                     header->sectionSizeHint(column), footer});
        if (fitted != width) {
            setColumnWidth(column, fitted);
            fittedWidths_.insert(column, fitted);
        }
    }
}

RecordSet* DataGrid::recordSet() const
{
    return model_ ? &model_->recordSet() : nullptr;
}

void DataGrid::setInGridEditing(bool on)
{
    if (model_)
        model_->setEditable(on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        emit rowSubmitted();
    else if (hint == QAbstractItemDelegate::RevertModelCache)
        emit rowReverted();
}

void DataGrid::finishCellEditing(bool keepValue)
{
    if (!isEditingCell())
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        if (keepValue)
            commitData(editor);
        // NoHint makes the override emit neither rowSubmitted nor rowReverted; the caller decides
        // what happens to the row.
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DataGrid::setSortMark(const QString& field, Qt::SortOrder order)
{
    const int column = model_ ? model_->columnOf(field) : -1;
    // The marker is hidden when the field is not one of the model's columns.
    horizontalHeader()->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        horizontalHeader()->setSortIndicator(column, order);
}

QStringList DataGrid::footerCells() const
{
    return footer_->cells();
}

void DataGrid::followRecordSet(int row)
{
    // Rows the model does not have, for example before a reset brings them, are ignored.
    if (row < 0 || !model_ || row >= model_->rowCount())
        return;
    // Keeps the cursor in its column; with no current index, column 0 is used.
    const int column = std::max(currentIndex().column(), 0);
    // Moving only when the rows differ keeps the view's currentChanged from calling back into the
    // set needlessly.
    if (currentIndex().row() != row)
        setCurrentIndex(model_->index(row, column));
}

// The view first hands an open cell editor to its row; a row left while
// being edited is submitted before the record set follows to the new row.
void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Moves within one row leave the record set alone.
    if (current.row() == previous.row())
        return;
    // Only the operator's move off the row counts: when the record set itself
    // moved (to a row just added, say) the grid is following it.
    if (RecordSet* set = recordSet(); set && set->isEditing() && previous.isValid()
                                      && set->currentRow() == previous.row())
        emit rowSubmitted();
    followGrid(current);
}

// A row being changed keeps the cursor: the grid goes back to it.
void DataGrid::followGrid(const QModelIndex& current)
{
    RecordSet* set = recordSet();
    // setCurrentRow returning false means the set kept its row.
    if (!set || !current.isValid() || set->setCurrentRow(current.row()))
        return;
    // Deferred to the event loop so the view's current change finishes first, then the view
    // returns to the set's row.
    QTimer::singleShot(0, this, [this] {
        if (RecordSet* s = recordSet())
            followRecordSet(s->currentRow());
    });
}

bool DataGrid::findNext(const QString& text)
{
    if (!model_ || text.isEmpty())
        return false;
    QList<int> columns;
    for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
        const int logical = horizontalHeader()->logicalIndex(visual);
        if (!isColumnHidden(logical))
            columns << logical;
    }
    const int rows = model_->rowCount();
    // For example, 3 rows and 4 shown columns give 12 cells, numbered row by row in visual column
    // order.
    const int cells = rows * int(columns.size());
    if (cells == 0)
        return false;
    const QModelIndex from = currentIndex();
    // A column that is not shown gives index -1, clamped to 0. With no current cell the start is
    // -1, so the first step checks cell 0.
    const int start = from.isValid() ? from.row() * int(columns.size())
                                           + std::max(int(columns.indexOf(from.column())), 0)
                                     : -1;
    for (int step = 1; step <= cells; ++step) {
        // Wraps around. For example, with 12 cells and a start at 10, the steps check 11, 0, 1 and
        // so on, and the twelfth step checks cell 10 itself.
        const int cell = (start + step) % cells;
        const QModelIndex index = model_->index(cell / int(columns.size()),
                                                columns.at(cell % int(columns.size())));
        if (index.data(Qt::DisplayRole).toString().contains(text, Qt::CaseInsensitive)) {
            setCurrentIndex(index);
            // Returns true only if the view actually moved to the match.
            return currentIndex() == index;
        }
    }
    return false;
}

void DataGrid::openFind()
{
    // Each grid reuses one find dialog, created on first use as its child.
    auto* dialog = findChild<DataGridFind*>();
    if (!dialog)
        dialog = new DataGridFind(this);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// The footer takes a row's height under the cells. The base class resets
// the margins each time; the guard keeps this from recursing.
void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // setViewportMargins below triggers updateGeometries again; the flag stops that nested call
    // here.
    if (placingFooter_)
        return;
    placingFooter_ = true;
    QMargins margins = viewportMargins();
    // The margins are set only when they differ, to avoid needless relayouts.
    if (margins.bottom() != footer_->rowHeight()) {
        margins.setBottom(footer_->rowHeight());
        setViewportMargins(margins);
    }
    const QRect area = viewport()->geometry();
    // Places the footer directly below the viewport, inside the reserved margin.
    footer_->setGeometry(area.left(), area.bottom() + 1, area.width(), footer_->rowHeight());
    footer_->update();
    placingFooter_ = false;
}

} // namespace velmora
