#pragma once

#include <QString>

#include <map>

namespace velmora {

// How a workbook's sheet prints. Every sheet goes on A4, one page wide,
// numbered "第 N 页 共 M 页" at the foot; these are what each workbook
// says of itself.
struct PrintSetup {
    QString name;      // the sheet's tab: what it holds
    QString header;    // centred over every page: the meet's name
    int titleRows = 0; // the top rows repeated on every page
};

// The tab name the file can hold: no []:*?/\ and at most 31 characters;
// "Sheet1" when nothing is left.
QString sheetTabName(const QString& name);

// Whether columns of these widths (characters, by column; the others at
// the default width up to the last one given) print across rather than
// up the page, so that one page wide keeps a readable size.
bool printsAcross(const std::map<int, double>& widths, int lastColumn);

// The header or footer text of the file's format: "&C" centres, "&&" is an
// ampersand, "&P" and "&N" are the page and the page count.
QString centredHeader(const QString& text);
QString pageNumberFooter();

} // namespace velmora
