#pragma once

#include <QString>

namespace velmora {

// Numbers as certificates print them: 0 is "O" (a capital letter O), 1 to 31
// in Chinese words ("十一", "二十", "三十一"); any other number gives two
// spaces, leaving room to write it in by hand.
QString chineseNumeral(int number);

// A place as stored (decimal text) in Chinese words; text that is no whole
// number gives two spaces.
QString placeNumeral(const QString& place);

// A year digit by digit: 2010 is "二O一O".
QString chineseYear(int year);

} // namespace velmora
