#pragma once

#include "core/data/CommaFile.h"

#include <QString>

namespace velmora {

class Db;

// Enters the marks of a file for one event in one transaction and returns
// how many entries it set. The text has the header "number,mark,flag"
// (a file is read as importCommaFile reads it): each line names an entry
// by its number (entryByNumber), a mark as typed (an empty mark keeps the
// stored one) and the entry's status (statusNamed: empty clears the flags).
// A bad line (an unknown or shared number, a number listed twice, a mark
// that does not fit, an unknown status) refuses the whole file naming the
// line, and nothing changes.
int importMarks(Db& db, int eventId, const QString& text);
FileImport importMarksFile(Db& db, int eventId, const QString& path);

} // namespace velmora
