/*
 * Matches a timing system's heat result file against the entries of its event and sorts each line
 * into lines entered at once, lines waiting for review, and lines that change nothing.
 * HeatMatcher's constructor loads the entrants only when the named event exists, belongs to the
 * requested meet and is timed. read() then turns each finish line into a HeatLine through lineOf,
 * marks entrants named twice, and compares each draft with what the entry already holds. enterHeat
 * runs that reading in one transaction, can promote lines that only change stored results, saves
 * the clean drafts and replaces the heat's wind. A line keeps the first review reason it gets, so
 * the order of the checks decides which reason the operator sees.
 */
#include "core/timing/HeatImport.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/marks/MarkCompare.h"
#include "core/marks/Mask.h"
#include "core/results/ResultStatus.h"
#include "core/setup/EntrantNumber.h"
#include "core/setup/MeetEvent.h"

#include <QFile>
#include <QHash>

namespace velmora {

namespace {

// An entry of the event as the matching reads it.
struct HeatEntrant {
    // GameUnitID of the entry; the ID that HeatLine::entryId and ResultDraft::entryId refer to.
    int id = 0;
    QString number;
    QString name;
    // RunGroup as a number; text that is not a number gives 0.
    int heat = 0;
    // Kept as text and compared through toInt, so "04" and "4" count as one lane.
    QString lane;
    QString mark;
    bool abandon = false;
    bool fault = false;
    bool midOut = false;
    bool isTest = false;
};

// The number column comes from entrantNumberSql for team or individual events and is trimmed in
// SQL. The LEFT JOINs keep entries that have no matching player or school row; such an entry may
// have an empty number, which match never pairs with a line.
std::vector<HeatEntrant> entrantsOf(Db& db, const MeetEvent& event)
{
    std::vector<HeatEntrant> entrants;
    for (const Row& r : db.query(QStringLiteral("SELECT u.GameUnitID, TRIM(%1) AS Number, u.UnitName, u.RunGroup, u.RunWay, "
                                                "u.Record, u.Abandon, u.Fault, u.MidOut, u.IsTest FROM GameUnit u "
                                                "LEFT JOIN Player p ON u.PlayerID=p.PlayerID "
                                                "LEFT JOIN School s ON u.SchoolID=s.SchoolID "
                                                "WHERE u.ItemID=? ORDER BY u.GameUnitID")
                                     .arg(entrantNumberSql(event.isTeam)),
                                 {event.id}))
        entrants.push_back({r.toInt(QStringLiteral("GameUnitID")), r.text(QStringLiteral("Number")),
                            r.text(QStringLiteral("UnitName")), r.text(QStringLiteral("RunGroup")).trimmed().toInt(),
                            r.text(QStringLiteral("RunWay")).trimmed(), r.text(QStringLiteral("Record")),
                            r.toBool(QStringLiteral("Abandon")), r.toBool(QStringLiteral("Fault")),
                            r.toBool(QStringLiteral("MidOut")), r.toBool(QStringLiteral("IsTest"))});
    return entrants;
}

// The mark comes first unless it is empty, followed by flagCaptions for the four flags, joined by
// single spaces. This is the same form for an entry's stored text and a status line's incoming
// text, so the operator can compare them side by side.
QString statusText(const QString& mark, bool abandon, bool fault, bool midOut, bool isTest)
{
    QStringList parts;
    if (!isEmptyMark(mark))
        parts << mark;
    parts << flagCaptions(abandon, fault, midOut, isTest);
    return parts.join(u' ');
}

QString storedText(const HeatEntrant& e)
{
    return statusText(e.mark, e.abandon, e.fault, e.midOut, e.isTest);
}

// A test run is no result of its own: a time or status comes on top of it
// unless the draft clears it.
bool holdsNothing(const HeatEntrant& e, const ResultDraft& d)
{
    // A test-only entry counts as empty only when the draft leaves isTest unset (finish, DNF,
    // disqualified). A DNS draft sets isTest to false, so that entry counts as holding something
    // and goes to review.
    return isEmptyMark(e.mark) && !e.abandon && !e.fault && !e.midOut && (!e.isTest || !d.isTest);
}

// Whether the entry already holds what the draft writes (storedMark: the
// draft's mark in stored form, empty for none).
bool holdsDraft(const HeatEntrant& e, const QString& storedMark, const ResultDraft& d)
{
    // An unset draft field agrees with whatever the entry holds; a set field must equal the
    // entry's flag.
    const auto same = [](const std::optional<bool>& set, bool held) { return !set || *set == held; };
    // An empty stored mark matches only a draft without a mark; otherwise the two marks are
    // compared through isSameMark.
    const bool sameMark = isEmptyMark(e.mark) ? storedMark.isEmpty() : isSameMark(e.mark, storedMark);
    return sameMark && same(d.abandon, e.abandon) && same(d.fault, e.fault) && same(d.midOut, e.midOut)
           && same(d.isTest, e.isTest);
}

// Because later calls are ignored, a line that has both a lane mismatch and a repeat keeps
// LaneDiffers, which lineOf sets before markRepeats runs.
void waitFor(HeatLine& line, ReviewReason reason, const QString& why)
{
    if (line.reason)
        return; // the first reason found stands
    line.reason = reason;
    line.why = why;
}

// Holds a reference to the file, so it must not outlive it. read() adds to reading_'s counters and
// lists, so a matcher is read only once.
class HeatMatcher {
public:
    // The header and encoding are copied even when the event is rejected, so the caller can still
    // show them. When event_ stays empty, entrants_ stays empty too, and every line waits with
    // UnknownEvent.
    HeatMatcher(Db& db, const ResultFile& file, const HeatImportOptions& options) : file_(file)
    {
        reading_.header = file.header;
        reading_.encoding = file.encoding;
        const std::optional<MeetEvent> event = findMeetEvent(db, file.header.event);
        if (event && (!options.meetId || event->meetId == *options.meetId) && isTimeUnit(event->recordUnit)) {
            event_ = event;
            reading_.eventId = event->id;
            reading_.eventTitle = event->title();
            entrants_ = entrantsOf(db, *event);
        }
    }

