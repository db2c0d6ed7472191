#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class Db;

// The categories of the sessions window's tabs, in tab order.
const QStringList& sessionCategories();

// A session's events of one category with their meet's name, by planned
// start. Bound parameters: the session, the category.
QString sessionEventsSql();

// The keys of the events placed in the meet's sessions, as a subquery.
// Bound parameter: the meet.
QString meetSessionItemsSql();

// Takes the events out of the session in one statement; nothing given,
// nothing removed. Returns the number of places removed.
int removeSessionEvents(Db& db, int sceneId, const QList<int>& itemIds);

// The meets whose events may be scheduled: open ones, newest first.
QString schedulableMeetsSql();

// A meet's events that are in no session of any meet. Bound parameter: the meet.
QString unscheduledEventsSql();

} // namespace velmora
