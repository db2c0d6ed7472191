#pragma once

#include <QString>

namespace velmora {

// The card title offered for a meet name: unchanged up to 16 bytes of GBK
// text (8 Chinese characters), otherwise broken into two lines after the
// 16th byte; a character that would straddle that byte starts the second
// line. Where a blank or punctuation mark is within three characters of
// that place the line breaks there instead, a Latin word or number and
// the common words of meet names ("中学生", "运动会") are not split, and
// neither line is left with a single character.
QString checkInCardTitle(const QString& meetName);

// The event text of a card (age group, sex and event): 13 or more
// characters break onto a second line after the 12th, moved as the title's
// break is.
QString checkInCardEventText(const QString& eventText);

} // namespace velmora