    HeatReading read()
    {
        QList<HeatLine> lines;
        for (const FinishLine& f : file_.lines) {
            // A readable line with an empty place or NT only raises noMark and never becomes a
            // HeatLine. Unreadable lines carry on so that they can wait for review.
            if (f.problem.isEmpty() && f.status == FinishStatus::NoMark) {
                ++reading_.noMark;
                continue;
            }
            lines << lineOf(f);
        }
        // Repeats are marked over all lines before any line is sorted, so each copy of a repeated
        // entrant waits.
        markRepeats(lines);
        for (HeatLine& line : lines) {
            // Only lines with a draft have an entrant; every other line already carries a reason.
            const HeatEntrant* entrant = line.draft ? entrantById(line.entryId) : nullptr;
            // For a finish this is the stored form of the time; a status draft has an empty mark,
            // so here the compared mark is empty.
            const QString mark = entrant && !line.draft->mark->isEmpty() ? line.incoming : QString();
            // A line the operator accepted before despite its lane or heat
            // is held as it is: read again, it asks nothing.
            const bool held = entrant && holdsDraft(*entrant, mark, *line.draft)
                              && (!line.reason || line.reason == ReviewReason::LaneDiffers
                                  || line.reason == ReviewReason::OtherHeat);
            // A held line goes into neither list; it only raises unchanged.
            if (held) {
                ++reading_.unchanged;
                continue;
            }
            // A line reaching here without a reason has a draft, and therefore an entrant. It goes
            // in at once only if the entry holds no mark or flag yet.
            if (!line.reason && holdsNothing(*entrant, *line.draft)) {
                reading_.clean << line;
                continue;
            }
            // Every other line goes to review. Its earlier reason stays if it had one; otherwise
            // it gets ChangesStored.
            waitFor(line, ReviewReason::ChangesStored, QStringLiteral("已有不同的成绩或状态"));
            reading_.review << line;
        }
        return reading_;
    }

private:
    // Linear search; the pointer points into entrants_ and stays valid as long as the matcher
    // does.
    const HeatEntrant* entrantById(int id) const
    {
        for (const HeatEntrant& e : entrants_)
            if (e.id == id)
                return &e;
        return nullptr;
    }

    // A heat counts as existing only if some entrant is drawn in it.
    bool heatExists() const
    {
        for (const HeatEntrant& e : entrants_)
            if (e.heat == file_.header.heat)
                return true;
        return false;
    }

