#pragma once

#include "core/results/StandingsRanking.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

class Db;

// A meet event as the site shows it.
struct SiteEvent {
    int id = 0;
    QString kind, ageGroup, sex, name, recordUnit, date;
    bool team = false, combined = false, scoring = false, finished = false, newRecord = false;
    bool largerIsBetter = true; // OrderType
    QString emptyMark;          // DefaultValue: an entry mark left at it was never given
    int places = 0;
    int recordHolder = 0; // GameItems.GameUnitID: the entry holding the event's new record
    QString standingRecord, standingHolder, standingUnit;
    QString session, begin, end;

    QString title() const { return ageGroup + sex + name; }
    bool operator==(const SiteEvent&) const = default;
};

// An entry: its start and its result.
struct SiteEntry {
    int id = 0, eventId = 0, unitId = 0;
    QString number, name, unit, heat, lane, entryMark, mark, place;
    bool newRecord = false, playAgain = false, abandon = false, fault = false, midOut = false, isTest = false;
    double points = 0;
    double heatNumber = 0, laneNumber = 0, placeNumber = 0;
    QStringList members; // a team's runners, in the order they were named

    bool flagged() const { return abandon || fault || midOut || isTest; }
    bool operator==(const SiteEntry&) const = default;
};

struct SiteUnit {
    int id = 0;
    QString name, shortName, number;
    bool operator==(const SiteUnit&) const = default;
};

// A unit's line of the medal table; rank 0 for none.
struct SiteMedals {
    int unitId = 0;
    int rank = 0;
    int gold = 0, silver = 0, bronze = 0;
    bool operator==(const SiteMedals&) const = default;
};

using SiteEntries = std::vector<const SiteEntry*>;

// What the results site shows of one meet, read in a few queries whatever
// its size: the meet, its sessions, events, units taking part and entries,
// the standings and the medal table. Only reads. Throws velmora::Error when
// there is no such meet.
class SiteMeet {
public:
    SiteMeet(Db& db, int meetId);
    SiteMeet(SiteMeet&&) = default; // the entry lists point into entries_, which moves whole
    SiteMeet(const SiteMeet&) = delete;
    SiteMeet& operator=(const SiteMeet&) = delete;

    // The meet's object and the sessions' array, as written in documents.
    const QByteArray& meetJson() const { return meet_; }
    const QByteArray& sessionsJson() const { return sessions_; }

    // By programme order.
    const std::vector<SiteEvent>& events() const { return events_; }
    const SiteEvent* event(int id) const;
    // By key.
    const std::vector<SiteUnit>& units() const { return units_; }
    const SiteUnit* unit(int id) const;
    const SiteEntry* entry(int id) const;

    // The event's entries by heat and lane, as the entries window lists them.
    const SiteEntries& startOrder(int eventId) const;
    // Valid entries first, then by place, as the results window lists them.
    const SiteEntries& resultOrder(int eventId) const;
    // The unit's entries, event by event in programme order.
    const SiteEntries& unitEntries(int unitId) const;

    // The ranking ran, and no valid entry's mark waits for a place.
    bool ranked(const SiteEvent& e) const;

    // The unit ranking over every event, as "统计" with "所有组别合计" and
    // "总分" computes it; the unit's line, rank 0 for none.
    const std::vector<StandingLine>& standings() const { return standings_; }
    StandingLine standingOf(int unitId) const;
    // The medal table over every event, of the units taking part.
    const std::vector<SiteMedals>& medals() const { return medals_; }
    SiteMedals medalsOf(int unitId) const;

private:
    void readMeet(Db& db);
    void readEvents(Db& db);
    void readSessions(Db& db);
    void readUnits(Db& db);
    void readEntries(Db& db);
    void orderEntries();
    void readMedals(Db& db);
    bool rankedNow(const SiteEvent& e) const;

    int meetId_;
    QByteArray meet_;
    QByteArray sessions_;
    std::vector<SiteEvent> events_;
    QHash<int, int> eventIndex_;
    std::vector<SiteUnit> units_;
    QHash<int, int> unitIndex_;
    std::vector<SiteEntry> entries_;
    QHash<int, int> entryIndex_;
    QHash<int, SiteEntries> startOrder_;
    QHash<int, SiteEntries> resultOrder_;
    QHash<int, SiteEntries> byUnit_;
    mutable QHash<int, bool> ranked_;
    std::vector<StandingLine> standings_;
    std::vector<SiteMedals> medals_;
};

} // namespace velmora
