#include "ui/grid/KeyedGridEditing.h"

#include "core/Error.h"
#include "core/records/RecordSet.h"
#include "core/session/Prompter.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridKeyFilter.h"
#include "ui/grid/MarkEdit.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace velmora {

namespace {

// Enter on the grid writes the row being edited. Enter in a cell editor
// reaches the grid too, but there the delegate has already queued the
// editor's commit and close, which writes the row: taking the editor away
// first would leave that queued commit holding an editor the grid no
// longer has.
class EnterWrites : public QObject {
public:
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
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && set && set->isEditing()) {
                if (!grid_->isEditingCell())
                    writeRow_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    DataGrid* grid_;
    std::function<void()> writeRow_;
};

QSet<QString> upper(const QSet<QString>& fields)
{
    QSet<QString> result;
    for (const QString& f : fields)
        result << f.toUpper();
    return result;
}

} // namespace

KeyedGridDelegate::KeyedGridDelegate(DataGrid* grid, Prompter* prompter, KeyedGridFields fields)
    : QStyledItemDelegate(grid), grid_(grid), prompter_(prompter), fields_(std::move(fields))
{
    fields_.readOnly = upper(fields_.readOnly);
    fields_.freeText = upper(fields_.freeText);
    fields_.ticks = upper(fields_.ticks);
}

bool KeyedGridDelegate::isIn(const QSet<QString>& fields, const QModelIndex& index) const
{
    return fields.contains(grid_->recordModel()->fieldAt(index.column()).toUpper());
}

bool KeyedGridDelegate::isMark(const QModelIndex& index) const
{
    return !fields_.mark.isEmpty()
        && grid_->recordModel()->fieldAt(index.column()).compare(fields_.mark, Qt::CaseInsensitive) == 0;
}

QWidget* KeyedGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const
{
    if (isIn(fields_.readOnly, index) || isIn(fields_.ticks, index))
        return nullptr;
    // The row is being edited from the first key typed, so Save and Cancel
    // are there while the cell is typed.
    if (RecordSet* set = grid_->recordSet(); set && set->state() == RecordSet::State::Browsing
                                             && set->setCurrentRow(index.row()))
        set->edit();
    // Numbers are typed as text too: the key rule decides what gets in and
    // the row's field refuses what is not a number.
    QLineEdit* edit = isMark(index) ? new MarkEdit(parent) : new QLineEdit(parent);
    edit->setFrame(false);
    if (auto* mark = qobject_cast<MarkEdit*>(edit); mark && fields_.markMask)
        mark->setMarkMask(fields_.markMask(index));
    return edit;
}

void KeyedGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void KeyedGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* mark = qobject_cast<MarkEdit*>(editor);
    if (!mark) {
        const QString typed = static_cast<QLineEdit*>(editor)->text();
        if (typed != index.data(Qt::EditRole).toString())
            model->setData(index, typed, Qt::EditRole);
        return;
    }
    try {
        const QString entered = fields_.markAsTyped ? mark->typedMark() : mark->storedMark();
        if (entered != index.data(Qt::EditRole).toString())
            model->setData(index, entered, Qt::EditRole);
    } catch (const Error& e) {
        if (prompter_)
            prompter_->warning(e.message(), e.caption());
    }
}

QString KeyedGridDelegate::cellText(const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (value.metaType().id() == QMetaType::QDateTime && value.toDateTime().isValid())
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    return index.data(Qt::DisplayRole).toString();
}

void KeyedGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (isIn(fields_.ticks, index)) {
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = index.data(Qt::EditRole).toBool() ? Qt::Checked : Qt::Unchecked;
        option->text.clear();
    } else if (option->features & QStyleOptionViewItem::HasDisplay) {
        option->text = cellText(index);
    }
    if (fields_.cellStyle)
        fields_.cellStyle(option, index);
}

// A click anywhere in a tick cell toggles it.
bool KeyedGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!isIn(fields_.ticks, index) || isIn(fields_.readOnly, index) || !(index.flags() & Qt::ItemIsEditable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    if (event->type() != QEvent::MouseButtonRelease
        || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton
        || !option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        return false;
    return model->setData(index, !index.data(Qt::EditRole).toBool(), Qt::EditRole);
}

void enableKeyedGridEditing(DataGrid* grid, Prompter& prompter, const KeyedGridFields& fields,
                            std::function<void()> writeRow)
{
    grid->setInGridEditing(true);
    GridKeyFilter::install(grid, fields.freeText);
    auto* delegate = new KeyedGridDelegate(grid, &prompter, fields);
    grid->setItemDelegate(delegate);
    // Enter in a cell editor, or leaving the row, writes it; Escape drops
    // the row's change.
    QObject::connect(grid, &DataGrid::rowSubmitted, grid, [grid, writeRow] {
        if (RecordSet* set = grid->recordSet(); set && set->isEditing())
            writeRow();
    });
    QObject::connect(grid, &DataGrid::rowReverted, grid, [grid] {
        if (RecordSet* set = grid->recordSet(); set && set->isEditing())
            set->cancel();
    });
    grid->installEventFilter(new EnterWrites(grid, writeRow));
}

} // namespace velmora