    // Checks run in order: event, heat, readability, ID match, draft, the entrant's heat, lane.
    // Each of the first five returns early, so a line fails on at most one of them.
    HeatLine lineOf(const FinishLine& f)
    {
        // Fields in declaration order: line, id, name, incoming, stored, entryId, reason, why,
        // draft.
        HeatLine line{f.line, f.id, f.name(), {}, {}, 0, std::nullopt, {}, std::nullopt};
        if (!event_) {
            waitFor(line, ReviewReason::UnknownEvent,
                    QStringLiteral("没有编号为%1的计时项目").arg(file_.header.event));
            return line;
        }
        if (!heatExists()) {
            waitFor(line, ReviewReason::UnknownHeat,
                    QStringLiteral("本项目没有第%1组").arg(file_.header.heat));
            return line;
        }
        if (!f.problem.isEmpty()) {
            waitFor(line, ReviewReason::Unreadable, f.problem);
            return line;
        }
        const HeatEntrant* entrant = match(line);
        if (!entrant)
            return line;
        line.entryId = entrant->id;
        // Set before the draft, so even a line whose time does not fit shows what the entry holds.
        line.stored = storedText(*entrant);
        if (!draftFor(f, line))
            return line;
        // This can only happen when match fell back to an entrant found anywhere in the event.
        if (entrant->heat != file_.header.heat)
            waitFor(line, ReviewReason::OtherHeat, QStringLiteral("编排在第%1组").arg(entrant->heat));
        // Skipped when either lane is empty. Lanes compare as numbers, so file lane "4" and drawn
        // lane "04" agree.
        if (!f.lane.isEmpty() && !entrant->lane.isEmpty() && f.lane.toInt() != entrant->lane.toInt())
            waitFor(line, ReviewReason::LaneDiffers,
                    QStringLiteral("道次不符：文件为%1道，编排为%2道").arg(f.lane, entrant->lane));
        return line;
    }

    // The entrant of the line's ID: the one of the heat, else the one of
    // the event; none (the line waiting) when there is none or several.
    const HeatEntrant* match(HeatLine& line)
    {
        // Example: ID 105 drawn in heats 2 and 3. A file for heat 2 finds one entrant in inHeat
        // and matches it. A file for another existing heat falls back to inEvent, finds two, and
        // waits with SharedNumber.
        std::vector<const HeatEntrant*> inEvent, inHeat;
        for (const HeatEntrant& e : entrants_) {
            if (e.number.isEmpty() || e.number != line.id.trimmed())
                continue;
            inEvent.push_back(&e);
            if (e.heat == file_.header.heat)
                inHeat.push_back(&e);
        }
        const std::vector<const HeatEntrant*>& found = inHeat.empty() ? inEvent : inHeat;
        if (found.empty())
            waitFor(line, ReviewReason::UnknownNumber, QStringLiteral("本项目没有编号为“%1”的参赛者").arg(line.id));
        else if (found.size() > 1)
            waitFor(line, ReviewReason::SharedNumber, QStringLiteral("编号“%1”对应多个参赛者").arg(line.id));
        return found.size() == 1 ? found.front() : nullptr;
    }

    // The draft of the line's mark or status; false, the line waiting, when
    // the time does not fit the event's form.
    bool draftFor(const FinishLine& f, HeatLine& line)
    {
        // Starts with only entryId set; fields left unset mean the draft does not touch them, as
        // holdsDraft reads it.
        ResultDraft d{.entryId = line.entryId};
        switch (f.status) {
        case FinishStatus::Finished: {
            try {
                // An Error from parsing the mask or from timedMark becomes MarkDoesNotFit. f.time
                // is set here because finishLineOf records a problem whenever a finish has no
                // readable time.
                const Mask mask = Mask::parse(event_->maskString);
                const TimedMark timed = timedMark(*f.time, mask);
                // Stored in the same form that holdsDraft compares against the entry's mark.
                line.incoming = mask.storeTyped(timed.typed);
                d.mark = timed.typed;
                d.exactTime = timed.exactTime;
            } catch (const Error& e) {
                waitFor(line, ReviewReason::MarkDoesNotFit,
                        QStringLiteral("成绩不符合本项目的成绩格式（%1）：%2").arg(event_->recordUnit, e.message()));
                return false;
            }
            // A finish clears a status, but a test run stays one.
            d.abandon = d.fault = d.midOut = false;
            break;
        }
        case FinishStatus::DidNotStart: // one who did not start has no other flag
            d.mark = QString();
            d.abandon = true;
            d.fault = d.midOut = d.isTest = false;
            break;
        // Like a disqualification, this leaves isTest unset; only DNS clears it.
        case FinishStatus::DidNotFinish:
            d.mark = QString();
            d.midOut = true;
            d.abandon = d.fault = false;
            break;
        case FinishStatus::Disqualified:
            d.mark = QString();
            d.fault = true;
            d.abandon = d.midOut = false;
            break;
        case FinishStatus::NoMark:
            break;
        }
        // Unset flags read as false, so the caption shows only the flag the status sets.
        if (f.status != FinishStatus::Finished)
            line.incoming = statusText({}, d.abandon.value_or(false), d.fault.value_or(false),
                                       d.midOut.value_or(false), d.isTest.value_or(false));
        line.draft = d;
        return true;
    }

