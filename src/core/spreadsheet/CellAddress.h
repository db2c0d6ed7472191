#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// A cell as the writers count it: row 1, column 1 is "A1".
struct Cell {
    int row = 1;
    int column = 1;

    auto operator<=>(const Cell&) const = default;
};

// The cells between two corners, both included.
struct CellRange {
    Cell first;
    Cell last;

    CellRange(Cell from, Cell to);
    // "A3:I3", or "A3" for one cell; the corners may come in any order.
    CellRange(const char* reference);
    explicit CellRange(QStringView reference);

    int rows() const { return last.row - first.row + 1; }
    int columns() const { return last.column - first.column + 1; }
    bool contains(Cell cell) const;
    bool overlaps(const CellRange& other) const;
    // The smallest range holding both.
    CellRange united(const CellRange& other) const;

    bool operator==(const CellRange&) const = default;
};

// Row `row` from column `first` to column `last`.
CellRange rowRange(int row, int first, int last);
// Every row of columns first to last.
CellRange columnRange(int first, int last);

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

// "A" for 1, "Z" for 26, "AA" for 27, … "XFD" for 16384.
QString columnName(int column);
// The column named by letters ("A", "AA", …); raises velmora::Error for
// anything else.
int columnNumber(QStringView letters);
// "A3" → row 3, column 1; raises velmora::Error for a reference outside the sheet.
Cell cellAt(QStringView reference);
QString referenceOf(Cell cell);
// Raises velmora::Error for a cell outside the sheet.
void requireInSheet(Cell cell);

} // namespace velmora
