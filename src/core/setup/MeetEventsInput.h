#pragma once

#include <QString>

#include <optional>

namespace velmora {

// A count typed by the operator (places, lanes), read as a decimal whole
// number; blanks around it are ignored. Anything else raises velmora::Error
// with the conversion message, before anything is written.
int wholeNumber(const QString& text);
// The same for a count that may be left blank: none then.
std::optional<int> optionalWholeNumber(const QString& text);

// How far counts may go: places as far as the ranking list reaches, lanes as
// many as a track or pool has.
constexpr int kMostPlaces = 26;
constexpr int kMostLanes = 20;
// The count when it lies in low..high; raises velmora::Error naming the field
// otherwise.
int countInRange(int value, const QString& field, int low, int high);
// An event's places (1..kMostPlaces) and lanes (1..kMostLanes).
int eventPlaces(int value);
int eventLanes(int value);

} // namespace velmora
