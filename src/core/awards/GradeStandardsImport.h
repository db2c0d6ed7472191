#pragma once

#include "core/data/CommaFile.h"

#include <QString>
#include <QStringList>

namespace velmora {

class Db;

// A grade-standards file: text, one standard a line, fields separated
// by commas (no quoting), after a header line naming the SporterClass
// columns: Sex,PlayItem,TimeType,IntExSporter,ExSporter,C1,C2,C3,CY. Sex is
// 男子, 女子 or 混合; TimeType holds "手计" or "电计"; each standard is empty
// or a mark in its event's form. Blank lines and lines starting with "#" are
// skipped.
QStringList gradeStandardColumns();

// Loads every standard of the file's text in one transaction and returns
// how many. A standard for an event name, sex and timing already filed
// replaces it. A malformed line refuses the whole file, naming the line, and
// nothing is written.
int importGradeStandards(Db& db, const QString& text);
// The same for a file, read as readCommaFile reads it (UTF-8, or wholly
// GBK with a notice); an unreadable file is refused.
FileImport importGradeStandardsFile(Db& db, const QString& path);

} // namespace velmora
