#pragma once

#include <QList>

#include <functional>

namespace velmora {

class Db;
class Sheet;

// How far the check-in sheets have come: over the events, and over the
// entrants of the heat being written.
struct CheckInSheetsProgress {
    std::function<void(int done, int total)> events;
    std::function<void(int done, int total)> entrants;
};

// The check-in sheets of the events ("检录纸"), by planned start: a block
// per heat, heats as numbers (heat 10 after heat 2), a column per lane with
// rows for name, unit, result and remarks. A track heat with more than
// eight lanes takes a further block for every eight. With relayOrder a team
// entry lists its members, two to a line. Field events give no blocks.
// Refuses an empty list with "请在第一列打勾，至少选择一个项目进行导出。".
Sheet checkInSheets(Db& db, const QList<int>& eventIds, bool relayOrder,
                    const CheckInSheetsProgress& progress = {});

} // namespace velmora
