#pragma once

#include <QString>

namespace velmora {

class Db;

// Enters the marks of a file for one event in one transaction and returns
// how many entries it set. The file is UTF-8 text with the header
// "number,mark,flag" (a byte-order mark skipped): each line names an entry
// by its number (entryByNumber), a mark as typed (an empty mark keeps the
// stored one) and the entry's status (statusNamed: empty clears the flags).
// A bad line (an unknown or shared number, a number listed twice, a mark
// that does not fit, an unknown status) refuses the whole file naming the
// line, and nothing changes.
int importMarks(Db& db, int eventId, const QString& text);
int importMarksFile(Db& db, int eventId, const QString& path);

} // namespace velmora
