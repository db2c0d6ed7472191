/*
 * Keeps a grid query's rows in memory and carries one pending change at a time. load() fetches
 * rows into rows_ using columns probed from the base query, and applyFilter() fills visible_ with
 * the indexes of rows_ that pass filter_; every row number outside the class is an index into
 * visible_. A change lives in pending_, a full copy of the current row, while state_ says whether
 * it is an insert, an edit or a delete. apply() writes it through RowWriter in a transaction, and
 * commitLocally() then puts it into rows_. Resets are wrapped in aboutToReset and rowsReset,
 * followed by currentChanged and stateChanged.
 */
#include "core/records/RecordSet.h"

#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/data/Schema.h"
#include "core/records/RowConflict.h"
#include "core/records/RowWriter.h"

#include <algorithm>

namespace velmora {

namespace {

[[noreturn]] void pendingChange()
{
    throw Error(QStringLiteral("请先保存或取消当前的修改。"));
}

[[noreturn]] void unknownField(const QString& field)
{
    throw Error(QStringLiteral("查询结果中没有字段：%1").arg(field));
}

} // namespace

RecordSet::RecordSet(Db& db, RecordTarget target, QObject* parent)
    : QObject(parent), db_(db), target_(std::move(target))
{
    // A set with no target table can only be browsed; requireTarget refuses any change later.
    if (target_.table.isEmpty())
        return;
    const TableDef& table = schemaTable(target_.table);
    const ColumnDef* key = findColumn(table, target_.keyColumn);
    if (!key)
        throw Error(QStringLiteral("数据表 %1 没有关键字段 %2。").arg(table.name, target_.keyColumn));
    // The key column is found ignoring case; storing the schema's spelling makes requireColumn and
    // RowWriter use the names as the schema writes them.
    target_.table = table.name;
    target_.keyColumn = key->name;
}

void RecordSet::setBaseSql(const QString& sql, const Params& params)
{
    baseSql_ = sql;
    baseParams_ = params;
}

void RecordSet::open()
{
    load(baseSql_, baseParams_, false);
    // The direction is read from the query text, so the next click on the same title flips the
    // order the rows actually show.
    sort_.direction = queryOrder(baseSql_);
}

void RecordSet::openSearch(const QString& sql)
{
    load(sql, {}, true);
    sort_.direction = queryOrder(sql);
}

void RecordSet::sortBy(const QString& field)
{
    // The current text is re-sorted, not the base query, so a search stays a search and keeps its
    // parameters and read-only way of running.
    const SortedSql sorted = sortByTitle(sql_, field, sort_, columnNames());
    load(sorted.sql, params_, readOnlyText_);
    // sort_ changes only after load succeeds, so a failed reload keeps the previous order.
    sort_ = sorted.order;
}

void RecordSet::close()
{
    emit aboutToReset();
    open_ = false;
    rows_.clear();
    visible_.clear();
    pending_.clear();
    current_ = -1;
    state_ = State::Browsing;
    emit rowsReset();
    emit currentChanged(current_);
    emit stateChanged();
}

// On any failure the set keeps what it held.
void RecordSet::load(const QString& sql, const Params& params, bool readOnly)
{
    // All the steps that can fail (probing columns, checking the filter, fetching) come before the
    // first signal or member change, so a throw leaves the set as it was.
    std::vector<RecordColumn> columns = columnsOfBase();
    for (const FilterTerm& t : filter_)
        if (columnIndexOf(columns, t.field) < 0)
            unknownField(t.field);
    // Search text runs through queryReadOnly with no parameters, while the base query binds its
    // params.
    const Rows fetched = readOnly ? db_.queryReadOnly(sql) : db_.query(sql, params);
    std::vector<QVariantList> rows;
    rows.reserve(fetched.size());
    for (const Row& r : fetched)
        rows.push_back(rowValues(columns, r));

    emit aboutToReset();
    columns_ = std::move(columns);
    // Records which base query columns_ was probed for, so a later load of the same base reuses
    // the columns without another round trip.
    probedSql_ = baseSql_;
    rows_ = std::move(rows);
    sql_ = sql;
    params_ = params;
    readOnlyText_ = readOnly;
    open_ = true;
    pending_.clear();
    state_ = State::Browsing;
    // applyFilter moves the current row to the first visible one (or -1), so every load loses the
    // previous position.
    applyFilter();
    emit rowsReset();
    emit currentChanged(current_);
    emit stateChanged();
}

// Columns come from the base query, so an empty result still has them;
// search and sort keep the same columns. Local columns follow.
std::vector<RecordColumn> RecordSet::columnsOfBase() const
{
    // probedSql_ stays null until the first load; comparing it only with baseSql_ means search and
    // sort texts never set off a new probe.
    if (!probedSql_.isNull() && probedSql_ == baseSql_)
        return columns_;
    const TableDef* target = target_.table.isEmpty() ? nullptr : &schemaTable(target_.table);
    std::vector<RecordColumn> columns =
        queryColumns(db_, baseSql_, int(baseParams_.size()), target);
    // Local columns live only in columns_, so they are carried over after the query's columns in
    // their own order; a query column with the same name is an error.
    for (const RecordColumn& c : columns_) {
        if (!c.local)
            continue;
        if (columnIndexOf(columns, c.name) >= 0)
            throw Error(QStringLiteral("字段重复：%1").arg(c.name));
        columns.push_back(c);
    }
    return columns;
}

void RecordSet::addLocalColumn(const QString& name, FieldKind kind, const QVariant& initial)
{
    if (columnIndex(name) >= 0)
        throw Error(QStringLiteral("字段重复：%1").arg(name));
    // A local column is not writable; its initial value is stored on the column so that rowValues
    // can refill it on every load.
    columns_.push_back({name, kind, false, true, initial});
    for (QVariantList& row : rows_)
        row << initial;
    // A pending row gets the new column too, so pending_ keeps one value per column.
    if (!pending_.isEmpty())
        pending_ << initial;
}

void RecordSet::setLocalValue(int row, const QString& field, const QVariant& value)
{
    const int col = requireColumn(field);
    if (!columns_[size_t(col)].local)
        throw Error(QStringLiteral("只能直接修改窗口中的选择列：%1").arg(field));
    if (row < 0 || row >= rowCount())
        return;
    rows_[size_t(visible_[size_t(row)])][col] = value;
    // The value also goes into pending_; otherwise commitLocally would copy the older pending
    // value back over it.
    if (row == current_ && !pending_.isEmpty())
        pending_[col] = value;
    emit rowChanged(row);
}

QVariantList RecordSet::rowValues(const std::vector<RecordColumn>& columns, const Row& row)
{
    QVariantList values;
    values.reserve(qsizetype(columns.size()));
    for (const RecordColumn& c : columns) {
        // A local column, or one the fetched row lacks, takes the column's initial value, which is
        // null for query columns.
        if (c.local || !row.has(c.name)) {
            values << c.initial;
            continue;
        }
        values << heldValue(c, row);
    }
    return values;
}

int RecordSet::columnIndex(const QString& field) const
{
    return columnIndexOf(columns_, field);
}

QStringList RecordSet::columnNames() const
{
    QStringList names;
    for (const RecordColumn& c : columns_)
        names << c.name;
    return names;
}

QVariant RecordSet::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    // The current row shows pending_ while inserting or editing; a row marked for deletion still
    // shows its stored values.
    if (row == current_ && state_ != State::Browsing && state_ != State::Deleting)
        return pending_[column];
    return rows_[size_t(visible_[size_t(row)])][column];
}

