#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace velmora {

// "?,?,…": one bound value per key of an IN list.
QString bindMarks(qsizetype count);

// The keys as the values bound to those marks.
QVariantList boundKeys(const QList<int>& keys);

// Whether a bound value is stored as NULL, as Qt's own binding has it: no
// value, and null text or bytes.
bool bindsAsNull(const QVariant& v);

// The "?" marks of a statement as PostgreSQL's own $1, $2, …; quoted text,
// quoted names and comments are left as they are.
QString numberedPlaceholders(const QString& sql);

} // namespace velmora
