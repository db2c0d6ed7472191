#pragma once

#include <QString>

#include <optional>

namespace velmora {

class Mask;

// A time as a timing system writes it, in ten-thousandths of a second, and
// how many decimals it was given with (0 to 4).
struct RaceTime {
    qint64 tenThousandths = 0;
    int decimals = 0;
};

// "9.87", "59.03", "1:02.45", "1:02:03.4", "10" or "10.1234": seconds, or
// minutes and seconds, or hours, minutes and seconds, each group after a ":"
// below 60, with up to four decimals. Blanks around it are ignored. None
// for anything else.
std::optional<RaceTime> parseRaceTime(const QString& text);

// A time as it enters an event of this mask, by the rule for fully automatic
// timing: digits past the mask's decimals that are not all zero round up to
// the next step (10.111 becomes 10.12 in hundredths). The mark is written
// as an official types it ("10.12", "1:02.46", "1:02:03.40"), so that the
// mask's own reading stores it. The exact time is kept only when the file
// gave more decimals than the mask holds: it orders marks equal in print.
struct TimedMark {
    QString typed;
    std::optional<qint64> exactTime; // ten-thousandths of a second
};
TimedMark timedMark(const RaceTime& time, const Mask& mask);

// Whether marks of the record unit are times ("秒.毫秒", "分:秒.毫秒",
// "小时:分:秒.毫秒"): the events the timing system runs.
bool isTimeUnit(const QString& recordUnit);

} // namespace velmora
