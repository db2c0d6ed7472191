#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace velmora {

class Db;
struct SessionContext;

// What the creation dialog asks for before it creates events: the counts as
// typed (whole numbers) and the day of the events.
struct NewEventSettings {
    QString places; // "录取名额"
    QString lanes;  // "赛道数目"
    QDate date;     // "比赛时间", at 00:00
};

// Creates one event of the current meet per dictionary event, in the order
// given (the same one twice gives two events), each with its default points
// table and, for a combined event, its components. All in one transaction;
// the counts are checked before anything is written. Returns the new
// GameItemsIDs.
QList<int> createEventsFromDictionary(Db& db, const SessionContext& session,
                                      const QList<int>& setItemsIds,
                                      const NewEventSettings& settings);

// A meet to copy events from.
struct MeetChoice {
    int gameId = -1;
    QString name;
};
// Every meet but the current one, newest (highest key) first.
QList<MeetChoice> otherMeets(Db& db, const SessionContext& session);
// The events of a meet to copy from, in display order; one bound
// parameter: the meet.
QString sourceEventsSql();

// Copies events of an earlier meet into the current meet, in the order
// given: each keeps its settings and time of day on the new date, with its
// points table and components copied under new keys; entries, sessions and
// results are not copied. One transaction. Returns the new GameItemsIDs.
QList<int> copyEventsFromMeet(Db& db, const SessionContext& session,
                              const QList<int>& sourceGameItemsIds, const QDate& date);

} // namespace velmora