    // Two lines naming one entrant both wait: the file does not say which is right.
    static void markRepeats(QList<HeatLine>& lines)
    {
        // Lines without a match have entryId 0 and are not counted.
        QHash<int, int> count;
        for (const HeatLine& l : lines)
            if (l.entryId != 0)
                ++count[l.entryId];
        // Example: three lines naming entry 17 each wait, and the message gives the count 3.
        for (HeatLine& l : lines)
            if (l.entryId != 0 && count.value(l.entryId) > 1)
                waitFor(l, ReviewReason::Repeated, QStringLiteral("文件中有%1行是同一参赛者").arg(count.value(l.entryId)));
    }

    const ResultFile& file_;
    std::optional<MeetEvent> event_;
    std::vector<HeatEntrant> entrants_;
    HeatReading reading_;
};

// Deletes first and then inserts, so the heat's wind is replaced. A file without a wind reading
// removes any wind stored for the heat. RunGroup is written as text.
void storeWind(Db& db, const HeatReading& reading)
{
    const QString heat = QString::number(reading.header.heat);
    db.exec(QStringLiteral("DELETE FROM HeatWind WHERE ItemID=? AND RunGroup=?"), {reading.eventId, heat});
    if (reading.header.wind)
        db.exec(QStringLiteral("INSERT INTO HeatWind(ItemID, RunGroup, Wind) VALUES(?,?,?)"),
                {reading.eventId, heat, *reading.header.wind});
}

} // namespace

HeatReading readHeat(Db& db, const ResultFile& file, const HeatImportOptions& options)
{
    return HeatMatcher(db, file, options).read();
}

HeatReading enterHeat(Db& db, const ResultFile& file, const HeatImportOptions& options)
{
    // The reading and the writes share one transaction, so the writes rely on the same stored
    // state that the reading saw.
    Transaction tx(db);
    HeatReading reading = readHeat(db, file, options);
    // Only ChangesStored lines are promoted. A line that also has an earlier reason, such as
    // LaneDiffers, keeps that reason and stays in review.
    if (options.overwrite) {
        QList<HeatLine> waiting;
        for (const HeatLine& l : std::as_const(reading.review))
            (l.reason == ReviewReason::ChangesStored ? reading.clean : waiting) << l;
        reading.review = waiting;
    }
    QList<ResultDraft> drafts;
    for (const HeatLine& l : std::as_const(reading.clean))
        drafts << *l.draft;
    // eventId 0 means the file named no event that was accepted. Every line then waits and nothing
    // is written, including the wind.
    if (reading.eventId != 0) {
        saveResults(db, reading.eventId, drafts);
        storeWind(db, reading);
    }
    tx.commit();
    // Counts the promoted lines as well as the lines that were clean from the start.
    reading.entered = int(drafts.size());
    return reading;
}

void acceptHeatLine(Db& db, int eventId, const HeatLine& line)
{
    // Lines without a draft cannot be entered: unknown event or heat, unreadable lines, unmatched
    // IDs, and times that do not fit. The message gives the line, the ID and the reason. A line
    // with a draft is saved whatever its reason.
    if (!line.draft)
        throw Error(QStringLiteral("第%1行（编号“%2”）%3，没有可以录入的成绩。").arg(line.line).arg(line.id, line.why));
    saveResults(db, eventId, {*line.draft});
}

ResultFile readResultFile(const QString& path)
{
    QFile file(path);
    // An open failure names the path and the system's error text.
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取文件“%1”：%2").arg(path, file.errorString()));
    try {
        return parseResultFile(file.readAll());
    } catch (const Error& e) {
        // A parse error is thrown again with the path added, keeping its caption and detail.
        throw Error(QStringLiteral("文件“%1”无法读取：%2").arg(path, e.message()), e.caption(), e.detail());
    }
}

} // namespace velmora
