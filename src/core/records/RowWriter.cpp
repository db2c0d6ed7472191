/*
 * Turns one pending row into SQL against a target table: an INSERT of non-null writable values, an
 * UPDATE of the writable columns that differ from the row as fetched, a DELETE by key, and a
 * locking re-read that refuses a save when stored values have moved. Columns, fetched rows and
 * pending rows are parallel lists indexed alike. sameValue decides what counts as unchanged for
 * changedColumns, refuseConflicts and takeChanged.
 */
#include "core/records/RowWriter.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/records/RowConflict.h"

#include <QStringList>

namespace velmora {

namespace {

bool isBlank(const QVariant& v)
{
    return v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
}

QVariant bindable(const RecordColumn& column, const QVariant& value)
{
    // A blank value in a non-text column binds as SQL NULL rather than an empty string; text
    // columns keep the empty string.
    if (column.kind != FieldKind::Text && isBlank(value))
        return {};
    return value;
}

} // namespace

bool sameValue(const QVariant& a, const QVariant& b)
{
    // Null and the empty string count as the same value, so clearing a field that was never filled
    // is no change.
    if (isBlank(a) || isBlank(b))
        return isBlank(a) && isBlank(b);
    if (a.metaType() == b.metaType())
        return a == b;
    // Values of different types compare as text, so an int 5 and the string "5" are the same
    // value.
    return a.toString() == b.toString();
}

void RowWriter::insert(const QVariantList& values) const
{
    QStringList names;
    QStringList marks;
    Params params;
    for (size_t i = 0; i < columns.size(); ++i) {
        const QVariant v = bindable(columns[i], values[qsizetype(i)]);
        // Read-only columns and null values are left out of the statement, so those columns get
        // whatever the table assigns.
        if (!columns[i].writable || v.isNull())
            continue;
        names << columns[i].name;
        marks << QStringLiteral("?");
        params << v;
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            params);
}

std::vector<size_t> RowWriter::changedColumns(const QVariantList& fetched, const QVariantList& values) const
{
    std::vector<size_t> changed;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].writable && !sameValue(fetched[qsizetype(i)], values[qsizetype(i)]))
            changed.push_back(i);
    return changed;
}

std::vector<size_t> RowWriter::writableColumns() const
{
    std::vector<size_t> writable;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].writable)
            writable.push_back(i);
    return writable;
}

void RowWriter::update(const QVariant& key, const QVariantList& fetched, const QVariantList& values) const
{
    const std::vector<size_t> changed = changedColumns(fetched, values);
    // When nothing changed, no statement runs, and so the row-gone check below never happens.
    if (changed.empty())
        return;
    QStringList sets;
    Params params;
    for (const size_t i : changed) {
        sets << columns[i].name + QStringLiteral("=?");
        params << bindable(columns[i], values[qsizetype(i)]);
    }
    // The key is the last parameter, matching the WHERE placeholder that follows all the SET ones.
    params << key;
    const int written = db.exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(table, sets.join(QLatin1Char(',')), keyColumn),
        params);
    // Zero rows written means no row with the fetched key remains.
    if (written == 0)
        throw Error(messages::rowGone());
}

void RowWriter::refuseConflicts(const QVariant& key, const QVariantList& fetched, const QVariantList& values,
                                const std::vector<size_t>& checked) const
{
    if (checked.empty())
        return;
    QStringList names;
    for (const size_t i : checked)
        names << columns[i].name;
    const Row stored = db.first(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                        .arg(names.join(QLatin1Char(',')), table, keyColumn)
                                    + db.dialect().forUpdate(),
                                {key});
    if (stored.count() == 0)
        throw Error(messages::rowGone());
    QList<ColumnConflict> conflicts;
    for (int n = 0; n < int(checked.size()); ++n) {
        const auto at = qsizetype(checked[size_t(n)]);
        // Stored values go through heldValue so that dates compare as QDateTime, as in the fetched
        // row. With fetched "A" and typed "B", a stored "A" passes, while a stored "C" is reported
        // with theirs "C" and mine "B".
        const QVariant theirs = heldValue(columns[size_t(at)], stored);
        if (!sameValue(theirs, fetched[at]))
            conflicts.append({columns[size_t(at)].name, {}, theirs, values[at]});
    }
    if (!conflicts.isEmpty())
        throw RowConflict(conflicts);
}

void RowWriter::remove(const QVariant& key) const
{
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(table, keyColumn), {key});
}

} // namespace velmora