QVariant RecordSet::value(int row, const QString& field) const
{
    return value(row, requireColumn(field));
}

void RecordSet::setFilter(const LocalFilter& filter)
{
    // Fields are checked only when the set is open, because columns_ is known only then; a closed
    // set leaves the check to load.
    if (open_)
        for (const FilterTerm& t : filter)
            requireColumn(t.field);
    // cancel comes after the check, so an invalid filter discards no pending change.
    cancel();
    emit aboutToReset();
    filter_ = filter;
    applyFilter();
    emit rowsReset();
    emit currentChanged(current_);
    emit stateChanged();
}

void RecordSet::applyFilter()
{
    if (!open_) {
        current_ = -1;
        return;
    }
    QList<int> termColumns;
    for (const FilterTerm& t : filter_)
        termColumns << requireColumn(t.field);
    visible_.clear();
    for (size_t r = 0; r < rows_.size(); ++r) {
        bool keep = true;
        // Every term must match, and the loop stops at the first one that fails.
        for (int i = 0; keep && i < termColumns.size(); ++i)
            keep = filter_[i].matches(rows_[r][termColumns[i]]);
        if (keep)
            visible_.push_back(int(r));
    }
    current_ = visible_.empty() ? -1 : 0;
}

bool RecordSet::setCurrentRow(int row)
{
    // Asking for the row that is already current succeeds even while a change is pending.
    if (row == current_)
        return true;
    // Moving elsewhere during a change is refused, so pending_ always belongs to current_.
    if (state_ != State::Browsing || row < 0 || row >= rowCount())
        return false;
    current_ = row;
    emit currentChanged(current_);
    return true;
}

