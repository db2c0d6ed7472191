#pragma once

#include <QString>
#include <QVariantList>

namespace velmora {

class Db;

// Removes the entries the condition on GameUnit selects, with what hangs on
// them: component results, team members and exact finish times. Left behind
// they would belong to no entry, or to the next one given the same key.
// Returns how many entries went.
int removeEntriesWhere(Db& db, const QString& condition, const QVariantList& params);

} // namespace velmora
