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
    QString mark; // the entry mark, as posted; empty when none was set
};

// What heads the list: the meet, the event and the heat it lists.
struct NextRoundHeading {
    QString meetName;
    QString eventTitle;
    QString heat;
    QDateTime printed;
};

// The heats of the event, as numbers in order (heat 2 before heat 10).
QStringList eventHeats(Db& db, int eventId);

// The entrants of one heat by lane, lanes compared as numbers (a lane that
// is not a number counts as 0). An entry mark that is still the event's
// empty-mark template ("99.99") is no seed mark and stays blank.
std::vector<ListedEntrant> heatEntrants(Db& db, int eventId, const QString& heat);

// "复赛名单": on A4 portrait, the meet's name over the title (the event's
// title and "名单"), the heat and the print time, then the entrants eight
// across, each with the entry mark in the band below.
report::Report nextRoundListReport(const NextRoundHeading& heading, const std::vector<ListedEntrant>& entrants);

} // namespace velmora
