#pragma once

#include "core/records/RecordColumns.h"

#include <QVariantList>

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
    // row is gone.
    void update(const QVariant& key, const QVariantList& fetched, const QVariantList& values) const;
    void remove(const QVariant& key) const;
};

// Whether two values read the same (NULL and empty text alike).
bool sameValue(const QVariant& a, const QVariant& b);

} // namespace velmora
