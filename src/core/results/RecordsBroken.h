#pragma once

#include <QString>

namespace velmora {

// The two lists of the records-broken window.
enum class RecordsBrokenList {
    Performances, // "破记录人次": every entry that broke a record
    Events,       // "破记录项目": one row per event, its record holder
};

// The list's caption as the operator sees it.
QString recordsBrokenCaption(RecordsBrokenList list);

// The list's query, the meet bound as the one parameter. Columns: AgeGroup,
// Sex, PlayItem, UnitName, ShortName, RecordUnit, Record, RunDate, RunGroup,
// RunWay, StortNO.
QString recordsBrokenSql(RecordsBrokenList list);

} // namespace velmora
