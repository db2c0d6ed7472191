#include "core/Error.h"
#include "ui/grid/GridExportFormats.h"
#include "ui/grid/GridExportTable.h"

#include <QFile>

#include <cmath>
#include <xlsxwriter.h>

namespace velmora {

namespace {

void check(lxw_error result, lxw_workbook* workbook, const QString& path)
{
    if (result == LXW_NO_ERROR)
        return;
    lxw_workbook_free(workbook);
    throw Error(exportWriteFailure(path), QStringLiteral("提示"),
                QString::fromUtf8(lxw_strerror(result)));
}

lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const QVariant& cell,
                    lxw_format* format)
{
    if (isNumberCell(cell) && std::isfinite(cell.toDouble()))
        return worksheet_write_number(sheet, row, col, cell.toDouble(), format);
    const QString text = cellText(cell);
    if (text.isEmpty())
        return LXW_NO_ERROR;
    return worksheet_write_string(sheet, row, col, text.toUtf8().constData(), format);
}

} // namespace

void writeWorkbook(const GridExportTable& table, const QString& path)
{
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        throw Error(exportWriteFailure(path));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);

    for (int c = 0; c < table.titles.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        check(worksheet_set_column_pixels(sheet, col, col, table.widths.value(c), nullptr),
              workbook, path);
        check(writeCell(sheet, 0, col, table.titles.at(c), bold), workbook, path);
    }
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVariantList& row = table.rows.at(r);
        for (int c = 0; c < row.size(); ++c)
            check(writeCell(sheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c),
                            row.at(c), nullptr),
                  workbook, path);
    }
    // Closing writes the file (and frees the workbook either way).
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR)
        throw Error(exportWriteFailure(path), QStringLiteral("提示"),
                    QString::fromUtf8(lxw_strerror(closed)));
}

} // namespace velmora