bool RecordSet::locate(const QString& field, const QVariant& value)
{
    const int col = requireColumn(field);
    // Values compare as text ignoring case, so locating 7 finds "7" and "abc" finds "ABC"; the
    // first match wins.
    const QString wanted = value.toString();
    for (int r = 0; r < rowCount(); ++r)
        if (this->value(r, col).toString().compare(wanted, Qt::CaseInsensitive) == 0)
            return setCurrentRow(r);
    return false;
}

void RecordSet::append()
{
    requireTarget();
    if (state_ != State::Browsing)
        pendingChange();
    emit aboutToReset();
    // The new row goes at the end of rows_ and visible_ without passing through the filter, so it
    // shows whatever the filter holds.
    rows_.emplace_back();
    for (int i = 0; i < columnCount(); ++i)
        rows_.back() << QVariant();
    visible_.push_back(int(rows_.size()) - 1);
    pending_ = rows_.back();
    // Remembered so that cancel can return to the row that was current before the append.
    beforeAppend_ = current_;
    current_ = rowCount() - 1;
    state_ = State::Inserting;
    emit rowsReset();
    emit currentChanged(current_);
    emit stateChanged();
}

void RecordSet::edit()
{
    requireTarget();
    // Calling edit while inserting or editing does nothing; while deleting it reaches
    // pendingChange and throws.
    if (isEditing())
        return;
    if (state_ != State::Browsing)
        pendingChange();
    // pending_ starts as a copy of the stored row, so untouched columns compare equal in
    // RowWriter::changedColumns.
    pending_ = rows_[size_t(visible_[size_t(requireCurrent())])];
    setState(State::Editing);
}

void RecordSet::markDelete()
{
    requireTarget();
    if (state_ != State::Browsing)
        pendingChange();
    requireCurrent();
    setState(State::Deleting);
}

QVariant RecordSet::field(const QString& name) const
{
    return value(requireCurrent(), requireColumn(name));
}

QVariant RecordSet::storedField(const QString& name) const
{
    const int col = requireColumn(name);
    const int row = requireCurrent();
    if (state_ == State::Inserting)
        return {}; // a new row was never read
    return rows_[size_t(visible_[size_t(row)])][col];
}

void RecordSet::setField(const QString& name, const QVariant& value)
{
    const int col = requireColumn(name);
    if (state_ == State::Deleting)
        pendingChange();
    if (state_ == State::Browsing) {
        // A value that sameValue finds equal to the one shown (null and an empty string count as
        // equal) starts no edit.
        if (sameValue(field(name), value))
            return;
        edit();
        // Whoever watches the state may refuse the edit at once.
        if (state_ != State::Editing)
            return;
    }
    pending_[col] = value;
    emit rowChanged(current_);
}

void RecordSet::cancel()
{
    switch (state_) {
    case State::Browsing:
        return;
    case State::Inserting:
        emit aboutToReset();
        rows_.pop_back();
        visible_.pop_back();
        pending_.clear();
        // With no rows before the append, beforeAppend_ is -1 and the current row stays -1.
        current_ = std::min(beforeAppend_, rowCount() - 1);
        state_ = State::Browsing;
        emit rowsReset();
        emit currentChanged(current_);
        emit stateChanged();
        return;
    case State::Editing:
        pending_.clear();
        setState(State::Browsing);
        emit rowChanged(current_);
        return;
    case State::Deleting:
        setState(State::Browsing);
        return;
    }
}

