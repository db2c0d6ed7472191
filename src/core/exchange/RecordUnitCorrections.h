#pragma once

namespace velmora {

class Db;

// After receiving entries, the well-known events get the record unit, mask
// and template this program expects, whatever the web site wrote: in the
// dictionary (with a placeholder record) and in the meet events. Runs in
// the caller's transaction.
void correctRecordUnits(Db& db);

} // namespace velmora
