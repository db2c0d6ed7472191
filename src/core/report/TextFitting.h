#pragma once

#include "core/report/ReportItems.h"

namespace velmora::report {

// The item as it prints: its text broken into the lines it prints on and its
// font made smaller until those lines fit the box (not below 4 points; past
// that the print clips). Measuring needs the application's fonts, that is a
// QGuiApplication.
TextItem fitted(const TextItem& item);

} // namespace velmora::report
