#pragma once

namespace velmora {

class Prompter;
class RecordSet;

// Saves the record set's pending change. When another workstation changed
// the same columns meanwhile, the operator reads both values and chooses:
// Yes writes the typed values over theirs, No keeps theirs (the typed
// change is dropped and the row shows what is stored).
void applyAskingOnConflict(RecordSet& set, Prompter& prompter);

} // namespace velmora
