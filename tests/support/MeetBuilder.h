#pragma once

// Meets and what hangs on them, for the tests: one builder per kind of row,
// each writing every column the program writes. A spec's defaults are what a
// new row gets; a key left at 0 comes from the table's counter, as the
// program takes it. A null text or an invalid date is stored as NULL.
#include "core/data/Db.h"
#include "core/reference/Meets.h"

#include <QDateTime>
#include <QString>

namespace velmora::test {

struct MeetSpec {
    int id = 0;
    QString name = QStringLiteral("区运动会");
    QDateTime from;
    QDateTime to;
    QString place; // the venue
    bool locked = false;
    int status = 0; // GameStatus: 0 under way, 1 over
    MeetLimits limits{kDefaultMeetLimit, kDefaultMeetLimit, kDefaultMeetLimit};
};

struct UnitSpec {
    int id = 0;
    QString number; // SchoolNO; empty: the key
    QString name;
    QString shortName;
    QString master;
    QString contact;
    int meet = 0; // the meet it takes part in; 0: none
    QString remark;
};

struct AthleteSpec {
    int id = 0;
    int meet = 0;
    QString number; // PlayerNO; empty: the key
    int unit = 0;
    QString name;
    QString sex = QStringLiteral("男子");
    bool sportsman = false; // IsSportMan
};

// An event of the dictionary, holding its standing record.
struct DictionaryEventSpec {
    int id = 0;
    QString kind = QStringLiteral("田赛");
    QString ageGroup = QStringLiteral("甲组");
    QString item = QStringLiteral("跳远");
    QString sex = QStringLiteral("男子");
    bool team = false;
    bool combined = false;
    QString recordUnit = QStringLiteral("米");
    bool largerIsBetter = true; // OrderType
    QString record;             // NewRecord
    QString holderUnit;         // NRSchool
    QString holder;             // NRKeeper
    QDateTime set;              // NRTime
    QString remark;
    QString mask;
    QString defaultValue;
};

// An event of a meet.
struct EventSpec {
    int id = 0;
    int meet = 0;
    QString kind = QStringLiteral("田赛");
    QString item = QStringLiteral("跳远");
    QString recordUnit = QStringLiteral("米");
    bool largerIsBetter = true; // OrderType
    int places = 8;             // Config
    bool team = false;
    bool combined = false;
    bool payItem = true;
    int dictionaryId = 0; // OldItemID
    QString ageGroup = QStringLiteral("甲组");
    QString sex = QStringLiteral("男子");
    QDateTime runDate = QDateTime(QDate(2026, 5, 4), QTime(9, 30));
    int lanes = 8;          // RunWay
    bool drawn = false;     // HasOrder
    bool finished = false;  // IsPlayOver
    int orderIndex = 1;
    bool recordBroken = false; // NewRecord
    int recordHolder = -1;     // GameUnitID: the entry holding the new record
    QString mask;
    QString defaultValue;
};

// A component of a combined meet event.
struct ComponentSpec {
    int id = 0;
    int event = 0;
    QString item;
    QString recordUnit = QStringLiteral("米");
    QString mask;
    QString defaultValue;
    QString kind = QStringLiteral("田赛");
    int standardKey = 0; // PlayItemKey
    int orderIndex = 1;
};

// An entry in an event: an athlete's, or the unit's own when player is -1.
struct EntrySpec {
    int id = 0;
    int meet = 0;
    int event = 0;
    int unit = 0;
    int player = 0;
    QString name; // UnitName
    QString recordUnit;
    QString callRecord;
    QString record;
    QString place; // StortNO
    double points = 0;
    bool newRecord = false;
    QString runGroup;
    QString runWay;
    bool again = false; // PlayAgain: taken into the next round
    bool abandon = false;
    bool fault = false;
    bool midOut = false;
};

class MeetBuilder {
public:
    explicit MeetBuilder(Db& db) : db_(db) {}

    int meet(const MeetSpec& spec = {});
    int unit(const UnitSpec& spec);
    // The unit takes part in the meet.
    void join(int meet, int unit);
    int athlete(const AthleteSpec& spec);
    int dictionaryEvent(const DictionaryEventSpec& spec = {});
    int event(const EventSpec& spec);
    int component(const ComponentSpec& spec);
    int entry(const EntrySpec& spec);
    // A member of a team entry; player 0: no athlete behind the name.
    int member(int entry, const QString& name, int player = 0);

private:
    int key(int fixed, char counter);

    Db& db_;
};

} // namespace velmora::test
