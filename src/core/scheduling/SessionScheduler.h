#pragma once

#include "core/scheduling/SessionEventCounts.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

class Db;

// An event placed in the session, as the previous-event drop-down lists it.
struct SessionEventChoice {
    int itemId = 0;
    QString label; // age group, sex and event name run together
};

// The line of the event the next one is laid after.
struct PreviousEvent {
    std::optional<int> itemId; // none: the session's start
    QDateTime begin;
    QDateTime end;
    EventCounts counts;
};

// The event about to be scheduled.
struct CurrentEvent {
    int itemId = 0;
    QString kind;
    QString playItem;
    QString label;
    EventCounts counts; // no groups for a field event
};

struct PlannedTimes {
    QDateTime start;
    QDateTime end;
};

// The rules of the scheduling dialog for one session: the previous event
// (initially the one that ends last), the current event with its minutes per
// heat, its planned start and end, and appending it after the previous one.
class SessionScheduler {
public:
    // Raises velmora::Error when the session does not exist.
    SessionScheduler(Db& db, int sceneId);

    int sceneId() const { return sceneId_; }
    const QDateTime& sessionStart() const { return sessionStart_; }
    // The session's events in order of planned end.
    const std::vector<SessionEventChoice>& sessionEvents() const { return sessionEvents_; }

    const PreviousEvent& previous() const { return previous_; }
    // The operator's choice: the previous event's end (or the session's
    // start for none) becomes the current start.
    void choosePrevious(std::optional<int> itemId);

    const std::optional<CurrentEvent>& current() const { return current_; }
    // Shows the event; a name other than the last one presets the minutes
    // per heat. Raises velmora::Error when the event does not exist.
    void chooseCurrent(int itemId);
    void clearCurrent();

    QTime startTime() const { return startTime_; }
    // The operator's own start.
    void setStartTime(const QTime& time);
    int minutesPerHeat() const { return minutesPerHeat_; }
    // At least 1.
    void setMinutesPerHeat(int minutes);

    // Start on the start day at the chosen hour and minute; end after the
    // groups times the minutes per heat. Invalid when the session has no start.
    PlannedTimes planned() const;

    // Places the current event in the session at its planned times and moves
    // the event's own date and time to its start, in one transaction that
    // holds the session's lock; the event then becomes the previous one and
    // its end the next start. Unless the operator chose the previous event
    // or the start, the times are laid after the session's last event as it
    // stands under the lock, so another workstation's append is followed,
    // not overlapped. Refuses an event already in a session.
    PlannedTimes append();

private:
    // Reads the session afresh and follows its last event.
    void followLastEvent();
    void readSessionEvents();
    void startAt(const QDateTime& when);

    Db& db_;
    int sceneId_;
    QDateTime sessionStart_;
    std::vector<SessionEventChoice> sessionEvents_;
    PreviousEvent previous_;
    std::optional<CurrentEvent> current_;
    std::optional<QString> shownName_;
    QDate startDay_;
    QTime startTime_;
    int minutesPerHeat_ = 3;
    bool followsLast_ = true;
};

// Lays the event after the session's last event by the dialog's rules; the
// minutes per heat are preset from the event's name unless given.
PlannedTimes appendAfterLast(Db& db, int sceneId, int itemId,
                             std::optional<int> minutesPerHeat = std::nullopt);

} // namespace velmora
