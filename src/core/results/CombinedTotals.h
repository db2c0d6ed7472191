#pragma once

#include <QString>

namespace velmora {

class Db;

// "合计分数": writes into the mark of every entry of the combined event the
// sum of its component points formatted "0000.00" (an entry without
// component rows gets "0000.00"), in one transaction. Returns the number of
// entries written. Refuses an event that is not a combined event, so the
// marks of an ordinary event are never overwritten.
int totalCombined(Db& db, int eventId);

// The "0000.00" form of a points total: at least four integer digits, two decimals.
QString totalText(double points);
// Whether a mark has that form (with at most five integer digits, as no
// combined event reaches 100000 points).
bool isTotalText(const QString& mark);

} // namespace velmora
