/*
 * Turns one SiteMeet reading into the named JSON documents of the results site. SiteWriter formats
 * each document from the meet. documentsOf builds the full set; given an Earlier reading, it
 * reuses the previous bytes of any event or unit document whose inputs compare equal, and it
 * rebuilds the meet, standings, medals and records documents every time. SiteReader keeps the last
 * meet together with its documents, so each read compares against the reading those documents came
 * from.
 */
#include "core/site/SiteData.h"

#include "core/results/ResultStatus.h"
#include "core/site/JsonOut.h"
#include "core/site/SiteMeet.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace velmora {

namespace {

// Whole points print without a fraction.
double rounded(double points)
{
    // Rounds to three decimals so floating-point noise in summed points drops out: 2.0000001
    // becomes 2 and is then written as an integer, and 1.23456 becomes 1.235.
    return std::round(points * 1000) / 1000;
}

// The documents of one reading of the meet.
class SiteWriter {
public:
    // The writer keeps only a reference, so it must not outlive the meet it was made from.
    explicit SiteWriter(const SiteMeet& meet) : m_(meet) {}

    void eventSummary(JsonOut& out, const SiteEvent& e) const
    {
        const SiteEntries& entries = m_.startOrder(e.id);
        // Heats are counted as distinct heat strings in the start order, so all entries with an
        // empty heat count together as one.
        QSet<QString> heats;
        int marked = 0;
        for (const SiteEntry* entry : entries) {
            heats.insert(entry->heat);
            // An entry counts as a result once it has a non-blank mark or is flagged, so a flagged
            // entry with no mark still counts.
            if (!entry->mark.trimmed().isEmpty() || entry->flagged())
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
            .field("ranked", m_.ranked(e))
            .field("entries", int(entries.size()))
            .field("results", marked)
            .field("heats", int(heats.size()));
    }

    QByteArray meetDocument() const
    {
        JsonOut out;
        // The meet and session values are inserted as already-written JSON, without escaping.
        out.open().key("meet").raw(m_.meetJson()).key("sessions").raw(m_.sessionsJson()).key("events").openArray();
        for (const SiteEvent& e : m_.events()) {
            out.open();
            eventSummary(out, e);
            out.close();
        }
        out.closeArray().key("units").openArray();
        for (const SiteUnit& u : m_.units())
            out.open().field("id", u.id).field("name", u.name).field("shortName", u.shortName).close();
        // take moves the bytes out, so the JsonOut is not used after this.
        return out.closeArray().close().take();
    }

    // An entry's fields as the result lists show them, inside an object.
    void resultFields(JsonOut& out, const SiteEntry& e) const
    {
        // These fields are shared by the event, records and unit documents, so a change here
        // alters all three.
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

    QByteArray eventDocument(const SiteEvent& e) const
    {
        JsonOut out;
        out.open().key("meet").raw(m_.meetJson()).key("event").open();
        eventSummary(out, e);
        // The extra fields go into the same event object after the summary: the first close ends
        // standingRecord and the second ends the event.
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
        for (const SiteEntry* entry : m_.startOrder(e.id)) {
            // Entries arrive in start order, and a new heat object opens whenever the heat string
            // changes; only consecutive entries are grouped, so a heat seen again later starts a
            // second group.
            if (first || entry->heat != heat) {
                if (!first)
                    out.closeArray().close();
                heat = entry->heat;
                out.open().field("heat", heat).key("lanes").openArray();
            }
            // first stays true until an entry has been written, which tells both the loop and the
            // close below whether a group is open.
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
        // Closes the last open heat; with no entries no group was opened, and heats stays an empty
        // array.
        if (!first)
            out.closeArray().close();
        out.closeArray().key("results").openArray();
        // Results follow their own order, which may differ from the start order above.
        for (const SiteEntry* entry : m_.resultOrder(e.id)) {
            out.open();
            resultFields(out, *entry);
            out.close();
        }
        return out.closeArray().close().take();
    }

    void unitFields(JsonOut& out, int unitId) const
    {
        // The unit is looked up by id in the meet to get its names.
        const SiteUnit& u = *m_.unit(unitId);
        out.field("unitId", u.id).field("name", u.name).field("shortName", u.shortName);
    }

    void standingLine(JsonOut& out, const StandingLine& s) const
    {
        out.open();
        unitFields(out, s.schoolId);
        // total comes from runTotal, and places writes the integers the standing line holds, in
        // their order.
        out.field("rank", s.rank).field("total", s.runTotal).field("breaks", s.breaks).key("places").openArray();
        for (int n : s.places)
            out.value(n);
        out.closeArray().close();
    }

    void medalLine(JsonOut& out, const SiteMedals& m) const
    {
        out.open();
        unitFields(out, m.unitId);
        // The total is summed rather than stored: 2 gold, 1 silver and 3 bronze give 6.
        out.field("rank", m.rank)
            .field("gold", m.gold)
            .field("silver", m.silver)
            .field("bronze", m.bronze)
            .field("total", m.gold + m.silver + m.bronze)
            .close();
    }

    QByteArray standingsDocument() const
    {
        JsonOut out;
        // Lines are written in the order the meet returns them; rank is written but not used to
        // reorder.
        out.open().key("meet").raw(m_.meetJson()).key("lines").openArray();
        for (const StandingLine& s : m_.standings())
            standingLine(out, s);
        return out.closeArray().close().take();
    }

    QByteArray medalsDocument() const
    {
        JsonOut out;
        out.open().key("meet").raw(m_.meetJson()).key("lines").openArray();
        for (const SiteMedals& m : m_.medals())
            medalLine(out, m);
        return out.closeArray().close().take();
    }

    void recordLine(JsonOut& out, const SiteEvent& event, const SiteEntry& entry) const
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
        // Performances walk the events in meet order and each event's entries in result order,
        // taking every entry flagged as a new record.
        out.open().key("meet").raw(m_.meetJson()).key("performances").openArray();
        for (const SiteEvent& event : m_.events())
            for (const SiteEntry* entry : m_.resultOrder(event.id))
                if (entry->newRecord)
                    recordLine(out, event, *entry);
        out.closeArray().key("events").openArray();
        for (const SiteEvent& event : m_.events()) {
            // An event is listed only when it is flagged and its record holder id resolves to an
            // entry of this reading; otherwise it is left out.
            const SiteEntry* holder = m_.entry(event.recordHolder);
            if (event.newRecord && holder)
                recordLine(out, event, *holder);
        }
        return out.closeArray().close().take();
    }

    QByteArray unitDocument(const SiteUnit& u) const
    {
        JsonOut out;
        out.open()
            .key("meet")
            .raw(m_.meetJson())
            .key("unit")
            .open()
            .field("id", u.id)
            .field("name", u.name)
            .field("shortName", u.shortName)
            .field("number", u.number)
            .close();
        out.key("standing");
        const StandingLine standing = m_.standingOf(u.id);
        // A rank of 0 is taken as no standing line, and it is written as null rather than as an
        // empty object.
        if (standing.rank == 0)
            out.null();
        else
            standingLine(out, standing);
        out.key("medals");
        const SiteMedals medals = m_.medalsOf(u.id);
        // Medals follow the same rule: a rank of 0 gives null.
        if (medals.rank == 0)
            out.null();
        else
            medalLine(out, medals);
        // By athlete (name, then number), each athlete's events in programme order.
        SiteEntries mine = m_.unitEntries(u.id);
        // stable_sort keeps the order unitEntries gave among entries with the same name and
        // number, so each athlete's events keep their programme order.
        std::stable_sort(mine.begin(), mine.end(), [](const SiteEntry* a, const SiteEntry* b) {
            return std::tie(a->name, a->number) < std::tie(b->name, b->number);
        });
        out.key("entries").openArray();
        for (const SiteEntry* entry : mine) {
            const SiteEvent& event = *m_.event(entry->eventId);
            out.open();
            resultFields(out, *entry);
            // begin falls back to the event's date when no start time is set.
            out.field("eventId", event.id)
                .field("title", event.title())
                .field("team", event.team)
                .field("ranked", m_.ranked(event))
                .field("begin", event.begin.isEmpty() ? event.date : event.begin)
                .close();
        }
        return out.closeArray().close().take();
    }

private:
    const SiteMeet& m_;
};

QString eventName(const SiteEvent& e)
{
    // These names serve as the document keys and as file names: event 12 becomes "event-12".
    return QStringLiteral("event-%1").arg(e.id);
}

QString unitName(const SiteUnit& u)
{
    return QStringLiteral("unit-%1").arg(u.id);
}

bool sameEntries(const SiteEntries& now, const SiteEntries& before)
{
    // The four-iterator form also requires equal lengths, and entries are compared by value, pair
    // by pair, so a reordering counts as a change.
    return std::equal(now.begin(), now.end(), before.begin(), before.end(),
                      [](const SiteEntry* a, const SiteEntry* b) { return *a == *b; });
}

// What an earlier reading made, to take again where nothing a document
// shows changed.
struct Earlier {
    // References into the previous Reading; they are valid only while that reading is kept.
    const SiteMeet& meet;
    const SiteDocuments& documents;

    // Whether its document of the event shows the same: the same meet,
    // event and entries, entry by entry.
    bool sameEvent(const SiteMeet& now, const SiteEvent& e) const
    {
        // Every event document embeds the meet JSON, so any change there rebuilds all of them; an
        // event with no earlier document is built as well.
        if (meet.meetJson() != now.meetJson() || !documents.count(eventName(e)))
            return false;
        const SiteEvent* before = meet.event(e.id);
        // An event that is new since the last reading has no earlier row and is built; otherwise
        // its row and its start-order entries must compare equal.
        return before && *before == e && sameEntries(now.startOrder(e.id), meet.startOrder(e.id));
    }

    // The same for a unit: its row, standing, medals and entries, and what
    // its page shows of each entry's event.
    bool sameUnit(const SiteMeet& now, const SiteUnit& u) const
    {
        if (meet.meetJson() != now.meetJson() || !documents.count(unitName(u)))
            return false;
        const SiteUnit* before = meet.unit(u.id);
        // The unit row, its standing and its medals must all compare equal, because the unit page
        // shows each of them.
        if (!before || !(*before == u) || !(now.standingOf(u.id) == meet.standingOf(u.id))
            || !(now.medalsOf(u.id) == meet.medalsOf(u.id)))
            return false;
        const SiteEntries& entries = now.unitEntries(u.id);
        if (!sameEntries(entries, meet.unitEntries(u.id)))
            return false;
        // The unit page shows the title, team flag, start time, date and ranked state of each
        // entry's event, so a change to any of these in one event rebuilds the page.
        for (const SiteEntry* entry : entries) {
            const SiteEvent& event = *now.event(entry->eventId);
            const SiteEvent& was = *meet.event(entry->eventId);
            if (event.title() != was.title() || event.team != was.team || event.begin != was.begin
                || event.date != was.date || now.ranked(event) != meet.ranked(was))
                return false;
        }
        return true;
    }
};

SiteDocuments documentsOf(const SiteMeet& meet, const Earlier* earlier)
{
    const SiteWriter writer(meet);
    SiteDocuments docs;
    // The meet, standings, medals and records documents span every event, so they are rebuilt on
    // every reading.
    docs[QStringLiteral("meet")] = writer.meetDocument();
    // An event document is copied from the earlier set only when sameEvent holds, which has also
    // confirmed that the key exists for at().
    for (const SiteEvent& e : meet.events())
        docs[eventName(e)] = earlier && earlier->sameEvent(meet, e) ? earlier->documents.at(eventName(e))
                                                                     : writer.eventDocument(e);
    docs[QStringLiteral("standings")] = writer.standingsDocument();
    docs[QStringLiteral("medals")] = writer.medalsDocument();
    docs[QStringLiteral("records")] = writer.recordsDocument();
    // Unit documents follow the same rule, checked with sameUnit.
    for (const SiteUnit& u : meet.units())
        docs[unitName(u)] = earlier && earlier->sameUnit(meet, u) ? earlier->documents.at(unitName(u))
                                                                   : writer.unitDocument(u);
    return docs;
}

} // namespace

SiteDocuments siteDocuments(Db& db, int meetId)
{
    // With no earlier reading, every document is built.
    return documentsOf(SiteMeet(db, meetId), nullptr);
}

// Keeps a meet together with the documents made from it, so the next read compares against exactly
// the data those bytes show.
struct SiteReader::Reading {
    SiteMeet meet;
    SiteDocuments documents;
};

SiteReader::SiteReader(int meetId) : meetId_(meetId) {}

SiteReader::~SiteReader() = default;

const SiteDocuments& SiteReader::read(Db& db)
{
    // The meet is read first; if that throws, last_ is untouched and remains the reading compared
    // with next time.
    SiteMeet meet(db, meetId_);
    const std::optional<Earlier> earlier
        = last_ ? std::optional<Earlier>(Earlier{last_->meet, last_->documents}) : std::nullopt;
    SiteDocuments documents = documentsOf(meet, earlier ? &*earlier : nullptr);
    // Replacing last_ frees the previous reading; the returned reference stays valid until the
    // next successful read or until the reader is destroyed.
    last_ = std::make_unique<Reading>(Reading{std::move(meet), std::move(documents)});
    return last_->documents;
}

QString siteDocumentPath(const QString& name)
{
    // A relative path: "meet" gives "data/meet.json".
    return QStringLiteral("data/") + name + QStringLiteral(".json");
}

} // namespace velmora
