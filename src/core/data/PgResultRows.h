#pragma once

#include "core/data/Row.h"

struct pg_result;

namespace velmora {

// The rows of a libpq result, with the values and types Qt's PostgreSQL
// driver gives for the same columns.
Rows pgResultRows(const pg_result* result);

// One value of such a result, as the same driver gives it.
QVariant pgResultValue(const pg_result* result, int row, int column);

// The same value read as text, a number or yes or no, as ValueReading
// reads the driver's value; numbers and text are read in place.
QString pgResultText(const pg_result* result, int row, int column);
double pgResultNumber(const pg_result* result, int row, int column);
bool pgResultFlag(const pg_result* result, int row, int column);

} // namespace velmora
