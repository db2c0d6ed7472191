#pragma once

#include "core/data/ListQuery.h"

#include <QString>

#include <vector>

namespace velmora {

class Db;

// How the certificates of a team event name their holders.
enum class TeamStyle {
    Members,    // "团体四成员": one per member, all members named together
    Team,       // "团体证书": one per member, naming the team
    Member,     // "团体单个成员": one per member, naming that member
    BlankNames, // "四张空白奖状": four per team, the name left blank
};

// The styles as the window offers them, in that order.
QString teamStyleCaption(TeamStyle style);

// One certificate of the print list.
struct CertificateRow {
    QString playItem; // the event name as printed
    int gameUnitId = 0;
    QString unitName; // the name printed on the certificate
    QString schoolNo;
    QString shortName;
    QString recordUnit;
    QString record; // the mark as printed
    QString place;  // StortNO
    QString remark; // the place in Chinese words
};

// The meet's events the certificate window lists.
ListQuery certificateEventsQuery(int meetId);
// The event's entries with their unit's short name and the event's record
// unit: non-starters and fouls last, then by place, heat and lane.
ListQuery certificateEntriesQuery(int eventId);

// The mark as the print list holds it: stripped of its leading zeros, or for
// a combined event its points total in its shortest decimal form.
QString listedMark(const QString& record, bool combined);

// Certificates for the entrants of the event placed 1 to top (ties
// included), leaving out non-starters, fouls and entries without a place,
// best place first. A team event's entries become certificates by the
// style; individual events ignore it. Refuses an unknown event.
std::vector<CertificateRow> certificateRows(Db& db, int eventId, const QString& printedName, int top,
                                            TeamStyle style);

} // namespace velmora
