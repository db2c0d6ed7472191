/*
 * Sets up in-place editing of a maintenance window's grid: a delegate refuses editors for
 * read-only fields and formats date-times, and a key filter is installed on the grid. One writeRow
 * lambda applies the window's record set, shows any Error through the prompter, and then resets
 * the window's buttons. Two routes lead to it: a cell editor closing with the SubmitModelCache
 * hint, and Enter pressed on the grid itself, which EnterWrites catches. Both routes act only
 * while the record set is editing.
 */
#include "setup/UnitGameItemsGrid.h"

#include "Error.h"
#include "app/MaintenanceWindow.h"
#include "data/RecordSet.h"
#include "session/Prompter.h"
#include "grid/DataGrid.h"
#include "grid/GridKeyFilter.h"

#include <QDateTime>
#include <QKeyEvent>

#include <functional>

namespace velmora {

namespace {

// Enter on the grid itself (a cell editor, when open, has the keys) writes a
// row being edited.
class EnterWrites : public QObject {
public:
    // Parenting to the grid ties the filter's lifetime to the grid it watches.
    EnterWrites(DataGrid* grid, std::function<void()> writeRow)
        : QObject(grid), grid_(grid), writeRow_(std::move(writeRow))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == grid_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            RecordSet* set = grid_->recordSet();
            // Enter is caught only while a row is being edited; at any other time it reaches the
            // grid unchanged.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && set && set->isEditing()) {
                writeRow_();
                // Returning true consumes the key, so the grid does not also act on the Enter.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    DataGrid* grid_;
    std::function<void()> writeRow_;
};

} // namespace

KeyedGridDelegate::KeyedGridDelegate(DataGrid* grid, QSet<QString> readOnlyFields)
    : QStyledItemDelegate(grid), grid_(grid)
{
    // Names are stored upper-cased and createEditor upper-cases its field too, so the match
    // ignores case.
    for (const QString& f : readOnlyFields)
        readOnly_ << f.toUpper();
}

QWidget* KeyedGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const QString field = grid_->recordModel()->fieldAt(index.column());
    // Returning no editor keeps the cell closed to typing.
    if (readOnly_.contains(field.toUpper()))
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

QString KeyedGridDelegate::cellText(const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    // Only valid date-times are reformatted; a null or invalid one falls back to the model's
    // display text.
    if (value.metaType().id() == QMetaType::QDateTime && value.toDateTime().isValid())
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    return index.data(Qt::DisplayRole).toString();
}

void KeyedGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Cells without display text, such as decoration-only ones, keep the base option untouched.
    if (option->features & QStyleOptionViewItem::HasDisplay)
        option->text = cellText(index);
}

void enableKeyedGridEditing(TFrmMaintenance* window, Prompter& prompter,
                            const QSet<QString>& readOnlyFields)
{
    DataGrid* grid = window->grid();
    // The prompter is captured by reference, so it must outlive the grid; copies of this lambda
    // live in both the closeEditor connection and the key filter.
    const auto writeRow = [window, &prompter] {
        try {
            window->recordSet().apply();
        } catch (const Error& e) {
            prompter.warning(e.message(), e.caption());
        }
        // Runs whether or not apply succeeded, so the buttons match the row's state after a
        // failure too.
        window->SetTheButton();
    };
    grid->setInGridEditing(true);
    GridKeyFilter::install(grid);
    auto* delegate = new KeyedGridDelegate(grid, readOnlyFields);
    // The delegate is parented to the grid and replaces any delegate set before.
    grid->setItemDelegate(delegate);
    // Enter in a cell editor commits the cell, then asks for the model's
    // cache to be submitted: that is the moment to write the row.
    QObject::connect(delegate, &QAbstractItemDelegate::closeEditor, grid,
                     [grid, writeRow](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                         RecordSet* set = grid->recordSet();
                         // Other hints, such as moving to the next cell, leave the row unwritten.
                         if (hint == QAbstractItemDelegate::SubmitModelCache && set && set->isEditing())
                             writeRow();
                     });
    grid->installEventFilter(new EnterWrites(grid, writeRow));
}

} // namespace velmora
