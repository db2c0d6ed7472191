#pragma once

#include <map>

namespace velmora {

class Sheet;

// The row heights (points) a sheet is written with: those set by its
// writer, raised where a cell's lines of text need more, and a height for
// every other row whose text runs to several lines, so that a spreadsheet
// program neither clips nor overlaps them. Cells merged over several rows
// share those rows' height and are left alone.
std::map<int, double> fittedRowHeights(const Sheet& sheet);

// The height lines of text of a font size take in a row.
double linesHeight(int lines, double fontSize);

} // namespace velmora
