#include "core/Error.h"
#include "core/spreadsheet/Sheet.h"
#include "core/spreadsheet/XlsxFile.h"
#include "ui/grid/GridExportFormats.h"
#include "ui/grid/GridExportTable.h"

#include <QFileInfo>

namespace velmora {

namespace {

// Screen pixels to the spreadsheet's character widths, as a 7-pixel digit
// with 5 pixels of padding measures them.
double charactersOf(int pixels)
{
    return pixels <= 12 ? pixels / 12.0 : (pixels - 5) / 7.0;
}

// Every text cell is kept as text, whatever it looks like.
void setGridCell(Sheet& sheet, int row, int column, const QVariant& value)
{
    if (isNumberCell(value))
        sheet.setCell(row, column, value.toDouble());
    else
        sheet.setCell(row, column, QLatin1Char('\'') + cellText(value));
}

Sheet gridSheet(const GridExportTable& table)
{
    Sheet sheet;
    for (int c = 0; c < table.titles.size(); ++c) {
        sheet.setColumnWidth(columnRange(c + 1, c + 1), charactersOf(table.widths.value(c)));
        setGridCell(sheet, 1, c + 1, table.titles.at(c));
    }
    if (!table.titles.isEmpty())
        sheet.setFont(rowRange(1, 1, int(table.titles.size())), {.bold = true});
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVariantList& row = table.rows.at(r);
        for (int c = 0; c < row.size(); ++c)
            setGridCell(sheet, r + 2, c + 1, row.at(c));
    }
    return sheet;
}

} // namespace

void writeWorkbook(const GridExportTable& table, const QString& path)
{
    Sheet sheet = gridSheet(table);
    // The file's name says what the grid held; its captions head every page.
    sheet.setPrintSetup({QFileInfo(path).completeBaseName(), QString(), 1});
    try {
        writeXlsx(sheet, path);
    } catch (const Error& e) {
        throw Error(exportWriteFailure(path), e.caption(), e.detail());
    }
}

} // namespace velmora
