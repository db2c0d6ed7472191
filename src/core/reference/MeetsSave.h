#pragma once

#include "core/reference/Meets.h"

namespace velmora {

class Db;

// Saves the meet in one transaction and returns its key. Refuses what
// checkMeet refuses, and an edit of a meet that is gone; nothing is written
// then. A new meet gets its key from counter 'B' and is not locked; an edit
// leaves the lock as it is.
int saveMeet(Db& db, const MeetDraft& draft);

} // namespace velmora
