#pragma once

#include "core/data/CommaFile.h"

#include <QString>
#include <QStringList>

namespace velmora {

class Db;

// A numbers file for the team list (table CS): text with the header
// line "准考证,序号", then one athlete number and its sequence number (a
// whole number) a line, read as commaLines reads a file.
QStringList csNumberColumns();

// Replaces the whole content of CS by the numbers of the file's text, in one
// transaction, and returns how many. A malformed line (other number of
// fields, empty or repeated number, sequence number not a whole number)
// refuses the whole file, naming the line, and CS stays as it was.
int importCsNumbers(Db& db, const QString& text);
// The same for a file, read as readCommaFile reads it (UTF-8, or wholly
// GBK with a notice); an unreadable file is refused.
FileImport importCsNumbersFile(Db& db, const QString& path);

} // namespace velmora
