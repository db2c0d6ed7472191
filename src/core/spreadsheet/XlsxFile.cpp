/*
 * Writes one Sheet to an .xlsx file through the libxlsxwriter table. writeXlsx creates a temporary
 * file beside the target, XlsxWriting fills a workbook there and closes it, and moveInPlace
 * renames it onto the target. The sheet's widths, heights, merges and page setup go in before the
 * cells, whose resolved formats are shared through a map so that equal formats become one library
 * format. Any failure raises an Error naming the target path, and the temporary file is removed.
 */
#include "core/spreadsheet/XlsxFile.h"

#include "core/Error.h"
#include "core/OwnerOnlyFile.h"
#include "core/spreadsheet/LibXlsx.h"
#include "core/spreadsheet/PrintSetup.h"
#include "core/spreadsheet/Sheet.h"
#include "core/spreadsheet/SheetFit.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

namespace velmora {

namespace {

// libxlsxwriter reads 0 as "no colour".
lxw_color_t colourOf(Rgb rgb)
{
    // Only the low 24 bits are kept; a masked value of 0 is sent as LXW_COLOR_BLACK instead.
    const lxw_color_t colour = rgb & 0xFFFFFF;
    return colour == 0 ? lxw_color_t(LXW_COLOR_BLACK) : colour;
}

uint8_t lineOf(Line line)
{
    switch (line) {
    case Line::None:
        return LXW_BORDER_NONE;
    case Line::Thin:
        return LXW_BORDER_THIN;
    case Line::Medium:
        return LXW_BORDER_MEDIUM;
    }
    // Reached only for a value outside the enum's listed ones.
    return LXW_BORDER_NONE;
}

uint8_t alignmentOf(Horizontal h)
{
    switch (h) {
    case Horizontal::Left:
        return LXW_ALIGN_LEFT;
    case Horizontal::Centre:
        return LXW_ALIGN_CENTER;
    case Horizontal::Right:
        return LXW_ALIGN_RIGHT;
    }
    return LXW_ALIGN_NONE;
}

uint8_t alignmentOf(Vertical v)
{
    switch (v) {
    case Vertical::Top:
        return LXW_ALIGN_VERTICAL_TOP;
    case Vertical::Centre:
        return LXW_ALIGN_VERTICAL_CENTER;
    case Vertical::Bottom:
        return LXW_ALIGN_VERTICAL_BOTTOM;
    }
    return LXW_ALIGN_NONE;
}

// One workbook being written; every failure frees it and raises.
class XlsxWriting {
public:
    // Members initialise in declaration order, so xl_ is set before workbook_new is called; the
    // temporary file is opened, while errors show the target path.
    XlsxWriting(const QString& file, const QString& shownPath)
        : xl_(libXlsx()), shownPath_(shownPath),
          workbook_(xl_.workbook_new(QFile::encodeName(file).constData()))
    {
        if (!workbook_)
            throw Error(workbookWriteFailure(shownPath_));
    }
    // Frees the workbook only when close() was not reached.
    ~XlsxWriting()
    {
        if (workbook_)
            xl_.lxw_workbook_free(workbook_);
    }
    XlsxWriting(const XlsxWriting&) = delete;
    XlsxWriting& operator=(const XlsxWriting&) = delete;

