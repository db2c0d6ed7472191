#pragma once

#include <QString>

namespace velmora {

// Display forms of a stored mark. Grids and result lists show the stored
// text itself. Blanks in front of the digits (untyped optional positions)
// count as zeros here, so " 9.87" and "09.87" show alike.

// Results book: leading "00:" groups and a trailing ".00" go, then leading
// zeros before a digit ("01:05.00" -> "1:05", "0987.00" -> "987"). Points
// use it too ("0" -> "").
QString compactMark(const QString& mark);

// Full results and start lists: leading "00:" groups go, then leading zeros
// before a digit; the hundredths stay ("00:53.91" -> "53.91",
// "01:02.50" -> "1:02.50", "05.00" -> "5.00").
QString readableMark(const QString& mark);

// Certificates: a leading "00:", else "00", else "0" is removed
// ("00:58.30" -> "58.30", "09.87" -> "9.87"). Certificates list the
// stripped mark and strip it once more when printing.
QString strippedMark(const QString& mark);

// Posting sheets and the next-round list: "00" not followed by ":" goes,
// else a leading "0" ("09.85" -> "9.85", "005.20" -> "5.20",
// "00:58.30" -> "0:58.30").
QString postedMark(const QString& mark);

// Certificates with unit words: the stripped mark with "米" or "分" after a
// distance or a score; for times the point becomes "秒" and, counted from the
// right, the colons "分" and "小时" ("00:58.30" -> "58秒30",
// "01:02:03.40" -> "1小时02分03秒40"). An unknown unit gets no words.
QString wordedMark(const QString& mark, const QString& recordUnit);

// Workbook cells hold marks as text: "@" before the shown form.
QString workbookText(const QString& shownMark);

} // namespace velmora
