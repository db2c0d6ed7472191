#pragma once

#include <QByteArray>

namespace velmora::report {

// Noto CJK draws a Kangxi radical and its ideograph with one glyph, and Qt's
// PDF text map names the lowest code point of a glyph: copied or searched
// text would read "项⽬" for "项目". Maps those radicals back to their
// ideographs in every text map of the PDF (same length, so offsets hold).
QByteArray withIdeographsForRadicals(QByteArray pdf);

} // namespace velmora::report
