#pragma once

#include <QSet>
#include <QString>
#include <QStyledItemDelegate>

namespace velmora {

class DataGrid;
class Prompter;
class TFrmMaintenance;

// In-place editing of a setup window's grid: only backspace, Enter, the
// apostrophe, the full stop, digits and the colon get through; typing puts
// the row into editing, and Enter on a row being edited writes it at once,
// as typed (a failure is told through prompter and the row stays in
// editing). Cells of readOnlyFields never open an editor; date-times show as
// "yyyy-MM-dd hh:mm".
void enableKeyedGridEditing(TFrmMaintenance* window, Prompter& prompter,
                            const QSet<QString>& readOnlyFields);

class KeyedGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    KeyedGridDelegate(DataGrid* grid, QSet<QString> readOnlyFields);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The text a cell shows.
    QString cellText(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    DataGrid* grid_;
    QSet<QString> readOnly_; // upper-cased field names
};

} // namespace velmora
