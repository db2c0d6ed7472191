#pragma once

#include <QString>

namespace velmora {

class Db;

// Which entrants a publication lists.
enum class DisplayScope { TopPlaces, OneHeat, AllHeats };
// A start list (by heat and lane) or results (by place).
enum class DisplayList { StartList, Results };

struct PublicationRequest {
    int eventId = 0;
    QString eventTitle; // as the operator left it; the choice is appended
    DisplayScope scope = DisplayScope::AllHeats;
    int topPlaces = 8;  // TopPlaces: places 1 to this
    QString heat;       // OneHeat
    DisplayList list = DisplayList::StartList;
};

// The event title, then "前N名" or "第H组", then "成绩" or "名单".
QString publicationTitle(const PublicationRequest& request);

// Writes the title row under the next LCDTitleID and the chosen entrants'
// lines, all in one transaction; returns the new title's key. The title is
// not displayed until it is confirmed.
int publishToDisplay(Db& db, const PublicationRequest& request, const QString& operatorName);

} // namespace velmora
