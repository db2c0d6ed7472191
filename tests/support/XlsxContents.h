#pragma once

// A written .xlsx read back the way a spreadsheet program reads it: the
// first sheet's cells, merges, row heights, column widths and the format of
// each cell. Reading needs the `unzip` program.
#include <QMap>
#include <QString>
#include <QStringList>

namespace velmora::test {

struct XlsxFormat {
    bool bold = false;
    bool italic = false;
    double size = 11;
    QString horizontal; // "left", "center", "right" or empty
    QString vertical;   // "top", "center" or empty (bottom)
    bool wrap = false;
    QString left, right, top, bottom; // "thin", "medium" or empty

    QString borders() const { return left + "/" + right + "/" + top + "/" + bottom; }
};

// How the first sheet prints, as the file states it.
struct XlsxPrint {
    QString sheetName;
    int paperSize = 0;   // 9 is A4
    QString orientation; // "portrait", "landscape" or empty
    bool fitToPage = false;
    QString fitToWidth;  // empty when the file leaves the default
    QString fitToHeight;
    QString header;      // oddHeader
    QString footer;      // oddFooter
    QString titles;      // the rows repeated on every page: "Sheet!$1:$2"
};

struct XlsxContents {
    QMap<QString, QString> cells; // "A1" → text, numbers as written
    QStringList numberCells;      // the cells holding numbers
    QStringList merges;           // "A1:H1", in file order
    QMap<int, double> rowHeights;
    QMap<int, double> columnWidths; // by column number
    QMap<QString, XlsxFormat> formats;
    XlsxPrint print;

    QString cell(const QString& ref) const { return cells.value(ref); }
    XlsxFormat format(const QString& ref) const { return formats.value(ref); }
    // The cells of a row from column A up to its last written cell.
    QStringList row(int row) const;
};

// Whether `unzip` can be run; tests skip the file checks without it.
bool canUnzip();
// Whether LibreOffice (`soffice`) can be run.
bool hasLibreOffice();
// The first sheet as LibreOffice converts it headless to CSV (UTF-8);
// empty when the conversion fails.
QString libreOfficeCsv(const QString& path);
// The file's contents; empty when it is no workbook.
XlsxContents readXlsx(const QString& path);

} // namespace velmora::test
