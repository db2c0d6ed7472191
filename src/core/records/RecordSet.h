#pragma once

#include "core/data/Db.h"
#include "core/query/SortSql.h"
#include "core/records/LocalFilter.h"
#include "core/records/RecordColumns.h"
#include "core/records/RecordSource.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace velmora {

struct ColumnConflict;

// The rows of one grid query held locally with cached updates: the operator
// changes one row at a time (insert, edit or delete) and apply() writes that
// change to the target table in one transaction.
class RecordSet : public QObject {
    Q_OBJECT
public:
    enum class State { Browsing, Inserting, Editing, Deleting };

    RecordSet(Db& db, RecordTarget target, QObject* parent = nullptr);

    // The program's own query; values bound as parameters. Takes effect at
    // the next open().
    void setBaseSql(const QString& sql, const Params& params = {});
    const QString& baseSql() const { return baseSql_; }
    // Opens the base query (dropping any search or sort).
    void open();
    // Opens operator search text, read-only; on failure nothing changes.
    void openSearch(const QString& sql);
    // Re-orders by a title click on field (see sortByTitle); the text keeps
    // its origin (base query or search).
    void sortBy(const QString& field);
    void close();
    bool isOpen() const { return open_; }
    const QString& sql() const { return sql_; }
    // The last title clicked, kept until the set goes; the direction is that
    // of the rows shown (after open or search, of the query's own order).
    const SortOrder& sort() const { return sort_; }

    // A column that exists only in the window, such as a tick column: never
    // read from or written to the database, initial again on every open, and
    // changed with setLocalValue() without editing the row.
    void addLocalColumn(const QString& name, FieldKind kind, const QVariant& initial);
    void setLocalValue(int row, const QString& field, const QVariant& value);

    int columnCount() const { return int(columns_.size()); }
    const RecordColumn& column(int i) const { return columns_[size_t(i)]; }
    // Ignoring case; -1 when the query has no such column.
    int columnIndex(const QString& field) const;
    QStringList columnNames() const;

    // Rows that pass the local filter, and a row being inserted.
    int rowCount() const { return int(visible_.size()); }
    // Pending values for the row being changed.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& field) const;

    // Kept across reopening; discards a pending change. Throws velmora::Error
    // on an unknown field, changing nothing.
    void setFilter(const LocalFilter& filter);
    const LocalFilter& filter() const { return filter_; }

    // -1 when there are no rows.
    int currentRow() const { return current_; }
    // Refused (false) while a change is pending on another row.
    bool setCurrentRow(int row);
    // Moves to the first row whose field equals value, ignoring case.
    bool locate(const QString& field, const QVariant& value);

    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Inserting || state_ == State::Editing; }
    bool isEmpty() const { return visible_.empty(); }

    // A new empty row at the end, made current.
    void append();
    // The current row into editing.
    void edit();
    // The current row's deletion, pending until apply().
    void markDelete();
    // The current row's value (pending while changing it).
    QVariant field(const QString& name) const;
    // The current row's value as read, before any pending change.
    QVariant storedField(const QString& name) const;
    // Starts editing the current row when browsing, as typing into a bound
    // field does; a stateChanged observer may cancel that edit at once, and
    // then the value is dropped.
    void setField(const QString& name, const QVariant& value);
    // Discards the pending change.
    void cancel();
    // In one transaction: a new row's key from the target's mark, then the
    // row's INSERT, UPDATE or DELETE (target columns only, keyed on the key
    // column's value as fetched). On failure everything is rolled back, the
    // change stays pending and the error is rethrown. For plain lists only: a
    // row with rules behind it is saved by its core command.
    void apply();

    // Which columns of the row being edited must still hold what was read:
    // those the edit changes (a save that writes only them), or every
    // writable one (a core command that writes the whole row).
    enum class ConflictScope { ChangedColumns, WholeRow };
    // Throws RowConflict when another workstation changed one of those
    // columns since the row was read; locks the row for the caller's
    // transaction. Nothing to check outside an edit.
    void refuseConflicts(ConflictScope scope) const;
    // How the window captions its columns (by name), so that a conflict is
    // told in the operator's words.
    void setCaptions(const QHash<QString, QString>& captions);
    // Drops the pending edit of the current row and shows the values the
    // other workstation stored.
    void keepStored(const QList<ColumnConflict>& stored);

signals:
    // Around any change of which rows there are (open, filter, append, delete).
    void aboutToReset();
    void rowsReset();
    void rowChanged(int row);
    void currentChanged(int row);
    void stateChanged();

private:
    void load(const QString& sql, const Params& params, bool readOnly);
    std::vector<RecordColumn> columnsOfBase() const;
    static QVariantList rowValues(const std::vector<RecordColumn>& columns, const Row& row);
    void applyFilter();
    int requireColumn(const QString& field) const;
    int requireCurrent() const;
    void requireTarget() const;
    void setState(State state);
    void writeRow();
    QVariant fetchedKey() const;
    void commitLocally();

    Db& db_;
    RecordTarget target_;
    QString baseSql_;
    Params baseParams_;
    QString probedSql_;
    QString sql_;
    Params params_;
    bool readOnlyText_ = false;
    bool open_ = false;
    SortOrder sort_;
    std::vector<RecordColumn> columns_;
    QHash<QString, QString> captions_; // by lower-case column name
    std::vector<QVariantList> rows_;
    std::vector<int> visible_; // indexes into rows_
    LocalFilter filter_;
    int current_ = -1;
    int beforeAppend_ = -1;
    State state_ = State::Browsing;
    QVariantList pending_;
};

} // namespace velmora
