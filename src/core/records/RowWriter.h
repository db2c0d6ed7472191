#pragma once

#include "core/records/RecordColumns.h"

#include <QVariantList>

#include <vector>

namespace velmora {

class Db;

// The statements that write one row of a record set to its table; only the
// writable columns take part, and every value is a bound parameter. An
// empty entry in a number or date column is stored as NULL.
struct RowWriter {
    Db& db;
    const QString& table;
    const QString& keyColumn;
    const std::vector<RecordColumn>& columns;

    // Blank values are left out, so the table's defaults apply.
    void insert(const QVariantList& values) const;
    // Only the columns whose value changed; throws velmora::Error when the
    // row is gone. Columns only another workstation changed stay as it
    // wrote them.
    void update(const QVariant& key, const QVariantList& fetched, const QVariantList& values) const;
    // Throws RowConflict naming the given columns that the stored row no
    // longer holds as `fetched` has them, and velmora::Error when the row is
    // gone. The row stays locked until the transaction ends, so two
    // workstations cannot both pass.
    void refuseConflicts(const QVariant& key, const QVariantList& fetched, const QVariantList& values,
                         const std::vector<size_t>& checked) const;
    // The writable columns whose value differs between fetched and values.
    std::vector<size_t> changedColumns(const QVariantList& fetched, const QVariantList& values) const;
    std::vector<size_t> writableColumns() const;
    void remove(const QVariant& key) const;
};

// Whether two values read the same (NULL and empty text alike).
bool sameValue(const QVariant& a, const QVariant& b);

} // namespace velmora
