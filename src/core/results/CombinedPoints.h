#pragma once

namespace velmora {

// CalculateGetPay: whole points of a value under one of the 27 combined-event
// scoring standards (PlayItemKey). value is in the standard's unit: seconds
// for track standards, metres for throws, centimetres for the jumps. Track:
// A × (B − value)^C while value is not above B; field: A × (value − B)^C
// while value is not below B; truncated toward zero. Anything else, and a
// key outside the standards, is 0.
int combinedPoints(int standardKey, double value);

} // namespace velmora
