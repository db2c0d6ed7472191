#pragma once

namespace velmora {

class Db;

// " 排名次 ": places the event's entries from scratch, in one transaction.
// Every entry first loses its place; entries that did not start, fouled,
// dropped out or only ran for a test, and entries without a mark, keep an
// empty place; the others are placed by their marks in the event's
// direction, ties sharing the better place (1, 1, 3). The event is then
// marked as finished. Points are not touched. Does nothing and returns false
// when the event has no entries; refuses an unknown event.
bool rankEvent(Db& db, int eventId);

} // namespace velmora
