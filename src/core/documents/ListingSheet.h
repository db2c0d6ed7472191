#pragma once

#include "core/documents/Listing.h"

namespace velmora {

class Sheet;

// The listing as a worksheet: the meet's name, the venue and dates with the
// document's name, and the column captions repeated on every printed page;
// each event's title, notes and section headings across the columns; the
// rows ruled; the sheet named after the document.
Sheet listingSheet(const Listing& listing);

} // namespace velmora
