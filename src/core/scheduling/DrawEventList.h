#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

class Db;

// The draw window's list: every event of a meet (the meet bound as the one
// parameter), by category, name and age group.
QString drawEventListSql();

// The distinct values of Kind, AgeGroup or Sex among the meet's events, for
// the filter lists. Any other column is refused.
QStringList drawEventChoices(Db& db, int meetId, const QString& column);

} // namespace velmora
