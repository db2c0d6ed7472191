#pragma once

#include <QString>
#include <QVariant>

namespace velmora {

// "?,?,…": one bound value per key of an IN list.
QString bindMarks(qsizetype count);

// Whether a bound value is stored as NULL, as Qt's own binding has it: no
// value, and null text or bytes.
bool bindsAsNull(const QVariant& v);

// The "?" marks of a statement as PostgreSQL's own $1, $2, …; quoted text,
// quoted names and comments are left as they are.
QString numberedPlaceholders(const QString& sql);

} // namespace velmora
