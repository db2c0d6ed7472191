/*
 * Converts between spreadsheet references such as "B7" or "A3:I3" and row and column numbers, and
 * builds rectangular ranges from them. Text is parsed from rangeOf to cellAt to columnNumber. Each
 * path that makes a Cell from text, or a CellRange from text or corners, checks the result against
 * kMaxRows and kMaxColumns and throws velmora::Error when it falls outside.
 */
#include "core/spreadsheet/CellAddress.h"

#include "core/Error.h"

#include <algorithm>

namespace velmora {

namespace {

[[noreturn]] void badReference(QStringView reference)
{
    throw Error(QStringLiteral("无效的单元格地址：%1").arg(reference));
}

bool inSheet(Cell cell)
{
    return cell.row >= 1 && cell.row <= kMaxRows && cell.column >= 1 && cell.column <= kMaxColumns;
}

CellRange rangeOf(QStringView reference)
{
    // Only the first colon splits the text: "A1:B2:C3" leaves "B2:C3", which cellAt refuses
    // because its digits are not all digits.
    const qsizetype colon = reference.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        const Cell cell = cellAt(reference);
        return {cell, cell};
    }
    return {cellAt(reference.left(colon)), cellAt(reference.mid(colon + 1))};
}

} // namespace

// The corners are normalised, so "C5:A1" gives first (1,1) and last (5,3), and then both corners
// are checked.
CellRange::CellRange(Cell from, Cell to)
    : first{std::min(from.row, to.row), std::min(from.column, to.column)},
      last{std::max(from.row, to.row), std::max(from.column, to.column)}
{
    requireInSheet(first);
    requireInSheet(last);
}

CellRange::CellRange(const char* reference) : CellRange(QString::fromLatin1(reference)) {}

CellRange::CellRange(QStringView reference) : CellRange(rangeOf(reference)) {}

bool CellRange::contains(Cell cell) const
{
    return cell.row >= first.row && cell.row <= last.row && cell.column >= first.column
        && cell.column <= last.column;
}

bool CellRange::overlaps(const CellRange& other) const
{
    return first.row <= other.last.row && other.first.row <= last.row
        && first.column <= other.last.column && other.first.column <= last.column;
}

CellRange CellRange::united(const CellRange& other) const
{
    return {Cell{std::min(first.row, other.first.row), std::min(first.column, other.first.column)},
            Cell{std::max(last.row, other.last.row), std::max(last.column, other.last.column)}};
}

CellRange rowRange(int row, int first, int last)
{
    return {Cell{row, first}, Cell{row, last}};
}

CellRange columnRange(int first, int last)
{
    return {Cell{1, first}, Cell{kMaxRows, last}};
}

QString columnName(int column)
{
    QString name;
    // Counts letters in base 26 with no zero: for 28, (27 % 26) gives 'B', then n = 1 gives 'A',
    // so "AB". A column of 0 or less gives an empty name.
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QLatin1Char(char('A' + (n - 1) % 26)));
    return name;
}

int columnNumber(QStringView letters)
{
    // More than three letters always goes past 16384 columns.
    if (letters.isEmpty() || letters.size() > 3)
        badReference(letters);
    int column = 0;
    for (const QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            badReference(letters);
        // Lowercase letters are accepted. For example "XFD" is 24·676 + 6·26 + 4 = 16384.
        column = column * 26 + (u - u'A' + 1);
    }
    if (column > kMaxColumns)
        badReference(letters);
    return column;
}

Cell cellAt(QStringView reference)
{
    const QStringView text = reference.trimmed();
    qsizetype split = 0;
    // Leading letters name the column; isLetter also passes non-Latin letters, which columnNumber
    // then refuses.
    while (split < text.size() && text[split].isLetter())
        ++split;
    const QStringView digits = text.mid(split);
    bool ok = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(),
                                               [](QChar c) { return c.isDigit(); });
    // toInt fails on overflow, and a row of 0 such as "A0" is refused later by inSheet.
    const int row = ok ? digits.toInt(&ok) : 0;
    if (!ok || split == 0)
        badReference(reference);
    const Cell cell{row, columnNumber(text.left(split))};
    if (!inSheet(cell))
        badReference(reference);
    return cell;
}

QString referenceOf(Cell cell)
{
    return columnName(cell.column) + QString::number(cell.row);
}

void requireInSheet(Cell cell)
{
    if (!inSheet(cell))
        throw Error(QStringLiteral("无效的单元格位置：第%1行第%2列").arg(cell.row).arg(cell.column));
}

} // namespace velmora
