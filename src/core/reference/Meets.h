#pragma once

#include "core/records/RecordSource.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velmora {

// Entry limits a new meet starts with (entrants per event and unit, events
// per athlete, entrants per age group).
constexpr int kDefaultMeetLimit = 2;

// GameStatus by position: 0 "举行中" (offered as the current meet),
// 1 "举行完毕".
enum class MeetStatus { InProgress = 0, Finished = 1 };
QStringList meetStatusNames();

// The meets window: every meet, newest first, saved into Game keyed by
// counter 'B'.
RecordSource meetsSource();

// A meet as the meets window or a command hands it over for saving; the
// limits as typed. A new draft has the limits a new meet starts with.
struct MeetDraft {
    int id = 0; // 0: a new meet
    QString name;
    QDate fromDate; // invalid when left blank
    QDate toDate;
    QString caller;
    QString callerConnect;
    QString callerPhone;
    QString actor;
    QString actorMaster;
    QString place;
    QString remark;
    MeetStatus status = MeetStatus::InProgress;
    QString limit1 = QString::number(kDefaultMeetLimit);
    QString limit2 = QString::number(kDefaultMeetLimit);
    QString limit3 = QString::number(kDefaultMeetLimit);
};

struct MeetLimits {
    int perEventAndUnit; // Limit1
    int perAthlete;      // Limit2
    int perAgeGroup;     // Limit3
};

// Refuses a meet that cannot be saved: the name or a limit blank, a limit
// that is not a whole number, or an opening date after the closing date (the
// same day is fine). Throws velmora::Error with the operator's message;
// returns the limits as numbers.
MeetLimits checkMeet(const MeetDraft& meet);

} // namespace velmora
