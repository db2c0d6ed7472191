#pragma once

#include "core/report/ReportItems.h"

#include <QFont>

namespace velmora {

// Maps the Chinese typeface names used by reports and grids (宋体, 黑体,
// 仿宋_GB2312, 新宋体) to the Noto CJK families installed with the program,
// so screens and printouts look the same on every machine. Safe to call
// more than once.
void installChineseFontAliases();

namespace report {

// The font a report item names, through the Chinese aliases.
QFont qtFont(const Font& font);

} // namespace report

} // namespace velmora
