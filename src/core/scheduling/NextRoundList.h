#pragma once

#include "core/report/Report.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

namespace velmora {

class Db;

// One entrant of the next-round list, as printed.
struct ListedEntrant {
    QString lane; // "第 4 道"
    QString name; // the entrant's name, a line break, "[" unit "]"
    QString mark; // the entry mark, as posted
};

// The heats of the event, as numbers in order (heat 2 before heat 10).
QStringList eventHeats(Db& db, int eventId);

// The entrants of one heat by lane, lanes compared as numbers (a lane that
// is not a number counts as 0).
std::vector<ListedEntrant> heatEntrants(Db& db, int eventId, const QString& heat);

// "复赛名单": on A4 portrait, the title (the event's title and "名单") with
// the print time, then the entrants eight across, each with the entry mark
// in the band below.
report::Report nextRoundListReport(const QString& eventTitle, const std::vector<ListedEntrant>& entrants,
                                   const QDateTime& printed);

} // namespace velmora
