#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

namespace velmora {

// A grid's title sort: the column last clicked and the direction of the rows.
struct SortOrder {
    QString field; // empty before the first click
    Qt::SortOrder direction = Qt::AscendingOrder;

    friend bool operator==(const SortOrder&, const SortOrder&) = default;
};

struct SortedSql {
    QString sql;
    SortOrder order; // the sort to keep for the next click
};

// The grid query re-ordered by a title click. Any ORDER BY already in the
// text is dropped; a click on a field other than current's sorts it
// ascending, a further click on the same field flips current's direction.
// The field is spliced into SQL, so it must be one of knownColumns,
// optionally qualified by a table name ("Player.Name"); anything else throws
// velmora::Error.
SortedSql sortByTitle(const QString& sql, const QString& field, const SortOrder& current,
                      const QStringList& knownColumns);

// The direction of the query's own last ORDER BY (ascending without one),
// which a further click on the last column flips.
Qt::SortOrder queryOrder(const QString& sql);

} // namespace velmora
