#pragma once

#include "core/records/RecordSet.h"

#include <functional>

namespace velmora {

class Db;
class Prompter;

// Saves the row being edited in `set` through `save`, first making sure
// another workstation has not changed the scope's columns since the row was
// read (checked and saved in one transaction). When it has, the operator
// reads both values and chooses: Yes saves the typed values over theirs,
// No keeps theirs (the typed change is dropped and the row shows what is
// stored).
void saveAskingOnConflict(Db& db, RecordSet& set, Prompter& prompter, RecordSet::ConflictScope scope,
                          const std::function<void()>& save);

// The same for a save the record set writes itself: only the columns the
// edit changes are checked.
void applyAskingOnConflict(Db& db, RecordSet& set, Prompter& prompter);

} // namespace velmora
