#pragma once

#include <QString>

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

// The column widths (characters) a sheet is written with: those set by its
// writer, widened where a cell's longest line needs more, and a width for
// every other column whose text passes the default width. Cells merged
// across several columns share their width and are left alone.
std::map<int, double> fittedColumnWidths(const Sheet& sheet);

// The width a line of text of a font size takes, in characters of the
// default width: a Chinese character about two, others about one.
double textWidth(const QString& line, double fontSize, bool bold);

} // namespace velmora
