#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora {

class Db;

// OrderType of a meet event with this record unit: true for "米" and
// "(分数)", and for text that is none of the five units.
bool meetEventOrderType(const QString& recordUnit);

// The time field of the events window ("08:30", " 8:30"); raises
// velmora::Error for text that is not a time of day.
QTime eventTimeOfDay(const QString& text);

// What saving an event computes its rule columns from.
struct EventSaveInput {
    QDate date;        // the date picker
    QString time;      // the time field
    QString recordUnit;
    QString kind;      // the category drop-down
    QString heldMask;  // mask and template held for the event
    QString heldTemplate;
    QString lanes;     // "赛道数目", "显示次序", "录取名额" as typed
    QString orderIndex;
    QString places;
};
struct EventSaveValues {
    QDateTime runDate;
    bool orderType = true;
    QString maskString;
    QString defaultValue;
    QString kind;
    int playItemKey = 0;
    // The counts as whole numbers; none when left blank.
    std::optional<int> lanes;
    std::optional<int> orderIndex;
    std::optional<int> places;
};
// Raises velmora::Error for an unreadable date, time or count.
EventSaveValues eventSaveValues(const EventSaveInput& input);

// A meet event as the events window hands it over for saving: the fields
// written as they are, and the input of the computed ones.
struct MeetEventDraft {
    int id = 0; // 0: a new event
    int meetId = 0;
    std::optional<int> dictionaryId; // OldItemID: the dictionary event picked for it
    QString ageGroup;
    QString playItem;
    QString sex;
    bool isTeam = false;
    bool isCombined = false;
    bool isPayItem = false;
    bool isPlayOver = false;
    bool newRecord = false;
    QString remark;
    EventSaveInput computed;
};

// The event's session rows start when the event does.
void moveSessionTimes(Db& db, int gameItemsId, const QDateTime& runDate);

// Saves the event in one transaction and returns its key. A new event gets
// its key (mark 'F'), no record setter, no group and no draw yet. Every save
// writes the computed columns (RunDate, OrderType, MaskString, DefaultValue,
// Kind, PlayItemKey, RunWay, OrderIndex, Config) and moves the event's
// session rows to its new start. Refuses a blank name with the
// required-fields message, an unreadable date, time or count, a new event of
// a meet that does not exist and an edited event that is gone (or of
// another meet); nothing is written then.
int saveMeetEvent(Db& db, const MeetEventDraft& draft);

} // namespace velmora