    void write(const Sheet& sheet)
    {
        const PrintSetup& setup = sheet.printSetup();
        sheet_ = xl_.workbook_add_worksheet(workbook_, sheetTabName(setup.name).toUtf8().constData());
        if (!sheet_)
            throw Error(workbookWriteFailure(shownPath_));
        const std::map<int, double> widths = fittedColumnWidths(sheet);
        // A column given a width but holding no cell still counts toward the printed width, hence
        // the larger of the two last columns.
        writePageSetup(setup, printsAcross(widths, std::max(sheet.lastColumn(), lastOf(widths))));
        // The sheet counts from 1 and the library from 0: column 3 goes to index 2.
        for (const auto& [column, width] : widths)
            check(xl_.worksheet_set_column(sheet_, lxw_col_t(column - 1), lxw_col_t(column - 1), width,
                                       nullptr));
        for (const auto& [row, height] : fittedRowHeights(sheet))
            check(xl_.worksheet_set_row(sheet_, lxw_row_t(row - 1), height, nullptr));
        // Each merge is written with an empty string, and the cell walk below then writes the
        // top-left value and its format over it.
        for (const CellRange& range : sheet.merges())
            check(xl_.worksheet_merge_range(sheet_, lxw_row_t(range.first.row - 1),
                                        lxw_col_t(range.first.column - 1),
                                        lxw_row_t(range.last.row - 1),
                                        lxw_col_t(range.last.column - 1), "", nullptr));
        sheet.visitUsedCells([this](Cell cell, const CellValue& value, const CellFormat& format) {
            writeCell(cell, value, format);
        });
    }

    // Closing writes the file and frees the workbook either way.
    void close()
    {
        // workbook_ is cleared before closing so the destructor never frees it a second time, even
        // when close reports an error.
        lxw_workbook* workbook = std::exchange(workbook_, nullptr);
        check(xl_.workbook_close(workbook));
    }

private:
    static int lastOf(const std::map<int, double>& widths) { return widths.empty() ? 0 : widths.rbegin()->first; }

    // A4, one page wide, the title rows on every page, the meet over it
    // and the page numbers under it.
    void writePageSetup(const PrintSetup& setup, bool across)
    {
        constexpr uint8_t kA4 = 9;
        xl_.worksheet_set_paper(sheet_, kA4);
        if (across)
            xl_.worksheet_set_landscape(sheet_);
        else
            xl_.worksheet_set_portrait(sheet_);
        // One page wide and, with 0, as many pages tall as the rows need.
        xl_.worksheet_fit_to_pages(sheet_, 1, 0);
        // With 3 title rows, rows 0 to 2 in the library's numbering repeat on each page.
        if (setup.titleRows > 0)
            check(xl_.worksheet_repeat_rows(sheet_, 0, lxw_row_t(setup.titleRows - 1)));
        if (const QString header = centredHeader(setup.header); !header.isEmpty())
            check(xl_.worksheet_set_header(sheet_, header.toUtf8().constData()));
        check(xl_.worksheet_set_footer(sheet_, pageNumberFooter().toUtf8().constData()));
    }

    // Raises with the library's text for the error as detail.
    void check(lxw_error result) const
    {
        if (result != LXW_NO_ERROR)
            throw Error(workbookWriteFailure(shownPath_), QStringLiteral("提示"),
                        QString::fromUtf8(xl_.lxw_strerror(result)));
    }

    // An empty cell is still written, as a blank, so its borders and other format show.
    void writeCell(Cell cell, const CellValue& value, const CellFormat& cellFormat)
    {
        const auto row = lxw_row_t(cell.row - 1);
        const auto column = lxw_col_t(cell.column - 1);
        lxw_format* format = formatOf(cellFormat);
        if (const auto* text = std::get_if<QString>(&value))
            check(xl_.worksheet_write_string(sheet_, row, column, text->toUtf8().constData(), format));
        else if (const auto* number = std::get_if<double>(&value))
            check(xl_.worksheet_write_number(sheet_, row, column, *number, format));
        else
            check(xl_.worksheet_write_blank(sheet_, row, column, format));
    }