void RecordSet::apply()
{
    if (state_ == State::Browsing)
        return;
    requireTarget();
    // The snapshot is taken before a key is allocated, so a failure restores the pending row
    // without that key.
    const QVariantList before = pending_;
    try {
        Transaction tx(db_);
        // Only an insert into a target with a key mark gets a generated key; otherwise the key
        // column's pending value is written as typed.
        if (state_ == State::Inserting && !target_.keyMark.isNull())
            pending_[requireColumn(target_.keyColumn)] = Ids::allocate(db_, target_.keyMark);
        writeRow();
        tx.commit();
    } catch (...) {
        // The key handed out was rolled back with the counter.
        pending_ = before;
        emit rowChanged(current_);
        throw;
    }
    // Local rows change only after the commit, so a failed write leaves rows_ untouched.
    commitLocally();
}

void RecordSet::keepStored(const QList<ColumnConflict>& stored)
{
    if (state_ != State::Editing)
        return;
    // The other workstation's values replace the stored row, then cancel drops pending_ so the
    // grid shows them.
    QVariantList& row = rows_[size_t(visible_[size_t(current_)])];
    for (const ColumnConflict& c : stored)
        row[requireColumn(c.column)] = c.theirs;
    cancel();
}

void RecordSet::refuseConflicts(ConflictScope scope) const
{
    if (state_ != State::Editing)
        return;
    const RowWriter writer{db_, target_.table, target_.keyColumn, columns_};
    const QVariantList& fetched = rows_[size_t(visible_[size_t(current_)])];
    try {
        writer.refuseConflicts(fetchedKey(), fetched, pending_,
                               scope == ConflictScope::WholeRow ? writer.writableColumns()
                                                                : writer.changedColumns(fetched, pending_));
    } catch (const RowConflict& conflict) {
        // Thrown again with the window's captions, so the message names the columns as the
        // operator sees them.
        throw conflict.namedBy(captions_);
    }
}

void RecordSet::setCaptions(const QHash<QString, QString>& captions)
{
    captions_.clear();
    // Keys are lowered to match namedBy, which looks captions up by the lower-cased column name.
    for (auto it = captions.begin(); it != captions.end(); ++it)
        captions_.insert(it.key().toLower(), it.value());
}

void RecordSet::writeRow()
{
    const RowWriter writer{db_, target_.table, target_.keyColumn, columns_};
    switch (state_) {
    case State::Inserting:
        writer.insert(pending_);
        break;
    case State::Editing:
        // update also gets the row as fetched, so only the columns that changed are written.
        writer.update(fetchedKey(), rows_[size_t(visible_[size_t(current_)])], pending_);
        break;
    case State::Deleting:
        writer.remove(fetchedKey());
        break;
    case State::Browsing:
        break;
    }
}

QVariant RecordSet::fetchedKey() const
{
    // The key is taken as fetched, not as pending, so an edit that changes the key still finds the
    // stored row.
    return rows_[size_t(visible_[size_t(current_)])][requireColumn(target_.keyColumn)];
}

void RecordSet::commitLocally()
{
    if (state_ == State::Deleting) {
        emit aboutToReset();
        // removed indexes rows_ while current_ indexes visible_; both lose the row, and later
        // visible_ entries shift down by one.
        const int removed = visible_[size_t(current_)];
        rows_.erase(rows_.begin() + removed);
        visible_.erase(visible_.begin() + current_);
        for (int& v : visible_)
            if (v > removed)
                --v;
        // Deleting the last of 5 visible rows (current 4) leaves 4 rows with current 3; deleting
        // the only row leaves -1.
        current_ = std::min(current_, rowCount() - 1);
        state_ = State::Browsing;
        emit rowsReset();
        emit currentChanged(current_);
        emit stateChanged();
        return;
    }
    // pending_, with any allocated key, becomes the stored row and the base for the next edit's
    // comparison.
    rows_[size_t(visible_[size_t(current_)])] = pending_;
    pending_.clear();
    setState(State::Browsing);
    emit rowChanged(current_);
}

int RecordSet::requireColumn(const QString& field) const
{
    const int i = columnIndex(field);
    if (i < 0)
        unknownField(field);
    return i;
}

int RecordSet::requireCurrent() const
{
    if (current_ < 0)
        throw Error(QStringLiteral("没有当前记录。"));
    return current_;
}

void RecordSet::requireTarget() const
{
    if (target_.table.isEmpty())
        throw Error(QStringLiteral("这些数据不能在此修改。"));
}

// Emits only stateChanged; callers that change rows emit the other signals themselves.
void RecordSet::setState(State state)
{
    state_ = state;
    emit stateChanged();
}

} // namespace velmora
