#include "core/site/SiteData.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/results/ResultStatus.h"
#include "core/scheduling/Sessions.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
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
    int places = 0;
    int recordHolder = 0; // GameItems.GameUnitID: the entry holding the event's new record
    QString standingRecord, standingHolder, standingUnit;
    QString session, begin, end;
    QString title() const { return ageGroup + sex + name; }
};

struct Entry {
    int id = 0, eventId = 0, unitId = 0;
    QString number, name, unit, heat, lane, entryMark, mark, place;
    bool newRecord = false, playAgain = false, abandon = false, fault = false, midOut = false, isTest = false;
    double points = 0;
    double heatNumber = 0, laneNumber = 0, placeNumber = 0;
    QStringList members;
    bool flagged() const { return abandon || fault || midOut || isTest; }
};

struct Unit {
    int id = 0;
    QString name, shortName, number;
};

struct Standing {
    int unitId = 0;
    double total = 0;
    int breaks = 0;
    std::array<int, 8> places{};
};

struct Medals {
    int unitId = 0;
    int gold = 0, silver = 0, bronze = 0;
};

// Whole points print without a fraction; sums of points keep the three
// decimals RunTotal keeps.
double rounded(double points)
{
    return std::round(points * 1000) / 1000;
}

QJsonArray texts(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

class SiteBuilder {
public:
    SiteBuilder(Db& db, int meetId) : db_(db), meetId_(meetId) {}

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
        docs[QStringLiteral("meet")] = json(meetDocument());
        for (const Event& e : events_)
            docs[QStringLiteral("event-%1").arg(e.id)] = json(eventDocument(e));
        docs[QStringLiteral("standings")] = json(standingsDocument());
        docs[QStringLiteral("medals")] = json(medalsDocument());
        docs[QStringLiteral("records")] = json(recordsDocument());
        for (const Unit& u : units_)
            docs[QStringLiteral("unit-%1").arg(u.id)] = json(unitDocument(u));
        return docs;
    }

private:
    static QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

    void readMeet()
    {
        const Rows rows = db_.query(
            QStringLiteral("SELECT GameName, FromDate, ToDate, Place FROM Game WHERE GameID=?"), {meetId_});
        if (rows.empty())
            throw Error(QStringLiteral("没有编号为 %1 的运动会。").arg(meetId_));
        const Row& r = rows.front();
        meet_ = QJsonObject{{QStringLiteral("id"), meetId_},
                            {QStringLiteral("name"), r.text(QStringLiteral("GameName"))},
                            {QStringLiteral("from"), dayText(r.dateTime(QStringLiteral("FromDate")))},
                            {QStringLiteral("to"), dayText(r.dateTime(QStringLiteral("ToDate")))},
                            {QStringLiteral("venue"), r.text(QStringLiteral("Place"))}};
    }

    void readEvents()
    {
        const Rows rows = db_.query(
            QStringLiteral("SELECT i.GameItemsID, i.Kind, i.AgeGroup, i.Sex, i.PlayItem, i.IsTeam, "
                           "i.IsAlmightiness, i.RunDate, i.RecordUnit, i.OrderType, i.Config, i.IsPayItem, i.IsPlayOver, "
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
        for (const Row& scene : scenes) {
            const int sceneId = scene.toInt(QStringLiteral("SceneID"));
            const QString name = scene.text(QStringLiteral("SceneName"));
            QJsonArray sessionEvents;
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
                sessionEvents.append(QJsonObject{{QStringLiteral("id"), e.id},
                                                 {QStringLiteral("title"), e.title()},
                                                 {QStringLiteral("begin"), e.begin},
                                                 {QStringLiteral("end"), e.end}});
            }
            sessions_.append(QJsonObject{{QStringLiteral("name"), name},
                                         {QStringLiteral("time"), timeText(scene.dateTime(QStringLiteral("RunTime")))},
                                         {QStringLiteral("events"), sessionEvents}});
        }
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
        const Rows rows = db_.query(
            QStringLiteral("SELECT u.GameUnitID, u.ItemID, u.SchoolID, u.UnitName, p.PlayerNO, s.SchoolNO, "
                           "s.ShortName, u.RunGroup, u.RunWay, u.CallRecord, u.Record, u.StortNO, u.NewRecord, "
                           "u.PlayAgain, u.Abandon, u.Fault, u.MidOut, u.IsTest, u.GetPay "
                           "FROM GameUnit u JOIN GameItems i ON u.ItemID=i.GameItemsID "
                           "JOIN School s ON u.SchoolID=s.SchoolID LEFT JOIN Player p ON u.PlayerID=p.PlayerID "
                           "WHERE i.GameID=?"),
            {meetId_});
        entries_.reserve(rows.size());
        for (const Row& r : rows) {
            Entry e;
            e.id = r.toInt(QStringLiteral("GameUnitID"));
            e.eventId = r.toInt(QStringLiteral("ItemID"));
            const auto event = eventIndex_.constFind(e.eventId);
            if (event == eventIndex_.constEnd())
                continue;
            e.unitId = r.toInt(QStringLiteral("SchoolID"));
            e.name = r.text(QStringLiteral("UnitName"));
            e.number = events_[*event].team ? r.text(QStringLiteral("SchoolNO")) : r.text(QStringLiteral("PlayerNO"));
            e.unit = r.text(QStringLiteral("ShortName"));
            e.heat = r.text(QStringLiteral("RunGroup"));
            e.lane = r.text(QStringLiteral("RunWay"));
            e.entryMark = r.text(QStringLiteral("CallRecord"));
            e.mark = r.text(QStringLiteral("Record"));
            e.place = r.text(QStringLiteral("StortNO"));
            e.newRecord = r.toBool(QStringLiteral("NewRecord"));
            e.playAgain = r.toBool(QStringLiteral("PlayAgain"));
            e.abandon = r.toBool(QStringLiteral("Abandon"));
            e.fault = r.toBool(QStringLiteral("Fault"));
            e.midOut = r.toBool(QStringLiteral("MidOut"));
            e.isTest = r.toBool(QStringLiteral("IsTest"));
            e.points = r.toDouble(QStringLiteral("GetPay"));
            e.heatNumber = numberOf(e.heat);
            e.laneNumber = numberOf(e.lane);
            e.placeNumber = numberOf(e.place);
            entries_.push_back(e);
        }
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
    // as their fixed-width texts (Part 2.4).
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

    QJsonObject eventSummary(const Event& e) const
    {
        const QList<int> ids = byEvent_.value(e.id);
        QSet<QString> heats;
        int marked = 0;
        for (int i : ids) {
            heats.insert(entries_[i].heat);
            if (!entries_[i].mark.trimmed().isEmpty() || entries_[i].flagged())
                ++marked;
        }
        return QJsonObject{{QStringLiteral("id"), e.id},
                           {QStringLiteral("title"), e.title()},
                           {QStringLiteral("kind"), e.kind},
                           {QStringLiteral("ageGroup"), e.ageGroup},
                           {QStringLiteral("sex"), e.sex},
                           {QStringLiteral("name"), e.name},
                           {QStringLiteral("team"), e.team},
                           {QStringLiteral("combined"), e.combined},
                           {QStringLiteral("date"), e.date},
                           {QStringLiteral("session"), e.session},
                           {QStringLiteral("begin"), e.begin},
                           {QStringLiteral("end"), e.end},
                           {QStringLiteral("finished"), e.finished},
                           {QStringLiteral("ranked"), ranked(e)},
                           {QStringLiteral("entries"), int(ids.size())},
                           {QStringLiteral("results"), marked},
                           {QStringLiteral("heats"), int(heats.size())}};
    }

    QJsonObject meetDocument() const
    {
        QJsonArray events;
        for (const Event& e : events_)
            events.append(eventSummary(e));
        QJsonArray units;
        for (const Unit& u : units_)
            units.append(QJsonObject{{QStringLiteral("id"), u.id},
                                     {QStringLiteral("name"), u.name},
                                     {QStringLiteral("shortName"), u.shortName}});
        return QJsonObject{{QStringLiteral("meet"), meet_},
                           {QStringLiteral("sessions"), sessions_},
                           {QStringLiteral("events"), events},
                           {QStringLiteral("units"), units}};
    }

    QJsonObject resultOf(const Entry& e) const
    {
        return QJsonObject{{QStringLiteral("entry"), e.id},
                           {QStringLiteral("place"), e.place},
                           {QStringLiteral("heat"), e.heat},
                           {QStringLiteral("lane"), e.lane},
                           {QStringLiteral("number"), e.number},
                           {QStringLiteral("name"), e.name},
                           {QStringLiteral("unit"), e.unit},
                           {QStringLiteral("unitId"), e.unitId},
                           {QStringLiteral("members"), texts(e.members)},
                           {QStringLiteral("entryMark"), e.entryMark},
                           {QStringLiteral("mark"), e.mark},
                           {QStringLiteral("points"), rounded(e.points)},
                           {QStringLiteral("status"), texts(flagCaptions(e.abandon, e.fault, e.midOut, e.isTest))},
                           {QStringLiteral("record"), e.newRecord},
                           {QStringLiteral("qualified"), e.playAgain}};
    }

    QJsonObject eventDocument(const Event& e) const
    {
        QJsonObject event = eventSummary(e);
        event.insert(QStringLiteral("recordUnit"), e.recordUnit);
        event.insert(QStringLiteral("places"), e.places);
        event.insert(QStringLiteral("scoring"), e.scoring);
        event.insert(QStringLiteral("standingRecord"),
                     QJsonObject{{QStringLiteral("mark"), e.standingRecord},
                                 {QStringLiteral("holder"), e.standingHolder},
                                 {QStringLiteral("unit"), e.standingUnit}});
        QJsonArray heats;
        QJsonArray lanes;
        QString heat;
        bool first = true;
        for (const Entry* entry : startOrder(e.id)) {
            if (!first && entry->heat != heat) {
                heats.append(QJsonObject{{QStringLiteral("heat"), heat}, {QStringLiteral("lanes"), lanes}});
                lanes = {};
            }
            first = false;
            heat = entry->heat;
            lanes.append(QJsonObject{{QStringLiteral("entry"), entry->id},
                                     {QStringLiteral("lane"), entry->lane},
                                     {QStringLiteral("number"), entry->number},
                                     {QStringLiteral("name"), entry->name},
                                     {QStringLiteral("unit"), entry->unit},
                                     {QStringLiteral("unitId"), entry->unitId},
                                     {QStringLiteral("members"), texts(entry->members)},
                                     {QStringLiteral("entryMark"), entry->entryMark}});
        }
        if (!first)
            heats.append(QJsonObject{{QStringLiteral("heat"), heat}, {QStringLiteral("lanes"), lanes}});
        QJsonArray results;
        for (const Entry* entry : resultOrder(e.id))
            results.append(resultOf(*entry));
        return QJsonObject{{QStringLiteral("meet"), meet_},
                           {QStringLiteral("event"), event},
                           {QStringLiteral("heats"), heats},
                           {QStringLiteral("results"), results}};
    }

    void computeStandings()
    {
        QHash<int, Standing> byUnit;
        for (const Unit& u : units_)
            byUnit[u.id].unitId = u.id;
        for (const Entry& entry : entries_) {
            const auto found = byUnit.find(entry.unitId);
            if (found == byUnit.end())
                continue;
            Standing& s = *found;
            s.total += entry.points;
            if (entry.newRecord)
                ++s.breaks;
            const Event& event = events_[eventIndex_.value(entry.eventId)];
            if (event.scoring && entry.place.size() == 1 && entry.place >= QLatin1String("1")
                && entry.place <= QLatin1String("8"))
                ++s.places[entry.place.at(0).unicode() - '1'];
        }
        for (Standing& s : byUnit) {
            s.total = rounded(s.total);
            if (s.total > 0)
                standings_.push_back(s);
        }
        std::sort(standings_.begin(), standings_.end(), [](const Standing& a, const Standing& b) {
            if (a.total != b.total)
                return a.total > b.total;
            if (a.breaks != b.breaks)
                return a.breaks > b.breaks;
            for (int k = 0; k < 8; ++k)
                if (a.places[k] != b.places[k])
                    return a.places[k] > b.places[k];
            return a.unitId < b.unitId;
        });
    }

    void computeMedals()
    {
        QHash<int, Medals> byUnit;
        for (const Entry& entry : entries_) {
            if (!unitIndex_.contains(entry.unitId) || !events_[eventIndex_.value(entry.eventId)].scoring)
                continue;
            const QString place = entry.place.trimmed();
            if (place != QLatin1String("1") && place != QLatin1String("2") && place != QLatin1String("3"))
                continue;
            Medals& m = byUnit[entry.unitId];
            m.unitId = entry.unitId;
            (place == QLatin1String("1") ? m.gold : place == QLatin1String("2") ? m.silver : m.bronze) += 1;
        }
        for (const Medals& m : std::as_const(byUnit))
            medals_.push_back(m);
        std::sort(medals_.begin(), medals_.end(), [](const Medals& a, const Medals& b) {
            if (std::tuple(a.gold, a.silver, a.bronze) != std::tuple(b.gold, b.silver, b.bronze))
                return std::tuple(a.gold, a.silver, a.bronze) > std::tuple(b.gold, b.silver, b.bronze);
            return a.unitId < b.unitId;
        });
    }

    QJsonObject unitRef(int unitId) const
    {
        const Unit& u = units_[unitIndex_.value(unitId)];
        return QJsonObject{{QStringLiteral("unitId"), u.id},
                           {QStringLiteral("name"), u.name},
                           {QStringLiteral("shortName"), u.shortName}};
    }

    QJsonObject standingLine(int rank, const Standing& s) const
    {
        QJsonObject line = unitRef(s.unitId);
        QJsonArray places;
        for (int n : s.places)
            places.append(n);
        line.insert(QStringLiteral("rank"), rank);
        line.insert(QStringLiteral("total"), s.total);
        line.insert(QStringLiteral("breaks"), s.breaks);
        line.insert(QStringLiteral("places"), places);
        return line;
    }

    // Units equal in golds, silvers and bronzes share a rank.
    std::vector<int> medalRanks() const
    {
        std::vector<int> ranks;
        for (size_t i = 0; i < medals_.size(); ++i) {
            const Medals& m = medals_[i];
            const bool same = i > 0 && m.gold == medals_[i - 1].gold && m.silver == medals_[i - 1].silver
                && m.bronze == medals_[i - 1].bronze;
            ranks.push_back(same ? ranks.back() : int(i) + 1);
        }
        return ranks;
    }

    QJsonObject medalLine(int rank, const Medals& m) const
    {
        QJsonObject line = unitRef(m.unitId);
        line.insert(QStringLiteral("rank"), rank);
        line.insert(QStringLiteral("gold"), m.gold);
        line.insert(QStringLiteral("silver"), m.silver);
        line.insert(QStringLiteral("bronze"), m.bronze);
        line.insert(QStringLiteral("total"), m.gold + m.silver + m.bronze);
        return line;
    }

    QJsonObject standingsDocument() const
    {
        QJsonArray lines;
        for (size_t i = 0; i < standings_.size(); ++i)
            lines.append(standingLine(int(i) + 1, standings_[i]));
        return QJsonObject{{QStringLiteral("meet"), meet_}, {QStringLiteral("lines"), lines}};
    }

    QJsonObject medalsDocument() const
    {
        const std::vector<int> ranks = medalRanks();
        QJsonArray lines;
        for (size_t i = 0; i < medals_.size(); ++i)
            lines.append(medalLine(ranks[i], medals_[i]));
        return QJsonObject{{QStringLiteral("meet"), meet_}, {QStringLiteral("lines"), lines}};
    }

    QJsonObject recordLine(const Event& event, const Entry& entry) const
    {
        QJsonObject line = resultOf(entry);
        line.insert(QStringLiteral("eventId"), event.id);
        line.insert(QStringLiteral("title"), event.title());
        line.insert(QStringLiteral("recordUnit"), event.recordUnit);
        line.insert(QStringLiteral("date"), event.date);
        line.insert(QStringLiteral("standingRecord"), event.standingRecord);
        return line;
    }

    // "破记录人次" and "破记录项目" of the records-broken window.
    QJsonObject recordsDocument() const
    {
        QJsonArray performances;
        QJsonArray holders;
        for (const Event& event : events_) {
            for (const Entry* entry : resultOrder(event.id))
                if (entry->newRecord)
                    performances.append(recordLine(event, *entry));
            const auto holder = entryIndex_.constFind(event.recordHolder);
            if (event.newRecord && holder != entryIndex_.constEnd())
                holders.append(recordLine(event, entries_[*holder]));
        }
        return QJsonObject{{QStringLiteral("meet"), meet_},
                           {QStringLiteral("performances"), performances},
                           {QStringLiteral("events"), holders}};
    }

    QJsonObject unitDocument(const Unit& u) const
    {
        QJsonObject unit{{QStringLiteral("id"), u.id},
                         {QStringLiteral("name"), u.name},
                         {QStringLiteral("shortName"), u.shortName},
                         {QStringLiteral("number"), u.number}};
        QJsonValue standing;
        for (size_t i = 0; i < standings_.size(); ++i)
            if (standings_[i].unitId == u.id)
                standing = standingLine(int(i) + 1, standings_[i]);
        QJsonValue medals;
        const std::vector<int> ranks = medalRanks();
        for (size_t i = 0; i < medals_.size(); ++i)
            if (medals_[i].unitId == u.id)
                medals = medalLine(ranks[i], medals_[i]);
        // By athlete (name, then number), each athlete's events in programme order.
        std::vector<const Entry*> mine = byUnit_.value(u.id);
        std::stable_sort(mine.begin(), mine.end(), [](const Entry* a, const Entry* b) {
            return std::tie(a->name, a->number) < std::tie(b->name, b->number);
        });
        QJsonArray entries;
        for (const Entry* entry : mine) {
            const Event& event = events_[eventIndex_.value(entry->eventId)];
            QJsonObject line = resultOf(*entry);
            line.insert(QStringLiteral("eventId"), event.id);
            line.insert(QStringLiteral("title"), event.title());
            line.insert(QStringLiteral("team"), event.team);
            line.insert(QStringLiteral("ranked"), ranked(event));
            line.insert(QStringLiteral("begin"), event.begin.isEmpty() ? event.date : event.begin);
            entries.append(line);
        }
        return QJsonObject{{QStringLiteral("meet"), meet_},
                           {QStringLiteral("unit"), unit},
                           {QStringLiteral("standing"), standing},
                           {QStringLiteral("medals"), medals},
                           {QStringLiteral("entries"), entries}};
    }

    Db& db_;
    const int meetId_;
    QJsonObject meet_;
    QJsonArray sessions_;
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
    std::vector<Standing> standings_;
    std::vector<Medals> medals_;
};

} // namespace

SiteDocuments siteDocuments(Db& db, int meetId)
{
    return SiteBuilder(db, meetId).build();
}

QString siteDocumentPath(const QString& name)
{
    return QStringLiteral("data/") + name + QStringLiteral(".json");
}

} // namespace velmora