    // The same format serves every cell that resolves to it; the default
    // one is no format at all.
    lxw_format* formatOf(const CellFormat& f)
    {
        if (f == CellFormat{})
            return nullptr;
        // Neighbouring cells mostly share their format.
        if (last_ != formats_.end() && last_->first == f)
            return last_->second;
        last_ = formats_.find(f);
        if (last_ != formats_.end())
            return last_->second;
        lxw_format* format = xl_.workbook_add_format(workbook_);
        // Horizontal and vertical alignment are set by two calls on the same format.
        if (f.horizontal)
            xl_.format_set_align(format, alignmentOf(*f.horizontal));
        if (f.vertical)
            xl_.format_set_align(format, alignmentOf(*f.vertical));
        // The font size is always set, even at the default size, once any other field differs from
        // the default format.
        xl_.format_set_font_size(format, f.fontSize);
        if (f.bold)
            xl_.format_set_bold(format);
        if (f.italic)
            xl_.format_set_italic(format);
        if (f.wrap)
            xl_.format_set_text_wrap(format);
        setBorder(format, f.border(Edge::Left), xl_.format_set_left, xl_.format_set_left_color);
        setBorder(format, f.border(Edge::Right), xl_.format_set_right, xl_.format_set_right_color);
        setBorder(format, f.border(Edge::Top), xl_.format_set_top, xl_.format_set_top_color);
        setBorder(format, f.border(Edge::Bottom), xl_.format_set_bottom, xl_.format_set_bottom_color);
        // last_ stays valid across later inserts, as inserting into a std::map invalidates no
        // iterator.
        last_ = formats_.emplace(f, format).first;
        return format;
    }

    // An edge without a line gets neither a line nor a colour set.
    static void setBorder(lxw_format* format, const Border& border,
                          void (*line)(lxw_format*, uint8_t),
                          void (*colour)(lxw_format*, lxw_color_t))
    {
        if (border.line == Line::None)
            return;
        line(format, lineOf(border.line));
        colour(format, colourOf(border.colour));
    }

    const LibXlsx& xl_;
    QString shownPath_;
    lxw_workbook* workbook_;
    lxw_worksheet* sheet_ = nullptr;
    std::map<CellFormat, lxw_format*> formats_;
    // formats_ is declared before last_, so end() is taken from a map that is already constructed.
    std::map<CellFormat, lxw_format*>::const_iterator last_ = formats_.end();
};

// A new, empty file beside path that nothing else will use, its owner's
// alone; the workbook is written into it and takes its place with its mode.
QString temporaryBeside(const QString& path)
{
    // The temporary file sits in the target's folder so the final rename stays within one folder.
    const QString folder = QFileInfo(path).absolutePath();
    for (;;) {
        const QString name = folder
            + QStringLiteral("/.workbook-%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        OwnerOnlyFile part(name);
        if (part.made()) {
            part.keep();
            return name;
        }
        // A name that exists was taken, so another is drawn; failing to create a name that does
        // not exist means the folder cannot be written.
        if (!QFileInfo::exists(name))
            throw Error(workbookWriteFailure(path));
    }
}

// Moves the written file to its name; false when Keep finds a file there.
bool moveInPlace(const QString& written, const QString& path, ExistingFile existing)
{
    // QFile::rename does not replace an existing file, so a taken path shows up as a failed rename
    // with the path present.
    if (existing == ExistingFile::Keep) {
        if (QFile::rename(written, path))
            return true;
        if (QFileInfo::exists(path))
            return false;
        throw Error(workbookWriteFailure(path));
    }
    // std::filesystem::rename replaces an existing target; when it fails, its message becomes the
    // detail of the Error.
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(written).toStdString(),
                            QFile::encodeName(path).toStdString(), failed);
    if (failed)
        throw Error(workbookWriteFailure(path), QStringLiteral("提示"),
                    QString::fromStdString(failed.message()));
    return true;
}

} // namespace

QString workbookWriteFailure(const QString& path)
{
    return QStringLiteral("无法写入工作簿文件：%1").arg(path);
}

// Returns false only when Keep finds the path taken; in that case and on any exception the
// temporary file is removed, and exceptions pass on to the caller.
bool writeXlsx(const Sheet& sheet, const QString& path, ExistingFile existing)
{
    const QString written = temporaryBeside(path);
    try {
        XlsxWriting writing(written, path);
        writing.write(sheet);
        writing.close();
        if (moveInPlace(written, path, existing))
            return true;
    } catch (...) {
        QFile::remove(written);
        throw;
    }
    QFile::remove(written);
    return false;
}

} // namespace velmora
