#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

struct SortedSql {
    QString sql;
    QString lastField; // the field to remember as the last sort column
};

// The grid query re-ordered by a title click. Any ORDER BY already in the
// text is dropped; a click on a new field sorts it ascending, a further click
// on the same field flips the direction. The field is spliced into SQL, so it
// must be one of knownColumns, optionally qualified by a table name
// ("Player.Name"); anything else throws velmora::Error.
SortedSql sortByTitle(const QString& sql, const QString& field, const QString& lastField,
                      const QStringList& knownColumns);

} // namespace velmora
