#pragma once

#include <QString>

namespace velmora {

// Minutes per heat preset for an event name: the first rule whose text
// contains the whole name wins ("100米" 3, "400米" 4, "4×100米接力" 5,
// "1000米" 7, "1500米" 8, "3000米" 15, "5000米" 20); any other name,
// the empty one included, gets 3.
int heatMinutesFor(const QString& playItem);

} // namespace velmora
