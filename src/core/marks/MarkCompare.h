#pragma once

#include "core/marks/Direction.h"

#include <QString>

namespace velmora {

// Marks compare as text, character code by character code, a prefix being
// smaller than the longer text, with a blank (an optional position left
// empty) read as "0". Within one mask that is the numeric order whether or
// not a leading zero was typed: " 9.87" and "09.87" are the same time, and a
// blank-led time no longer slips under the zero-filled templates and
// placeholder records.
int compareMarks(const QString& a, const QString& b);
// The same key in SQL, for ORDER BY on a mark column.
QString markOrderSql(const QString& column);

bool isBetter(const QString& mark, const QString& other, Direction direction);
// Equal under that comparison; 12.3 and 12.30 remain different marks.
bool isSameMark(const QString& a, const QString& b);

// A mark with no digit at all (nothing typed, or blanks and separators only).
bool isEmptyMark(const QString& mark);

// Whether the mark beats the standing record. An equal mark does not; an
// empty mark never does; an empty record counts as smaller than every mark.
bool beatsRecord(const QString& mark, const QString& standingRecord, Direction direction);

} // namespace velmora
