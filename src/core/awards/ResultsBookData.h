#pragma once

#include "core/marks/Direction.h"
#include "core/results/HeatWinds.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace velmora {

class Db;

// An entry as the results book shows it.
struct BookEntry {
    int id = 0;
    QString name;     // UnitName
    QString unit;     // the unit's short name
    QString playerNo; // of the meet's athlete; empty for none
    QString place;    // StortNO as stored
    double placeNumber = 0;
    QString record;
    QString heat;
    QString lane;
    double points = 0;
    bool newRecord = false;
    bool isTest = false;
    bool midOut = false;
    bool abandon = false;
    bool fault = false;
};

// An athlete's result in one component of a combined event.
struct BookComponentResult {
    QString place; // StortNO as stored
    double placeNumber = 0;
    QString name;
    QString playerNo;
    QString unit;
    QString record;
    QString heat;
    QString lane;
    QString kind;
    Direction direction = Direction::LargerIsBetter; // of the component's record unit
    double points = 0;
    bool abandon = false;
    bool fault = false;
};

struct BookComponent {
    int orderIndex = 0;
    QString item;
    QList<BookComponentResult> results;
};

struct BookEvent {
    int id = 0;
    QString kind;
    QString ageGroup;
    QString sex;
    QString playItem;
    int orderIndex = 0;
    QDateTime runDate;
    bool payItem = false;
    bool combined = false;
    bool team = false;
    int places = 0; // Config
    QStringList heats; // by number
    std::vector<HeatWind> winds; // of the heats that have one, by number
    QList<BookComponent> components;
    QList<BookEntry> entries; // in the order of the book's overall result

    QString label() const { return ageGroup + sex + playItem; }
};

struct BookData {
    QList<BookEvent> events;
    std::map<int, QStringList> members; // team members by entry
};

// Every event of the meet whose age group holds the text (all for an empty
// one), by display order and kind, with all its entrants (by status, place
// and mark) and components (by status, stored place, then the better mark).
// A few queries whatever the
// size of the meet.
BookData ageGroupBookData(Db& db, int meetId, const QString& ageGroup);

// Every event the unit entered, by kind and display order, with only the
// unit's entrants (by status and place) and component results (by lane).
BookData unitBookData(Db& db, int meetId, int unitId);

} // namespace velmora
