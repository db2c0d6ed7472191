#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace velmora {

class RecordSet;

// A grid column: the field behind it and its title. A secret column (a
// password) shows stars instead of its text, on screen, in print and export.
struct GridColumn {
    QString field;
    QString title;
    bool secret = false;
    QString dateFormat; // how a date shows; empty: the grid's usual form
};

// A grid's view of a RecordSet. Yes/no columns read "是"/"否"; a column that
// exists only in the window (a tick column) shows a check box the operator
// may tick even in a read-only grid. Header roles answer FieldNameRole and
// FieldKindRole.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(RecordSet& set, QObject* parent = nullptr);

    // The shown columns in order; empty shows every column under its field name.
    void setColumns(const QList<GridColumn>& columns);
    // Cells of writable columns accept typing (in-grid editing).
    void setEditable(bool editable);

    RecordSet& recordSet() const { return set_; }
    // The field behind a model column.
    QString fieldAt(int column) const;
    int columnOf(const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // Index into the record set's columns, -1 when the query lacks the field.
    int setColumn(int column) const;
    QString displayText(int setColumn, const QVariant& value) const;

    RecordSet& set_;
    QList<GridColumn> columns_;
    bool editable_ = false;
};

} // namespace velmora
