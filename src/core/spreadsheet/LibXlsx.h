/*
 * Holds one pointer per libxlsxwriter function the workbook writer calls, each typed with decltype
 * of the library's own declaration, so its signature always matches the header it is built
 * against. libXlsx() hands out the filled table, and XlsxWriting keeps a reference to it and makes
 * its library calls through it for the whole write.
 */
#pragma once

#include <xlsxwriter.h>

namespace velmora {

// The libxlsxwriter functions workbooks are written with, looked up when the
// first workbook is written: a command-line process that writes none never
// maps the library.
struct LibXlsx {
    decltype(&::workbook_new) workbook_new;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::lxw_workbook_free) lxw_workbook_free;
    // Turns an lxw_error into the detail text of the Error the writer raises when a call fails.
    decltype(&::lxw_strerror) lxw_strerror;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::worksheet_set_row) worksheet_set_row;
    decltype(&::worksheet_merge_range) worksheet_merge_range;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_blank) worksheet_write_blank;
    decltype(&::worksheet_set_paper) worksheet_set_paper;
    decltype(&::worksheet_set_landscape) worksheet_set_landscape;
    decltype(&::worksheet_set_portrait) worksheet_set_portrait;
    decltype(&::worksheet_fit_to_pages) worksheet_fit_to_pages;
    decltype(&::worksheet_repeat_rows) worksheet_repeat_rows;
    decltype(&::worksheet_set_header) worksheet_set_header;
    decltype(&::worksheet_set_footer) worksheet_set_footer;
    // Used for both the horizontal and the vertical alignment of one format, one call each.
    decltype(&::format_set_align) format_set_align;
    decltype(&::format_set_font_size) format_set_font_size;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_italic) format_set_italic;
    decltype(&::format_set_text_wrap) format_set_text_wrap;
    // The four line and colour pairs go to the writer's setBorder as plain pointers taking uint8_t
    // and lxw_color_t, so their types must stay convertible to those.
    decltype(&::format_set_left) format_set_left;
    decltype(&::format_set_left_color) format_set_left_color;
    decltype(&::format_set_right) format_set_right;
    decltype(&::format_set_right_color) format_set_right_color;
    decltype(&::format_set_top) format_set_top;
    decltype(&::format_set_top_color) format_set_top_color;
    decltype(&::format_set_bottom) format_set_bottom;
    decltype(&::format_set_bottom_color) format_set_bottom_color;
};

// Loaded on first use; throws Error when the library is missing.
const LibXlsx& libXlsx();

} // namespace velmora
