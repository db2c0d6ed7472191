#pragma once

#include <QList>
#include <QString>

namespace velmora {

class Db;

struct RecordsUpdateResult {
    QList<int> dictionaryIds; // SetItemsIDs written, ascending
    QString message;          // shown with the caption "成功"
};

// " 更新记录 ": carries the new record of every event of the meet that has
// one (GameItems.NewRecord with its holder GameUnitID) into the event's
// dictionary entry, in one statement: NewRecord = the holder's mark,
// NRSchool = the unit's short name, NRKeeper = the entrant's name, NRTime =
// the event's date. The dictionary value is replaced without comparing it
// with what was there. When several events of the meet come from the same
// dictionary event, the best of their marks is written. Running it again
// writes the same values.
RecordsUpdateResult updateRecords(Db& db, int meetId);

} // namespace velmora
