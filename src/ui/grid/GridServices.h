#pragma once

#include <QString>

#include <optional>

class QHeaderView;
class QPagedPaintDevice;
class QTableView;
class QWidget;

namespace velmora {

class Db;

// Services every data grid shares. Column titles come from the model's
// horizontal header (Qt::DisplayRole), field names and kinds from GridRoles.

enum class ExportFormat { Workbook, Csv, Html, Rtf, Text };

// The save dialog of the grid export (offering fileName, "导出文件1" unless
// given; path separators in it become "_"; five filters), then the file.
// Returns the written path, or nothing when cancelled or when the file
// could not be written (the message has then been shown).
std::optional<QString> exportGrid(QWidget* parent, QTableView* grid, const QString& fileName = {});
// Appends "." and the format's extension ("xlsx", "csv", "htm", "rtf",
// "TXT") unless the name already ends with it (ignoring case).
QString exportFileName(const QString& chosen, ExportFormat format);
// All rows, visible columns in their visual order, with titles. Raises
// Error when the file cannot be written.
void exportGridToFile(QTableView* grid, const QString& path, ExportFormat format);

struct PrintTexts {
    QString title;        // page header, centre
    QString operatorName; // footer left: "制表：" + name
    QString siteTag;      // footer centre
    QString productTitle; // footer right
};
// Print preview of the whole grid.
void printGrid(QWidget* parent, QTableView* grid, const PrintTexts& texts);
// The printed pages of the whole grid on any paged device (printer, PDF
// writer), in its page layout; returns the number of pages.
int paintGrid(QPagedPaintDevice& device, QTableView* grid, const PrintTexts& texts);

// Column filter window: ticks decide which columns are shown.
void openColumnFilter(QWidget* parent, QTableView* grid);
// Combined query builder over the grid's columns; the new SQL text when the
// operator runs the query, nothing when cancelled.
std::optional<QString> openCommonQuery(QWidget* parent, QTableView* grid, Db& db,
                                       const QString& currentSql);

// Grid layouts in "Velmora.ini" (data folder), one section per grid; other
// sections and entries of the file are kept. Columns are matched by field
// name (title when there is none): a saved layout applies to the columns it
// still knows, a missing section changes nothing.
void saveGridLayout(QTableView* grid, const QString& section);
void restoreGridLayout(QTableView* grid, const QString& section);
// Whether a saved layout has set the header's column widths.
bool isLaidOutBySavedLayout(const QHeaderView* header);

} // namespace velmora
