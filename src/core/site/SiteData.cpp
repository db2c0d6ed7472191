#include "core/site/SiteData.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/RowCursor.h"
#include "core/results/MedalTable.h"
#include "core/results/ResultStatus.h"
#include "core/results/StandingsRanking.h"
#include "core/scheduling/Sessions.h"
#include "core/site/JsonOut.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace velmora {

namespace {

// A heat, lane or place as the database's to_num reads it: a plain decimal
// number, anything else 0 (so that an empty one sorts first).
double numberOf(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?[0-9]+(\\.[0-9]+)?\\s*$"));
    return number.match(text).hasMatch() ? text.trimmed().toDouble() : 0;
}

QString dayText(const QDateTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString timeText(const QDateTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

struct Event {
    int id = 0;
    QString kind, ageGroup, sex, name, recordUnit, date;
    bool team = false, combined = false, scoring = false, finished = false, newRecord = false;
    bool largerIsBetter = true; // OrderType
    QString emptyMark; // DefaultValue: an entry mark left at it was never given
    int places = 0;
    int recordHolder = 0; // GameItems.GameUnitID: the entry holding the event's new record
    QString standingRecord, standingHolder, standingUnit;
    QString session, begin, end;
    QString title() const { return ageGroup + sex + name; }
    bool operator==(const Event&) const = default;
};

struct Entry {
    int id = 0, eventId = 0, unitId = 0;
    QString number, name, unit, heat, lane, entryMark, mark, place;
    bool newRecord = false, playAgain = false, abandon = false, fault = false, midOut = false, isTest = false;
    double points = 0;
    double heatNumber = 0, laneNumber = 0, placeNumber = 0;
    QStringList members;
    bool flagged() const { return abandon || fault || midOut || isTest; }
    bool operator==(const Entry&) const = default;
};

struct Unit {
    int id = 0;
    QString name, shortName, number;
    bool operator==(const Unit&) const = default;
};

struct Medals {
    int unitId = 0;
    int gold = 0, silver = 0, bronze = 0;
    bool operator==(const Medals&) const = default;
};

// Whole points print without a fraction.
double rounded(double points)
{
    return std::round(points * 1000) / 1000;
}

class SiteBuilder {
public:
    // previous: the builder of the last reading with its documents, whose
    // documents are taken again where nothing they show changed.
    SiteBuilder(Db& db, int meetId, const SiteBuilder* previous = nullptr, const SiteDocuments* previousDocs = nullptr)
        : db_(db), meetId_(meetId), previous_(previous), previousDocs_(previousDocs)
    {
    }

    SiteDocuments build()
    {
        readMeet();
        readEvents();
        readSessions();
        readUnits();
        readEntries();
        computeStandings();
        computeMedals();

        SiteDocuments docs;
        docs[QStringLiteral("meet")] = meetDocument();
        for (const Event& e : events_) {
            const QString name = QStringLiteral("event-%1").arg(e.id);
            docs[name] = eventUnchanged(e) ? previousDocs_->at(name) : eventDocument(e);
        }
        docs[QStringLiteral("standings")] = standingsDocument();
        docs[QStringLiteral("medals")] = medalsDocument();
        docs[QStringLiteral("records")] = recordsDocument();
        for (const Unit& u : units_) {
            const QString name = QStringLiteral("unit-%1").arg(u.id);
            docs[name] = unitUnchanged(u) ? previousDocs_->at(name) : unitDocument(u);
        }
        // Drop what only the next reading's comparison needs no more.
        previous_ = nullptr;
        previousDocs_ = nullptr;
        return docs;
    }

private:
    // Whether the previous reading's document of the event shows the same:
    // the same meet, event and entries, entry by entry.
    bool eventUnchanged(const Event& e) const
    {
        if (!previous_ || previous_->meet_ != meet_ || !previousDocs_->count(QStringLiteral("event-%1").arg(e.id)))
            return false;
        const auto before = previous_->eventIndex_.constFind(e.id);
        if (before == previous_->eventIndex_.constEnd() || !(previous_->events_[*before] == e))
            return false;
        return sameEntries(startOrder(e.id), previous_->startOrder(e.id));
    }

    static bool sameEntries(const std::vector<const Entry*>& now, const std::vector<const Entry*>& before)
    {
        if (now.size() != before.size())
            return false;
        for (size_t i = 0; i < now.size(); ++i)
            if (!(*now[i] == *before[i]))
                return false;
        return true;
    }

    // The same for a unit: its row, standing, medals and entries, and what
    // its page shows of each entry's event.
    bool unitUnchanged(const Unit& u) const
    {
        if (!previous_ || previous_->meet_ != meet_ || !previousDocs_->count(QStringLiteral("unit-%1").arg(u.id)))
            return false;
        const auto before = previous_->unitIndex_.constFind(u.id);
        if (before == previous_->unitIndex_.constEnd() || !(previous_->units_[*before] == u))
            return false;
        if (standingOf(u.id) != previous_->standingOf(u.id) || medalsOf(u.id) != previous_->medalsOf(u.id))
            return false;
        const std::vector<const Entry*> now = byUnit_.value(u.id);
        const std::vector<const Entry*> then = previous_->byUnit_.value(u.id);
        if (!sameEntries(now, then))
            return false;
        for (const Entry* entry : now) {
            const Event& event = events_[eventIndex_.value(entry->eventId)];
            const Event& was = previous_->events_[previous_->eventIndex_.value(entry->eventId)];
            if (event.title() != was.title() || event.team != was.team || event.begin != was.begin
                || event.date != was.date || ranked(event) != previous_->ranked(was))
                return false;
        }
        return true;
    }

    // A unit's standing line and medal line with their ranks; none: rank 0.
    StandingLine standingOf(int unitId) const
    {
        const auto found = std::find_if(standings_.begin(), standings_.end(),
                                        [unitId](const StandingLine& s) { return s.schoolId == unitId; });
        return found == standings_.end() ? StandingLine{} : *found;
    }
    std::pair<int, Medals> medalsOf(int unitId) const
    {
        for (size_t i = 0; i < medals_.size(); ++i)
            if (medals_[i].unitId == unitId)
                return {medalRanks_[i], medals_[i]};
        return {0, {}};
    }

    void readMeet()
    {
        const Rows rows = db_.query(
            QStringLiteral("SELECT GameName, FromDate, ToDate, Place FROM Game WHERE GameID=?"), {meetId_});
        if (rows.empty())
            throw Error(QStringLiteral("没有编号为 %1 的运动会。").arg(meetId_));
        const Row& r = rows.front();
        JsonOut out;
        out.open()
            .field("id", meetId_)
            .field("name", r.text(QStringLiteral("GameName")))
            .field("from", dayText(r.dateTime(QStringLiteral("FromDate"))))
            .field("to", dayText(r.dateTime(QStringLiteral("ToDate"))))
            .field("venue", r.text(QStringLiteral("Place")))
            .close();
        meet_ = out.take();
    }

    void readEvents()
    {
        const Rows rows = db_.query(
            QStringLiteral("SELECT i.GameItemsID, i.Kind, i.AgeGroup, i.Sex, i.PlayItem, i.IsTeam, "
                           "i.IsAlmightiness, i.RunDate, i.RecordUnit, i.OrderType, i.Config, i.DefaultValue, i.IsPayItem, i.IsPlayOver, "
                           "i.NewRecord, i.GameUnitID, d.NewRecord AS Standing, d.NRKeeper, d.NRSchool "
                           "FROM GameItems i LEFT JOIN SetItems d ON d.SetItemsID=i.OldItemID "
                           "WHERE i.GameID=? ORDER BY i.OrderIndex, i.Kind, i.AgeGroup, i.Sex, i.PlayItem, "
                           "i.GameItemsID"),
            {meetId_});
        for (const Row& r : rows) {
            Event e;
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
            e.recordHolder = e.newRecord ? r.toInt(QStringLiteral("GameUnitID")) : 0;
            e.standingRecord = r.text(QStringLiteral("Standing"));
            // A dictionary's starting record ("00.00") is no record.
            static const QRegularExpression someDigit(QStringLiteral("[1-9]"));
            if (!someDigit.match(e.standingRecord).hasMatch())
                e.standingRecord.clear();
            e.emptyMark = r.text(QStringLiteral("DefaultValue"));
            e.standingHolder = r.text(QStringLiteral("NRKeeper"));
            e.standingUnit = r.text(QStringLiteral("NRSchool"));
            eventIndex_.insert(e.id, int(events_.size()));
            events_.push_back(e);
        }
    }

    void readSessions()
    {
        const Rows scenes = db_.query(meetSessionsSql(), {meetId_});
        const Rows items = db_.query(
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
            for (const Row& item : items) {
                if (item.toInt(QStringLiteral("SceneID")) != sceneId)
                    continue;
                const auto found = eventIndex_.constFind(item.toInt(QStringLiteral("ItemID")));
                if (found == eventIndex_.constEnd())
                    continue;
                Event& e = events_[*found];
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
        sessions_ = out.closeArray().take();
    }

    void readUnits()
    {
        const Rows rows = db_.query(QStringLiteral("SELECT s.SchoolID, s.Name, s.ShortName, s.SchoolNO "
                                                   "FROM GameSchool g JOIN School s ON s.SchoolID=g.SchoolID "
                                                   "WHERE g.GameID=? ORDER BY s.SchoolID"),
                                    {meetId_});
        for (const Row& r : rows) {
            Unit u{r.toInt(QStringLiteral("SchoolID")), r.text(QStringLiteral("Name")),
                   r.text(QStringLiteral("ShortName")), r.text(QStringLiteral("SchoolNO"))};
            if (unitIndex_.contains(u.id))
                continue;
            unitIndex_.insert(u.id, int(units_.size()));
            units_.push_back(u);
        }
    }

    void readEntries()
    {
        // Read a row at a time by position: the meet's every entry, after
        // every commit, is most of what following the meet costs.
        db_.forEach(
            QStringLiteral("SELECT u.GameUnitID, u.ItemID, u.SchoolID, u.UnitName, p.PlayerNO, s.SchoolNO, "
                           "s.ShortName, u.RunGroup, u.RunWay, u.CallRecord, u.Record, u.StortNO, u.NewRecord, "
                           "u.PlayAgain, u.Abandon, u.Fault, u.MidOut, u.IsTest, u.GetPay "
                           "FROM GameUnit u JOIN GameItems i ON u.ItemID=i.GameItemsID "
                           "JOIN School s ON u.SchoolID=s.SchoolID LEFT JOIN Player p ON u.PlayerID=p.PlayerID "
                           "WHERE i.GameID=?"),
            {meetId_}, [this](const RowCursor& r) {
                Entry e;
                e.id = r.whole(0);
                e.eventId = r.whole(1);
                const auto event = eventIndex_.constFind(e.eventId);
                if (event == eventIndex_.constEnd())
                    return;
                const Event& ev = events_[*event];
                e.unitId = r.whole(2);
                e.name = r.text(3);
                e.number = ev.team ? r.text(5) : r.text(4);
                e.unit = r.text(6);
                e.heat = r.text(7);
                e.lane = r.text(8);
                e.entryMark = r.text(9);
                if (!ev.emptyMark.isEmpty() && e.entryMark == ev.emptyMark)
                    e.entryMark.clear();
                e.mark = r.text(10);
                e.place = r.text(11);
                e.newRecord = r.flag(12);
                e.playAgain = r.flag(13);
                e.abandon = r.flag(14);
                e.fault = r.flag(15);
                e.midOut = r.flag(16);
                e.isTest = r.flag(17);
                e.points = r.number(18);
                e.heatNumber = numberOf(e.heat);
                e.laneNumber = numberOf(e.lane);
                e.placeNumber = numberOf(e.place);
                entries_.push_back(std::move(e));
            });
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
        for (int i = 0; i < int(entries_.size()); ++i)
            entryIndex_.insert(entries_[i].id, i);

        // A team's runners, in the order they were named.
        const Rows members = db_.query(
            QStringLiteral("SELECT m.GameUnitID, m.PlayerName FROM GameUnitPlayer m "
                           "JOIN GameUnit u ON u.GameUnitID=m.GameUnitID JOIN GameItems i ON u.ItemID=i.GameItemsID "
                           "WHERE i.GameID=? ORDER BY m.GameUnitID, m.GameUnitPlayerID"),
            {meetId_});
        for (const Row& m : members) {
            const auto found = entryIndex_.constFind(m.toInt(QStringLiteral("GameUnitID")));
            if (found != entryIndex_.constEnd())
                entries_[*found].members << m.text(QStringLiteral("PlayerName"));
        }

        for (int i = 0; i < int(entries_.size()); ++i)
            byEvent_[entries_[i].eventId].push_back(i);
        orderEntries();
    }

    // Each event's entries by heat and lane, as the entries window lists
    // them, and valid entries first, then by place, heat and lane, as the
    // results window does; equal ones in order of entry.
    void orderEntries()
    {
        for (auto it = byEvent_.cbegin(); it != byEvent_.cend(); ++it) {
            std::vector<const Entry*> list;
            for (int i : it.value())
                list.push_back(&entries_[i]);
            std::stable_sort(list.begin(), list.end(), [](const Entry* a, const Entry* b) {
                return std::tuple(a->heatNumber, a->laneNumber) < std::tuple(b->heatNumber, b->laneNumber);
            });
            startOrder_[it.key()] = list;
            std::stable_sort(list.begin(), list.end(), [](const Entry* a, const Entry* b) {
                return std::tuple(a->fault, a->midOut, a->abandon, a->isTest, a->placeNumber)
                    < std::tuple(b->fault, b->midOut, b->abandon, b->isTest, b->placeNumber);
            });
            resultOrder_[it.key()] = list;
        }
        for (const Event& event : events_)
            for (const Entry* entry : startOrder(event.id))
                byUnit_[entry->unitId].push_back(entry);
    }

    const std::vector<const Entry*>& startOrder(int eventId) const
    {
        static const std::vector<const Entry*> none;
        const auto found = startOrder_.constFind(eventId);
        return found == startOrder_.constEnd() ? none : *found;
    }

    const std::vector<const Entry*>& resultOrder(int eventId) const
    {
        static const std::vector<const Entry*> none;
        const auto found = resultOrder_.constFind(eventId);
        return found == resultOrder_.constEnd() ? none : *found;
    }

    // Ranked: the ranking ran, and no valid entry's mark waits for a place.
    bool ranked(const Event& e) const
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
    bool rankedNow(const Event& e) const
    {
        if (!e.finished)
            return false;
        std::vector<const Entry*> placed;
        for (const Entry* entry : resultOrder(e.id)) {
            if (entry->flagged() || entry->mark.trimmed().isEmpty())
                continue;
            if (entry->place.trimmed().isEmpty())
                return false;
            placed.push_back(entry);
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            const Entry& entry = *placed[i];
            if (i > 0 && entry.mark == placed[i - 1]->mark) {
                if (entry.place != placed[i - 1]->place)
                    return false;
                continue;
            }
            if (entry.placeNumber != double(i + 1))
                return false;
            if (i > 0) {
                const int order = QString::compare(placed[i - 1]->mark, entry.mark);
                if (e.largerIsBetter ? order <= 0 : order >= 0)
                    return false;
            }
        }
        return true;
    }

    void eventSummary(JsonOut& out, const Event& e) const
    {
        const QList<int> ids = byEvent_.value(e.id);
        QSet<QString> heats;
        int marked = 0;
        for (int i : ids) {
            heats.insert(entries_[i].heat);
            if (!entries_[i].mark.trimmed().isEmpty() || entries_[i].flagged())
                ++marked;
        }
        out.field("id", e.id)
            .field("title", e.title())
            .field("kind", e.kind)
            .field("ageGroup", e.ageGroup)
            .field("sex", e.sex)
            .field("name", e.name)
            .field("team", e.team)
            .field("combined", e.combined)
            .field("date", e.date)
            .field("session", e.session)
            .field("begin", e.begin)
            .field("end", e.end)
            .field("finished", e.finished)
            .field("ranked", ranked(e))
            .field("entries", int(ids.size()))
            .field("results", marked)
            .field("heats", int(heats.size()));
    }

    QByteArray meetDocument() const
    {
        JsonOut out;
        out.open().key("meet").raw(meet_).key("sessions").raw(sessions_).key("events").openArray();
        for (const Event& e : events_) {
            out.open();
            eventSummary(out, e);
            out.close();
        }
        out.closeArray().key("units").openArray();
        for (const Unit& u : units_)
            out.open().field("id", u.id).field("name", u.name).field("shortName", u.shortName).close();
        return out.closeArray().close().take();
    }

    // An entry's fields as the result lists show them, inside an object.
    void resultFields(JsonOut& out, const Entry& e) const
    {
        out.field("entry", e.id)
            .field("place", e.place)
            .field("heat", e.heat)
            .field("lane", e.lane)
            .field("number", e.number)
            .field("name", e.name)
            .field("unit", e.unit)
            .field("unitId", e.unitId)
            .key("members")
            .texts(e.members)
            .field("entryMark", e.entryMark)
            .field("mark", e.mark)
            .field("points", rounded(e.points))
            .key("status")
            .texts(flagCaptions(e.abandon, e.fault, e.midOut, e.isTest))
            .field("record", e.newRecord)
            .field("qualified", e.playAgain);
    }

    QByteArray eventDocument(const Event& e) const
    {
        JsonOut out;
        out.open().key("meet").raw(meet_).key("event").open();
        eventSummary(out, e);
        out.field("recordUnit", e.recordUnit)
            .field("places", e.places)
            .field("scoring", e.scoring)
            .key("standingRecord")
            .open()
            .field("mark", e.standingRecord)
            .field("holder", e.standingHolder)
            .field("unit", e.standingUnit)
            .close()
            .close();
        out.key("heats").openArray();
        bool first = true;
        QString heat;
        for (const Entry* entry : startOrder(e.id)) {
            if (first || entry->heat != heat) {
                if (!first)
                    out.closeArray().close();
                heat = entry->heat;
                out.open().field("heat", heat).key("lanes").openArray();
            }
            first = false;
            out.open()
                .field("entry", entry->id)
                .field("lane", entry->lane)
                .field("number", entry->number)
                .field("name", entry->name)
                .field("unit", entry->unit)
                .field("unitId", entry->unitId)
                .key("members")
                .texts(entry->members)
                .field("entryMark", entry->entryMark)
                .close();
        }
        if (!first)
            out.closeArray().close();
        out.closeArray().key("results").openArray();
        for (const Entry* entry : resultOrder(e.id)) {
            out.open();
            resultFields(out, *entry);
            out.close();
        }
        return out.closeArray().close().take();
    }

    // The unit ranking over every event of the meet, as "统计" with
    // "所有组别合计" and "总分" would compute it, read without writing it.
    void computeStandings()
    {
        standings_ = standingsAsComputed(db_, meetId_, {QString::fromUtf16(kAllAgeGroups)}, StandingsSex::Total);
    }

    // The medal table over every event of the meet ("奖牌榜" for all age
    // groups and sexes, core/results/MedalTable); units not taking part in
    // the meet have no page and are left out.
    void computeMedals()
    {
        for (const MedalLine& line : medalTable(db_, meetId_, {QString::fromUtf16(kAllAgeGroups)}, StandingsSex::Total)) {
            if (!unitIndex_.contains(line.schoolId))
                continue;
            medals_.push_back({line.schoolId, line.gold, line.silver, line.bronze});
            medalRanks_.push_back(line.rank);
        }
    }

    void unitFields(JsonOut& out, int unitId) const
    {
        const Unit& u = units_[unitIndex_.value(unitId)];
        out.field("unitId", u.id).field("name", u.name).field("shortName", u.shortName);
    }

    void standingLine(JsonOut& out, const StandingLine& s) const
    {
        out.open();
        unitFields(out, s.schoolId);
        out.field("rank", s.rank).field("total", s.runTotal).field("breaks", s.breaks).key("places").openArray();
        for (int n : s.places)
            out.value(n);
        out.closeArray().close();
    }


    void medalLine(JsonOut& out, int rank, const Medals& m) const
    {
        out.open();
        unitFields(out, m.unitId);
        out.field("rank", rank)
            .field("gold", m.gold)
            .field("silver", m.silver)
            .field("bronze", m.bronze)
            .field("total", m.gold + m.silver + m.bronze)
            .close();
    }

    QByteArray standingsDocument() const
    {
        JsonOut out;
        out.open().key("meet").raw(meet_).key("lines").openArray();
        for (const StandingLine& s : standings_)
            standingLine(out, s);
        return out.closeArray().close().take();
    }

    QByteArray medalsDocument() const
    {
        JsonOut out;
        out.open().key("meet").raw(meet_).key("lines").openArray();
        for (size_t i = 0; i < medals_.size(); ++i)
            medalLine(out, medalRanks_[i], medals_[i]);
        return out.closeArray().close().take();
    }

    void recordLine(JsonOut& out, const Event& event, const Entry& entry) const
    {
        out.open();
        resultFields(out, entry);
        out.field("eventId", event.id)
            .field("title", event.title())
            .field("recordUnit", event.recordUnit)
            .field("date", event.date)
            .field("standingRecord", event.standingRecord)
            .close();
    }

    // "破记录人次" and "破记录项目" of the records-broken window.
    QByteArray recordsDocument() const
    {
        JsonOut out;
        out.open().key("meet").raw(meet_).key("performances").openArray();
        for (const Event& event : events_)
            for (const Entry* entry : resultOrder(event.id))
                if (entry->newRecord)
                    recordLine(out, event, *entry);
        out.closeArray().key("events").openArray();
        for (const Event& event : events_) {
            const auto holder = entryIndex_.constFind(event.recordHolder);
            if (event.newRecord && holder != entryIndex_.constEnd())
                recordLine(out, event, entries_[*holder]);
        }
        return out.closeArray().close().take();
    }

    QByteArray unitDocument(const Unit& u) const
    {
        JsonOut out;
        out.open()
            .key("meet")
            .raw(meet_)
            .key("unit")
            .open()
            .field("id", u.id)
            .field("name", u.name)
            .field("shortName", u.shortName)
            .field("number", u.number)
            .close();
        out.key("standing");
        const StandingLine standing = standingOf(u.id);
        if (standing.rank == 0)
            out.null();
        else
            standingLine(out, standing);
        out.key("medals");
        const auto medals =
            std::find_if(medals_.begin(), medals_.end(), [&](const Medals& m) { return m.unitId == u.id; });
        if (medals == medals_.end())
            out.null();
        else
            medalLine(out, medalRanks_[size_t(medals - medals_.begin())], *medals);
        // By athlete (name, then number), each athlete's events in programme order.
        std::vector<const Entry*> mine = byUnit_.value(u.id);
        std::stable_sort(mine.begin(), mine.end(), [](const Entry* a, const Entry* b) {
            return std::tie(a->name, a->number) < std::tie(b->name, b->number);
        });
        out.key("entries").openArray();
        for (const Entry* entry : mine) {
            const Event& event = events_[eventIndex_.value(entry->eventId)];
            out.open();
            resultFields(out, *entry);
            out.field("eventId", event.id)
                .field("title", event.title())
                .field("team", event.team)
                .field("ranked", ranked(event))
                .field("begin", event.begin.isEmpty() ? event.date : event.begin)
                .close();
        }
        return out.closeArray().close().take();
    }

    Db& db_;
    const int meetId_;
    const SiteBuilder* previous_;
    const SiteDocuments* previousDocs_;
    QByteArray meet_;     // the meet's object, in every document
    QByteArray sessions_; // the sessions' array
    std::vector<Event> events_;
    QHash<int, int> eventIndex_;
    std::vector<Unit> units_;
    QHash<int, int> unitIndex_;
    std::vector<Entry> entries_;
    QHash<int, int> entryIndex_;
    QHash<int, QList<int>> byEvent_;
    QHash<int, std::vector<const Entry*>> startOrder_;
    QHash<int, std::vector<const Entry*>> resultOrder_;
    QHash<int, std::vector<const Entry*>> byUnit_; // in programme order
    mutable QHash<int, bool> ranked_;
    std::vector<StandingLine> standings_;
    std::vector<Medals> medals_;
    std::vector<int> medalRanks_;
};

} // namespace

SiteDocuments siteDocuments(Db& db, int meetId)
{
    return SiteBuilder(db, meetId).build();
}

struct SiteReader::Reading {
    SiteBuilder builder;
    SiteDocuments documents;
};

SiteReader::SiteReader(int meetId) : meetId_(meetId) {}

SiteReader::~SiteReader() = default;

const SiteDocuments& SiteReader::read(Db& db)
{
    auto next = std::make_unique<Reading>(Reading{
        SiteBuilder(db, meetId_, last_ ? &last_->builder : nullptr, last_ ? &last_->documents : nullptr), {}});
    next->documents = next->builder.build();
    last_ = std::move(next);
    return last_->documents;
}

QString siteDocumentPath(const QString& name)
{
    return QStringLiteral("data/") + name + QStringLiteral(".json");
}

} // namespace velmora
