#pragma once

namespace velmora {

// Maps the Chinese typeface names used by reports and grids (宋体, 黑体,
// 仿宋_GB2312, 新宋体) to the Noto CJK families installed with the program,
// so screens and printouts look the same on every machine. Safe to call
// more than once.
void installChineseFontAliases();

} // namespace velmora
