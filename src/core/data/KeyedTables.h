/*
 * Describes each table whose keys come from a SysParameter counter as a RecordTarget holding the
 * table name, the key column and a one-letter mark from A to L. Both the counter lookup and
 * Ids::resynchronise walk all(), so a newly counter-keyed table needs an entry here and in that
 * list before it gets a counter. The marks are distinct, so a lookup by mark finds at most one
 * table.
 */
#pragma once

#include "core/data/RecordTarget.h"

#include <vector>

namespace velmora::tables {

// The tables whose keys come from a counter, each described once: the
// counters, the maintained lists and the save commands all use these.
inline const RecordTarget dictionary{QStringLiteral("SetItems"), QStringLiteral("SetItemsID"), QLatin1Char('A')};
inline const RecordTarget meets{QStringLiteral("Game"), QStringLiteral("GameID"), QLatin1Char('B')};
inline const RecordTarget combinedComponents{QStringLiteral("SetAlmightinessItems"),
                                             QStringLiteral("SetAlmightinessItemsID"), QLatin1Char('C')};
inline const RecordTarget units{QStringLiteral("School"), QStringLiteral("SchoolID"), QLatin1Char('D')};
inline const RecordTarget athletes{QStringLiteral("Player"), QStringLiteral("PlayerID"), QLatin1Char('E')};
inline const RecordTarget meetEvents{QStringLiteral("GameItems"), QStringLiteral("GameItemsID"), QLatin1Char('F')};
inline const RecordTarget meetComponents{QStringLiteral("GameAlmightinessItems"),
                                         QStringLiteral("GameAlmightinessItemsID"), QLatin1Char('G')};
inline const RecordTarget points{QStringLiteral("Pay"), QStringLiteral("PayID"), QLatin1Char('H')};
// GameUnit is the table removeEntriesWhere clears, after its team-member, entry-component and
// finish-time rows.
inline const RecordTarget entries{QStringLiteral("GameUnit"), QStringLiteral("GameUnitID"), QLatin1Char('I')};
inline const RecordTarget teamMembers{QStringLiteral("GameUnitPlayer"), QStringLiteral("GameUnitPlayerID"),
                                      QLatin1Char('J')};
inline const RecordTarget entryComponents{QStringLiteral("GameUnitAlmightiness"),
                                          QStringLiteral("GameUnitAlmightinessID"), QLatin1Char('K')};
inline const RecordTarget sessions{QStringLiteral("Scene"), QStringLiteral("SceneID"), QLatin1Char('L')};

// Every keyed table, in mark order.
inline const std::vector<RecordTarget>& all()
{
    // The function-local static is built on the first call from copies of the objects above, and
    // it is returned by reference on every call after that.
    static const std::vector<RecordTarget> list{dictionary, meets,  combinedComponents, units,
                                                athletes,   meetEvents, meetComponents,  points,
                                                entries,    teamMembers, entryComponents, sessions};
    return list;
}

} // namespace velmora::tables
