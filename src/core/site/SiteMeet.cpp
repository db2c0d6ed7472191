/*
 * Reads one meet's site data from the database in the constructor, then serves it read-only
 * through lookups and prebuilt lists. The reads run in a set order: readEvents comes first because
 * readSessions and readEntries find events through eventIndex_ and drop rows whose event was not
 * read, and readUnits comes before readMedals, which keeps only indexed units. Entries are sorted
 * by id and indexed, then orderEntries builds per-event start and result lists and per-unit lists
 * as pointers into entries_, so entries_ must not change after that. ranked caches its answer per
 * event id in a mutable hash.
 */
#include "core/site/SiteMeet.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/RowCursor.h"
#include "core/results/MedalTable.h"
#include "core/scheduling/Sessions.h"
#include "core/setup/EntrantNumber.h"
#include "core/site/JsonOut.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace velmora {

namespace {

// A heat, lane or place as the database's to_num reads it: a plain decimal
// number, anything else 0 (so that an empty one sorts first).
double numberOf(const QString& text)
{
    // Accepts optional spaces, one optional sign, digits and an optional fraction with at least
    // one digit: " 2.5 " gives 2.5 and "3" gives 3, while "3.", "1e2", "A" or "" all give 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?[0-9]+(\\.[0-9]+)?\\s*$"));
    return number.match(text).hasMatch() ? text.trimmed().toDouble() : 0;
}

// An invalid date becomes an empty string rather than text.
QString dayText(const QDateTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString timeText(const QDateTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

// Looks the id up in a position index and returns a pointer into items, or nullptr for an unknown
// id; the pointer stays good only while items is not resized.
template <typename Item>
const Item* found(const std::vector<Item>& items, const QHash<int, int>& index, int id)
{
    const auto at = index.constFind(id);
    return at == index.constEnd() ? nullptr : &items[size_t(*at)];
}

// Returns a shared static empty list for an unknown id, so callers get a reference without the
// lookup inserting into the hash.
const SiteEntries& listed(const QHash<int, SiteEntries>& lists, int id)
{
    static const SiteEntries none;
    const auto at = lists.constFind(id);
    return at == lists.constEnd() ? none : *at;
}

} // namespace

SiteMeet::SiteMeet(Db& db, int meetId) : meetId_(meetId)
{
    readMeet(db);
    readEvents(db);
    readSessions(db);
    readUnits(db);
    readEntries(db);
    // Standings over all age groups with StandingsSex::Total, kept whole; standingOf searches this
    // vector one line at a time.
    standings_ = standingsAsComputed(db, meetId_, {QString::fromUtf16(kAllAgeGroups)}, StandingsSex::Total);
    readMedals(db);
}

const SiteEvent* SiteMeet::event(int id) const
{
    return found(events_, eventIndex_, id);
}

const SiteUnit* SiteMeet::unit(int id) const
{
    return found(units_, unitIndex_, id);
}

const SiteEntry* SiteMeet::entry(int id) const
{
    return found(entries_, entryIndex_, id);
}

const SiteEntries& SiteMeet::startOrder(int eventId) const
{
    return listed(startOrder_, eventId);
}

const SiteEntries& SiteMeet::resultOrder(int eventId) const
{
    return listed(resultOrder_, eventId);
}

const SiteEntries& SiteMeet::unitEntries(int unitId) const
{
    return listed(byUnit_, unitId);
}

// A unit with no line gets a default-constructed StandingLine.
StandingLine SiteMeet::standingOf(int unitId) const
{
    const auto line = std::find_if(standings_.begin(), standings_.end(),
                                   [unitId](const StandingLine& s) { return s.schoolId == unitId; });
    return line == standings_.end() ? StandingLine{} : *line;
}

// A unit with no line gets SiteMedals{}: rank 0 and no medals.
SiteMedals SiteMeet::medalsOf(int unitId) const
{
    const auto line = std::find_if(medals_.begin(), medals_.end(),
                                   [unitId](const SiteMedals& m) { return m.unitId == unitId; });
    return line == medals_.end() ? SiteMedals{} : *line;
}

void SiteMeet::readMeet(Db& db)
{
    const Rows rows
        = db.query(QStringLiteral("SELECT GameName, FromDate, ToDate, Place FROM Game WHERE GameID=?"), {meetId_});
    // An unknown meet id stops construction here, before any other table is read.
    if (rows.empty())
        throw Error(QStringLiteral("没有编号为 %1 的运动会。").arg(meetId_));
    const Row& r = rows.front();
    JsonOut out;
    // The meet object is built as JSON once, with day-only dates; meetJson hands back these bytes.
    out.open()
        .field("id", meetId_)
        .field("name", r.text(QStringLiteral("GameName")))
        .field("from", dayText(r.dateTime(QStringLiteral("FromDate"))))
        .field("to", dayText(r.dateTime(QStringLiteral("ToDate"))))
        .field("venue", r.text(QStringLiteral("Place")))
        .close();
    meet_ = out.take();
}

void SiteMeet::readEvents(Db& db)
{
    // Rows come in programme order (OrderIndex first, GameItemsID last as the tie-break), which is
    // the order events() returns; the LEFT JOIN keeps events that have no SetItems row.
    const Rows rows = db.query(
        QStringLiteral("SELECT i.GameItemsID, i.Kind, i.AgeGroup, i.Sex, i.PlayItem, i.IsTeam, "
                       "i.IsAlmightiness, i.RunDate, i.RecordUnit, i.OrderType, i.Config, i.DefaultValue, i.IsPayItem, i.IsPlayOver, "
                       "i.NewRecord, i.GameUnitID, d.NewRecord AS Standing, d.NRKeeper, d.NRSchool "
                       "FROM GameItems i LEFT JOIN SetItems d ON d.SetItemsID=i.OldItemID "
                       "WHERE i.GameID=? ORDER BY i.OrderIndex, i.Kind, i.AgeGroup, i.Sex, i.PlayItem, "
                       "i.GameItemsID"),
        {meetId_});
    for (const Row& r : rows) {
        SiteEvent e;
        e.id = r.toInt(QStringLiteral("GameItemsID"));
        e.kind = r.text(QStringLiteral("Kind"));
        e.ageGroup = r.text(QStringLiteral("AgeGroup"));
        e.sex = r.text(QStringLiteral("Sex"));
        e.name = r.text(QStringLiteral("PlayItem"));
        e.team = r.toBool(QStringLiteral("IsTeam"));
        e.combined = r.toBool(QStringLiteral("IsAlmightiness"));
        e.date = timeText(r.dateTime(QStringLiteral("RunDate")));
        e.recordUnit = r.text(QStringLiteral("RecordUnit"));
        e.places = r.toInt(QStringLiteral("Config"));
        e.largerIsBetter = r.toBool(QStringLiteral("OrderType"));
        e.scoring = r.toBool(QStringLiteral("IsPayItem"));
        e.finished = r.toBool(QStringLiteral("IsPlayOver"));
        e.newRecord = r.toBool(QStringLiteral("NewRecord"));
        // The holder is read only when the event is marked as having a new record, otherwise it
        // stays 0.
        e.recordHolder = e.newRecord ? r.toInt(QStringLiteral("GameUnitID")) : 0;
        e.standingRecord = r.text(QStringLiteral("Standing"));
        // A dictionary's starting record ("00.00") is no record.
        static const QRegularExpression someDigit(QStringLiteral("[1-9]"));
        // For example "12.34" is kept, while "00.00" or an empty text is cleared, because neither
        // has a digit from 1 to 9.
        if (!someDigit.match(e.standingRecord).hasMatch())
            e.standingRecord.clear();
        e.emptyMark = r.text(QStringLiteral("DefaultValue"));
        e.standingHolder = r.text(QStringLiteral("NRKeeper"));
        e.standingUnit = r.text(QStringLiteral("NRSchool"));
        // The position is taken before push_back, so it equals the new event's index in events_.
        eventIndex_.insert(e.id, int(events_.size()));
        events_.push_back(e);
    }
}

void SiteMeet::readSessions(Db& db)
{
    // Items are ordered by begin time, then item id, so each session lists its events by start
    // time.
    const Rows scenes = db.query(meetSessionsSql(), {meetId_});
    const Rows items = db.query(
        QStringLiteral("SELECT si.SceneID, si.ItemID, si.BeginTime, si.OverTime FROM SceneItems si "
                       "JOIN Scene s ON s.SceneID=si.SceneID WHERE s.GameID=? "
                       "ORDER BY si.BeginTime, si.ItemID"),
        {meetId_});
    JsonOut out;
    out.openArray();
    for (const Row& scene : scenes) {
        const int sceneId = scene.toInt(QStringLiteral("SceneID"));
        const QString name = scene.text(QStringLiteral("SceneName"));
        out.open()
            .field("name", name)
            .field("time", timeText(scene.dateTime(QStringLiteral("RunTime"))))
            .key("events")
            .openArray();
        // Every session scans all items; an item whose session is not among the scenes, or whose
        // event was not read, is left out.
        for (const Row& item : items) {
            if (item.toInt(QStringLiteral("SceneID")) != sceneId)
                continue;
            const auto found = eventIndex_.constFind(item.toInt(QStringLiteral("ItemID")));
            if (found == eventIndex_.constEnd())
                continue;
            // Writes the session name and times back into the event; an event listed in two
            // sessions keeps the values of the last one.
            SiteEvent& e = events_[*found];
            e.session = name;
            e.begin = timeText(item.dateTime(QStringLiteral("BeginTime")));
            e.end = timeText(item.dateTime(QStringLiteral("OverTime")));
            out.open()
                .field("id", e.id)
                .field("title", e.title())
                .field("begin", e.begin)
                .field("end", e.end)
                .close();
        }
        out.closeArray().close();
    }
    // Closes the outer array opened before the loop.
    sessions_ = out.closeArray().take();
}

void SiteMeet::readUnits(Db& db)
{
    // The join through GameSchool limits units to those entered in this meet; ordering by SchoolID
    // gives the by-key order of units().
    const Rows rows = db.query(QStringLiteral("SELECT s.SchoolID, s.Name, s.ShortName, s.SchoolNO "
                                              "FROM GameSchool g JOIN School s ON s.SchoolID=g.SchoolID "
                                              "WHERE g.GameID=? ORDER BY s.SchoolID"),
                               {meetId_});
    for (const Row& r : rows) {
        SiteUnit u{r.toInt(QStringLiteral("SchoolID")), r.text(QStringLiteral("Name")),
                   r.text(QStringLiteral("ShortName")), r.text(QStringLiteral("SchoolNO"))};
        // A unit listed twice for the meet keeps its first row.
        if (unitIndex_.contains(u.id))
            continue;
        unitIndex_.insert(u.id, int(units_.size()));
        units_.push_back(u);
    }
}

void SiteMeet::readEntries(Db& db)
{
    // Read a row at a time by position: the meet's every entry, after
    // every commit, is most of what following the meet costs.
    db.forEach(
        QStringLiteral("SELECT u.GameUnitID, u.ItemID, u.SchoolID, u.UnitName, %1, "
                       "s.ShortName, u.RunGroup, u.RunWay, u.CallRecord, u.Record, u.StortNO, u.NewRecord, "
                       "u.PlayAgain, u.Abandon, u.Fault, u.MidOut, u.IsTest, u.GetPay "
                       "FROM GameUnit u JOIN GameItems i ON u.ItemID=i.GameItemsID "
                       "JOIN School s ON u.SchoolID=s.SchoolID LEFT JOIN Player p ON u.PlayerID=p.PlayerID "
                       "WHERE i.GameID=?")
            .arg(entrantNumberSql()),
        {meetId_}, [this](const RowCursor& r) {
            SiteEntry e;
            // Columns are read by position in SELECT order: 0 GameUnitID, 1 ItemID, 2 SchoolID, 3
            // UnitName, 4 the entrantNumberSql expression, 5 ShortName, and so on up to 17 GetPay.
            // Changing the select list means renumbering every index here.
            e.id = r.whole(0);
            e.eventId = r.whole(1);
            const auto event = eventIndex_.constFind(e.eventId);
            // Entries of events that were not read are dropped.
            if (event == eventIndex_.constEnd())
                return;
            const SiteEvent& ev = events_[*event];
            e.unitId = r.whole(2);
            e.name = r.text(3);
            e.number = r.text(4);
            e.unit = r.text(5);
            e.heat = r.text(6);
            e.lane = r.text(7);
            e.entryMark = r.text(8);
            // An entry mark equal to the event's DefaultValue counts as never given; an empty
            // DefaultValue turns this off, so a blank mark is not matched against it.
            if (!ev.emptyMark.isEmpty() && e.entryMark == ev.emptyMark)
                e.entryMark.clear();
            e.mark = r.text(9);
            e.place = r.text(10);
            e.newRecord = r.flag(11);
            e.playAgain = r.flag(12);
            e.abandon = r.flag(13);
            e.fault = r.flag(14);
            e.midOut = r.flag(15);
            e.isTest = r.flag(16);
            e.points = r.number(17);
            // Numeric copies of heat, lane and place are kept for sorting and for the place checks
            // in rankedNow.
            e.heatNumber = numberOf(e.heat);
            e.laneNumber = numberOf(e.lane);
            e.placeNumber = numberOf(e.place);
            entries_.push_back(std::move(e));
        });
    // The query has no ORDER BY, so the entries are sorted by id here; this id order is the
    // tie-break that the stable sorts in orderEntries keep.
    std::sort(entries_.begin(), entries_.end(), [](const SiteEntry& a, const SiteEntry& b) { return a.id < b.id; });
    // The index is built only after the sort, because sorting moves the entries.
    for (int i = 0; i < int(entries_.size()); ++i)
        entryIndex_.insert(entries_[i].id, i);

    // A team's runners, in the order they were named.
    const Rows members = db.query(
        QStringLiteral("SELECT m.GameUnitID, m.PlayerName FROM GameUnitPlayer m "
                       "JOIN GameUnit u ON u.GameUnitID=m.GameUnitID JOIN GameItems i ON u.ItemID=i.GameItemsID "
                       "WHERE i.GameID=? ORDER BY m.GameUnitID, m.GameUnitPlayerID"),
        {meetId_});
    // Members come ordered by GameUnitPlayerID within each entry, so they are appended in the
    // order they were named; members of dropped entries are skipped.
    for (const Row& m : members) {
        const auto found = entryIndex_.constFind(m.toInt(QStringLiteral("GameUnitID")));
        if (found != entryIndex_.constEnd())
            entries_[*found].members << m.text(QStringLiteral("PlayerName"));
    }

    // Runs last because the lists it builds point into entries_, which is final once sorted.
    orderEntries();
}

// Each event's entries by heat and lane, as the entries window lists
// them, and valid entries first, then by place, heat and lane, as the
// results window does; equal ones in order of entry.
void SiteMeet::orderEntries()
{
    // Entries are grouped in entries_ order (by id), so the stable sorts below keep entries with
    // equal keys in id order.
    QHash<int, SiteEntries> byEvent;
    for (const SiteEntry& entry : entries_)
        byEvent[entry.eventId].push_back(&entry);
    for (auto it = byEvent.begin(); it != byEvent.end(); ++it) {
        SiteEntries& list = it.value();
        // For example heats "1","1","2" with lanes "3","1","1" come out as (1,1), (1,3), (2,1); an
        // empty heat counts as 0 and sorts first.
        std::stable_sort(list.begin(), list.end(), [](const SiteEntry* a, const SiteEntry* b) {
            return std::tuple(a->heatNumber, a->laneNumber) < std::tuple(b->heatNumber, b->laneNumber);
        });
        // The hash keeps its own copy of the list, so the second sort below leaves the start order
        // alone.
        startOrder_.insert(it.key(), list);
        std::stable_sort(list.begin(), list.end(), [](const SiteEntry* a, const SiteEntry* b) {
            // false sorts before true, so entries with no flags come first, then flagged ones
            // ordered by fault, midOut, abandon and isTest; within each group by place number, so
            // a blank or non-numeric place (0) sorts before place 1.
            return std::tuple(a->fault, a->midOut, a->abandon, a->isTest, a->placeNumber)
                < std::tuple(b->fault, b->midOut, b->abandon, b->isTest, b->placeNumber);
        });
        resultOrder_.insert(it.key(), list);
    }
    // Walking events in programme order makes each unit's list go event by event, and within an
    // event in start order.
    for (const SiteEvent& event : events_)
        for (const SiteEntry* entry : startOrder(event.id))
            byUnit_[entry->unitId].push_back(entry);
}

// Answers are cached for the object's life, since its data is read only once.
bool SiteMeet::ranked(const SiteEvent& e) const
{
    const auto known = ranked_.constFind(e.id);
    if (known != ranked_.constEnd())
        return *known;
    return ranked_[e.id] = rankedNow(e);
}

// The places stand as a ranking of the marks saved now would give them:
// every valid entry with a mark has a place; by place, each mark is
// better than the next one, equal marks sharing a place, and a place is
// the count of entries before it plus one (1, 1, 3). Marks are compared
// as their fixed-width texts.
bool SiteMeet::rankedNow(const SiteEvent& e) const
{
    // An event not marked finished is never ranked.
    if (!e.finished)
        return false;
    SiteEntries placed;
    for (const SiteEntry* entry : resultOrder(e.id)) {
        // Flagged entries and entries with a blank mark need no place.
        if (entry->flagged() || entry->mark.trimmed().isEmpty())
            continue;
        // One valid marked entry still waiting for a place is enough to make the event unranked.
        if (entry->place.trimmed().isEmpty())
            return false;
        placed.push_back(entry);
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        const SiteEntry& entry = *placed[i];
        // Tied marks must carry the same place text; their position is not checked against i + 1.
        if (i > 0 && entry.mark == placed[i - 1]->mark) {
            if (entry.place != placed[i - 1]->place)
                return false;
            continue;
        }
        // For example marks 10.5, 10.5, 10.9 with places 1, 1, 3 pass: i=0 has place 1, i=1 ties
        // the mark and the place, and i=2 has place 3 = i + 1.
        if (entry.placeNumber != double(i + 1))
            return false;
        if (i > 0) {
            // The comparison is on text, so it holds only for marks of equal width, such as
            // "09.80" against "10.20"; with largerIsBetter the earlier mark must be strictly
            // greater.
            const int order = QString::compare(placed[i - 1]->mark, entry.mark);
            if (e.largerIsBetter ? order <= 0 : order >= 0)
                return false;
        }
    }
    return true;
}

// Units not taking part in the meet have no page and are left out.
void SiteMeet::readMedals(Db& db)
{
    // Lines for schools not indexed by readUnits are skipped, so medalsOf finds only units entered
    // in the meet.
    for (const MedalLine& line : medalTable(db, meetId_, {QString::fromUtf16(kAllAgeGroups)}, StandingsSex::Total)) {
        if (!unitIndex_.contains(line.schoolId))
            continue;
        medals_.push_back({line.schoolId, line.rank, line.gold, line.silver, line.bronze});
    }
}

} // namespace velmora
