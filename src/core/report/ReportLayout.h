#pragma once

#include "core/report/Report.h"

#include <QSizeF>

#include <vector>

namespace velmora::report {

// A printed page: every item placed in millimetres from the paper's top-left
// corner, each text already broken into its lines and fitted to its box.
struct LaidOutPage {
    std::vector<Item> items;
};

struct LaidOutReport {
    QPageSize size{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<LaidOutPage> pages;

    // Width and height of the paper as it lies, in millimetres.
    QSizeF paper() const;
    // The paper with no margins: pages are placed on the whole sheet.
    QPageLayout pageLayout() const;
};

// The pages of a report. A report with an empty body still has one page.
// Needs a QGuiApplication (texts are measured).
LaidOutReport layOut(const Report& report);

} // namespace velmora::report
