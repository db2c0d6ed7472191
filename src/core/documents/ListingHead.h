#pragma once

#include "core/documents/Listing.h"

#include <QList>
#include <QStringList>

#include <map>

#include <vector>

namespace velmora {

class Db;
struct Meet;
struct MeetEvent;

// The meet's name, and its venue and dates, at the head of every page.
void setMeetHead(Listing& listing, const Meet& meet);

// The events' meet record from the dictionary: "大会纪录：12.30  张三（一中）
// 2019年"; empty when the dictionary holds none for the event.
QString recordNote(Db& db, const MeetEvent& event);

// The columns every listing reads of an entry u beside its own: the unit's
// short name (ShortName) and the number officials know the entrant by
// (Number: the athlete's, the unit's for a team event); and the joins
// they need, after "FROM GameUnit u".
QString entrantColumnsSql();
QString entrantJoinsSql();

// The entrant's name, a team's runners under it two to a line.
QString entrantName(const QString& name, int entry, const std::map<int, QStringList>& members);

// Events by their keys, in the order given; refuses an unknown one as
// loadMeetEvent does, and an empty list with "请选择项目".
std::vector<MeetEvent> listedEvents(Db& db, const QList<int>& eventIds);

// The events of a session in running order; refuses an unknown session and
// one without events ("该场次还没有任何项目，请进行场次设置").
QList<int> sessionEventIds(Db& db, int sessionId);

} // namespace velmora
