/*
 * Loads libxlsxwriter at run time and fills a LibXlsx table of function pointers, one member for
 * each C function the writers call, looked up by its exported name. libXlsx builds the table on
 * its first call through a function-local static, which C++ initialises once even across threads.
 * If load throws, the static is left unset and the next call tries again.
 */
#include "core/spreadsheet/LibXlsx.h"

#include "core/data/LateLibrary.h"

namespace velmora {

namespace {

LibXlsx load()
{
    const LateLibrary library("libxlsxwriter.so.4", QStringLiteral("电子表格库"));
    LibXlsx x;
    // Each symbol name must match the library's exported C name exactly.
    library.resolve(x.workbook_new, "workbook_new");
    library.resolve(x.workbook_add_worksheet, "workbook_add_worksheet");
    library.resolve(x.workbook_add_format, "workbook_add_format");
    library.resolve(x.workbook_close, "workbook_close");
    library.resolve(x.lxw_workbook_free, "lxw_workbook_free");
    library.resolve(x.lxw_strerror, "lxw_strerror");
    library.resolve(x.worksheet_set_column, "worksheet_set_column");
    library.resolve(x.worksheet_set_row, "worksheet_set_row");
    library.resolve(x.worksheet_merge_range, "worksheet_merge_range");
    library.resolve(x.worksheet_write_string, "worksheet_write_string");
    library.resolve(x.worksheet_write_number, "worksheet_write_number");
    library.resolve(x.worksheet_write_blank, "worksheet_write_blank");
    library.resolve(x.worksheet_set_paper, "worksheet_set_paper");
    library.resolve(x.worksheet_set_landscape, "worksheet_set_landscape");
    library.resolve(x.worksheet_set_portrait, "worksheet_set_portrait");
    library.resolve(x.worksheet_fit_to_pages, "worksheet_fit_to_pages");
    library.resolve(x.worksheet_repeat_rows, "worksheet_repeat_rows");
    library.resolve(x.worksheet_set_header, "worksheet_set_header");
    library.resolve(x.worksheet_set_footer, "worksheet_set_footer");
    library.resolve(x.format_set_align, "format_set_align");
    library.resolve(x.format_set_font_size, "format_set_font_size");
    library.resolve(x.format_set_bold, "format_set_bold");
    library.resolve(x.format_set_italic, "format_set_italic");
    library.resolve(x.format_set_text_wrap, "format_set_text_wrap");
    library.resolve(x.format_set_left, "format_set_left");
    library.resolve(x.format_set_left_color, "format_set_left_color");
    library.resolve(x.format_set_right, "format_set_right");
    library.resolve(x.format_set_right_color, "format_set_right_color");
    library.resolve(x.format_set_top, "format_set_top");
    library.resolve(x.format_set_top_color, "format_set_top_color");
    library.resolve(x.format_set_bottom, "format_set_bottom");
    library.resolve(x.format_set_bottom_color, "format_set_bottom_color");
    return x;
}

} // namespace

const LibXlsx& libXlsx()
{
    // Built on the first call and shared by every later caller.
    static const LibXlsx x = load();
    return x;
}

} // namespace velmora
