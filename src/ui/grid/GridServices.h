#pragma once

#include <QString>
#include <optional>

class QTableView;
class QWidget;

namespace velmora {

class Db;

// Services every data grid shares. Column titles come from the model's
// horizontal header (Qt::DisplayRole), field names and kinds from GridRoles.

enum class ExportFormat { Workbook, Csv, Html, Rtf, Text };

// The save dialog of the grid export ("导出文件1", five filters), then the
// file. Returns the written path, or nothing when cancelled.
std::optional<QString> exportGrid(QWidget* parent, QTableView* grid);
// Appends the format's extension unless the name already ends with it
// (ignoring case).
QString exportFileName(const QString& chosen, ExportFormat format);
// All rows, visible columns in their visual order, with titles.
void exportGridToFile(QTableView* grid, const QString& path, ExportFormat format);

struct PrintTexts {
    QString title;        // page header, centre
    QString operatorName; // footer left: "制表：" + name
    QString siteTag;      // footer centre
    QString productTitle; // footer right
};
// Print preview of the whole grid.
void printGrid(QWidget* parent, QTableView* grid, const PrintTexts& texts);

// Column filter window: ticks decide which columns are shown.
void openColumnFilter(QWidget* parent, QTableView* grid);
// Combined query builder over the grid's columns; the new SQL text when the
// operator runs the query, nothing when cancelled.
std::optional<QString> openCommonQuery(QWidget* parent, QTableView* grid, Db& db,
                                       const QString& currentSql);

// Grid layouts in "Velmora.ini" (data folder), one section per grid; other
// sections and entries of the file are kept.
void saveGridLayout(QTableView* grid, const QString& section);
void restoreGridLayout(QTableView* grid, const QString& section);

} // namespace velmora
