#pragma once

#include "core/documents/Listing.h"
#include "core/report/Report.h"

namespace velmora {

// The listing on A4 portrait: the meet's name, the venue and dates and the
// document's name over every page, the column captions under them, each
// event's title and notes kept with its first rows, each section's heading
// with its rows, and "第 N 页 共 M 页" at the foot.
report::Report listingReport(const Listing& listing);

} // namespace velmora
