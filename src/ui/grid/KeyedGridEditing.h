#pragma once

#include <QSet>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>

namespace velmora {

class DataGrid;
class Prompter;

// What a grid edited in place does with some of its columns; fields are
// matched ignoring case.
struct KeyedGridFields {
    QSet<QString> readOnly; // never open an editor (a read-only tick is not toggled)
    QSet<QString> freeText; // typed without the key rule
    QSet<QString> ticks;    // yes/no cells drawn as check boxes; a click toggles the row's value
    QString mark;           // the mark column, typed under markMask(index) (an input mask text)
    std::function<QString(const QModelIndex&)> markMask;
    // The mark goes into the row as typed, for the save's core command to
    // read and check; otherwise in the mask's stored form.
    bool markAsTyped = false;
    // Last word on how a cell is drawn (a tied place in bold red, say).
    std::function<void(QStyleOptionViewItem*, const QModelIndex&)> cellStyle;
};

// In-place editing of a grid: outside freeText columns only backspace,
// Enter, the apostrophe, the full stop, digits and the colon get through;
// typing or ticking puts the row into editing; Enter on a row being edited,
// or leaving it, calls writeRow at once, and Escape in a cell drops the
// row's change. Date-times show as "yyyy-MM-dd hh:mm". A
// mark that misses required digits is told through prompter and not taken.
void enableKeyedGridEditing(DataGrid* grid, Prompter& prompter, const KeyedGridFields& fields,
                            std::function<void()> writeRow);

class KeyedGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    KeyedGridDelegate(DataGrid* grid, Prompter* prompter, KeyedGridFields fields);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // The text a cell shows.
    QString cellText(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    bool isIn(const QSet<QString>& fields, const QModelIndex& index) const;
    bool isMark(const QModelIndex& index) const;

    DataGrid* grid_;
    Prompter* prompter_;
    KeyedGridFields fields_; // sets upper-cased
};

} // namespace velmora
