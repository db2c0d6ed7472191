#pragma once

#include "core/report/ReportItems.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <vector>

namespace velmora::report {

// A strip across the page (or across one column of it); its items are placed
// relative to its top-left corner.
struct Band {
    double height = 0; // a band of height 0 is absent
    std::vector<Item> items;

    bool present() const { return height > 0; }
};

// How a band of the body takes its place.
enum class BodyKind {
    GroupHeader, // across the whole page, starting a new row; kept with the band after it
    Detail,      // one row's band; in a page of columns, one cell filled left to right
    Child,       // under the band before it, in the same cell
    GroupFooter, // across the whole page, starting a new row
};

struct BodyBand {
    BodyKind kind = BodyKind::Detail;
    Band band;
};

struct PageSetup {
    QPageSize size{QPageSize::A4}; // a standard size, or a custom one in millimetres
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    // Columns across: detail cells fill a row of columns left to right, then
    // the next row down.
    int columns = 1;
    double columnGap = 0;
};

// A banded report: the title opens the first page, the page header and the
// column headers open every page, the body follows, the summary closes the
// last page and the page footer sits at the bottom of every page. In the
// page footer's texts kPageNumber and kPageCount stand for the page's number
// and the number of pages.
inline constexpr char16_t kPageNumber[] = u"{page}";
inline constexpr char16_t kPageCount[] = u"{pages}";

struct Report {
    PageSetup page;
    Band title;
    Band pageHeader;
    Band columnHeader; // repeated over each column
    std::vector<BodyBand> body;
    Band summary;
    Band pageFooter;
};

} // namespace velmora::report
