/*
 * Presents a RecordSet as a Qt table model, with columns taken from an explicit GridColumn list
 * or, when that list is empty, from every record set column in order. setColumn maps each model
 * column to a record set column index, and data, setData, flags and headerData all start from that
 * mapping. The record set's reset and row signals drive the model's resets and row repaints.
 * Window-only yes/no columns act as check boxes. Typed values go through the set's current-row
 * editing.
 */
#include "ui/grid/RecordSetModel.h"

#include "core/Error.h"
#include "core/data/DateText.h"
#include "core/records/RecordSet.h"
#include "ui/grid/GridRoles.h"

#include <QDateTime>

namespace velmora {

RecordSetModel::RecordSetModel(RecordSet& set, QObject* parent)
    : QAbstractTableModel(parent), set_(set)
{
    // The set's aboutToReset and rowsReset bracket the model reset, so views drop their indexes
    // before the rows change and rebuild afterwards.
    connect(&set_, &RecordSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(&set_, &RecordSet::rowsReset, this, [this] { endResetModel(); });
    connect(&set_, &RecordSet::rowChanged, this, [this](int row) {
        // Out-of-range rows are ignored. With zero columns, index(row, columnCount() - 1) would be
        // an invalid index, so the signal is skipped.
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void RecordSetModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    columns_ = columns;
    // Captions are keyed by field. If a field appears twice, the later title replaces the earlier
    // one in the hash.
    QHash<QString, QString> captions;
    for (const GridColumn& c : columns)
        captions.insert(c.field, c.title);
    set_.setCaptions(captions);
    endResetModel();
}

void RecordSetModel::setEditable(bool editable)
{
    editable_ = editable;
}

QString RecordSetModel::fieldAt(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    // Without a chosen column list, the model column is the record set column one-to-one, so its
    // name is the field.
    return columns_.isEmpty() ? set_.column(column).name : columns_.at(column).field;
}

int RecordSetModel::columnOf(const QString& field) const
{
    // Matching ignores case and returns the first match, e.g. "name" finds column "NAME". It
    // returns -1 when no column matches.
    for (int c = 0; c < columnCount(); ++c)
        if (fieldAt(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int RecordSetModel::setColumn(int column) const
{
    return columns_.isEmpty() ? column : set_.columnIndex(fieldAt(column));
}

int RecordSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : set_.rowCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return columns_.isEmpty() ? set_.columnCount() : int(columns_.size());
}

QString RecordSetModel::displayText(int setColumn, const QVariant& value) const
{
    // A null value shows as empty text whatever the column kind.
    if (value.isNull())
        return {};
    switch (set_.column(setColumn).kind) {
    case FieldKind::YesNo:
        return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    case FieldKind::Date: {
        const QDateTime when = value.toDateTime();
        if (!when.isValid())
            return value.toString();
        // A time of exactly 00:00 shows as the date alone. Any other time goes through toDateText.
        return when.time() == QTime(0, 0) ? when.toString(QStringLiteral("yyyy-MM-dd"))
                                          : toDateText(when);
    }
    default:
        return value.toString();
    }
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const
{
    const int col = setColumn(index.column());
    if (!index.isValid() || col < 0)
        return {};
    const QVariant value = set_.value(index.row(), col);
    // Only a window-local yes/no column is a tick.
    const bool tick = set_.column(col).local && set_.column(col).kind == FieldKind::YesNo;
    switch (role) {
    case Qt::DisplayRole:
        // A tick cell has no text; its state comes through CheckStateRole.
        if (tick)
            return {};
        // An empty secret shows nothing, so the stars never reveal whether a password exists.
        if (index.column() < columns_.size() && columns_[index.column()].secret)
            return value.toString().isEmpty() ? QString() : QStringLiteral("******");
        // The column's own date format applies only when the value converts to a valid date-time;
        // otherwise displayText decides.
        if (index.column() < columns_.size() && !columns_[index.column()].dateFormat.isEmpty()
            && value.toDateTime().isValid())
            return value.toDateTime().toString(columns_[index.column()].dateFormat);
        return displayText(col, value);
    case Qt::EditRole:
        return value;
    case Qt::CheckStateRole:
        return tick ? QVariant(value.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
    default:
        return {};
    }
}

// Ticks change only the window's copy; typed values go through the record
// set's editing of the row, so Save applies them.
bool RecordSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int col = setColumn(index.column());
    // Going through flags keeps setData from writing cells that could not be edited or ticked.
    if (!index.isValid() || col < 0 || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const QString field = set_.column(col).name;
    try {
        if (role == Qt::CheckStateRole) {
            // Qt::Checked is compared as an int, so any other state stores false.
            set_.setLocalValue(index.row(), field, value.toInt() == Qt::Checked);
            return true;
        }
        // setField writes to the current row, so the row has to be made current first. A refused
        // move writes nothing.
        if (role != Qt::EditRole || !set_.setCurrentRow(index.row()))
            return false;
        set_.setField(field, value);
        return true;
    } catch (const Error&) {
        // The view has nobody to tell; the cell keeps its value.
        return false;
    }
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex& index) const
{
    const int col = setColumn(index.column());
    if (!index.isValid() || col < 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const RecordColumn& c = set_.column(col);
    // A local tick is checkable even when editable_ is false. Other cells need both editable_ and
    // a writable column.
    if (c.local && c.kind == FieldKind::YesNo)
        f |= Qt::ItemIsUserCheckable;
    else if (editable_ && c.writable)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return columns_.isEmpty() ? fieldAt(section) : columns_.at(section).title;
    case FieldNameRole:
        return fieldAt(section);
    case FieldKindRole: {
        const int col = setColumn(section);
        // A field the query lacks reports the Text kind.
        return int(col < 0 ? FieldKind::Text : set_.column(col).kind);
    }
    default:
        return {};
    }
}

} // namespace velmora
