#pragma once

#include "core/data/Db.h"
#include "core/data/ListQuery.h"
#include "core/records/RecordSource.h"

#include <QString>
#include <QStringList>

namespace velmora {

// The meet's events as the entries window lists them: by display order,
// category, age group, sex and name.
ListQuery entryEventsQuery(int meetId);

// How an event's entries are listed, numbers compared as numbers (an empty
// one counts as 0 and lists first) and equal ones in order of entry: by heat
// and then lane (the entries window), or valid entries first, then by place,
// heat and lane (the results window).
enum class EntryOrder { ByHeatAndLane, ByPlace };

// The ORDER BY terms of that order, over GameUnit as "u".
QString entryOrderSql(EntryOrder order);

// The entries of one event: the GameUnit columns named (names from the
// caller's code), or when none are, every GameUnit column with the
// athlete's PlayerNO and the unit's ShortName.
ListQuery entriesQuery(int meetId, int eventId, EntryOrder order, const QStringList& columns = {});
// The entries and results windows: that list, its rows in GameUnit (keys
// come with the entry's own save).
RecordSource entriesSource(int meetId, int eventId, EntryOrder order);
Rows listEntries(Db& db, int meetId, int eventId, EntryOrder order);

} // namespace velmora
