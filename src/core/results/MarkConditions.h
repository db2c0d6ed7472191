#pragma once

#include "core/data/Db.h"
#include "core/marks/Direction.h"

#include <QString>

namespace velmora {

// The mark rules as SQL conditions, for statements that rank or flag a
// whole event at once; they agree with isEmptyMark and beatsRecord.

struct SqlCondition {
    QString sql;
    Params params;
};

// True when the mark column holds at least one digit (a mark that is not empty).
QString markHasDigitSql(const QString& column);

// True when the mark column beats the standing record: an equal mark does
// not, an empty mark never does, and an empty record is beaten by every mark
// of a larger-is-better event and by none of a smaller-is-better one.
SqlCondition beatsRecordSql(const QString& column, const QString& standingRecord,
                            Direction direction);

} // namespace velmora
