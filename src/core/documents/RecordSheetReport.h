#pragma once

#include "core/documents/RecordSheets.h"
#include "core/report/Report.h"

namespace velmora {

// The printed row height the operator chooses, in the window's units of a
// quarter millimetre.
inline constexpr int kMinRowHeight = 25;
inline constexpr int kMaxRowHeight = 40;
inline constexpr int kDefaultRowHeight = 32;

// The title a sheet of this kind prints.
QString recordSheetTitle(RecordSheetKind kind);

// The sheet laid out for printing: height and distance sheets on A4
// landscape, fun cards on A4 portrait; every row and its rules rowHeight
// units high; footer on every page.
report::Report recordSheetReport(const RecordSheet& sheet, RecordSheetKind kind, int rowHeight,
                                 const QString& footer);

} // namespace velmora
