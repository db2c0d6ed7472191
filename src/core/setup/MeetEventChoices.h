#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

class Db;

// The distinct non-empty values of "Kind", "AgeGroup" or "Sex" among a
// meet's events, in text order, for the filter drop-downs of the windows
// that list them. Any other column is refused.
QStringList meetEventChoices(Db& db, int meetId, const QString& column);

} // namespace velmora
