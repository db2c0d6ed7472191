/*
 * Lays out a meet's results books as a spreadsheet Sheet, either for one age group or for one
 * unit. The public functions load BookData, refuse an empty event list and hand the data to a
 * ResultsBookLayout used once, whose ageGroupBook or unitBook writes a two-row head and then,
 * event by event, blocks of a title row, a header row and result rows, moving one row cursor down
 * the sheet. The row builders turn entries into lists of CellValue whose order must match the
 * header chosen for the same event. After each event the optional progress callback gets the
 * events done and the total.
 */
#include "core/awards/ResultsBook.h"

#include "core/Error.h"
#include "core/awards/ResultsBookData.h"
#include "core/data/Db.h"
#include "core/documents/TeamNames.h"
#include "core/marks/MarkDisplay.h"
#include "core/reference/Meet.h"
#include "core/spreadsheet/Sheet.h"

#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <map>

namespace velmora {

namespace {

// Blocks span columns 1 to 8 (A to H), eight being the widest header.
constexpr int kLastColumn = 8; // H
const QString kField = QStringLiteral("田赛");
// Nine spaces, the gap between the parts of a block title.
const QString kSpacing = QStringLiteral("         ");

using BookRow = QList<CellValue>;

// Centred is used for component headers, CentredBold for heat headers and Bold for overall and
// unit headers; writeBlock reads it.
enum class HeaderStyle { Centred, CentredBold, Bold };

// Heats and lanes belong to races: track and swimming events.
bool isRace(const QString& kind)
{
    return kind == QStringLiteral("径赛") || kind == QStringLiteral("游泳");
}

QString heatAndLane(const QString& kind, const QString& heat, const QString& lane)
{
    // Heat 2, lane 5 gives "'2/5"; other kinds have no heats or lanes and give an empty text.
    return isRace(kind) ? QString(QLatin1Char('\'') % heat % QLatin1Char('/') % lane) : QString();
}

QString pointsText(double points)
{
    // Whole points, the usual case, are written without the cost of
    // formatting a double; they come out the same.
    if (points == std::trunc(points) && std::abs(points) < 1e6)
        return compactMark(QString::number(qint64(points)));
    return compactMark(QString::number(points));
}

QString numeral(int orderIndex)
{
    static const QStringList words{"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    // 1 to 10 give the listed numerals; 0, negatives and 11 upward fall back to digits, so 11
    // gives "11".
    return orderIndex >= 1 && orderIndex <= words.size() ? words[orderIndex - 1]
                                                         : QString::number(orderIndex);
}

QString remark(const BookEntry& e)
{
    // Only one note is shown, and the checks run in priority order: a new record hides every
    // status flag, and a test hides midOut, abandon and fault.
    if (e.newRecord)
        return QStringLiteral("创记录");
    if (e.isTest)
        return QStringLiteral("* 测试 *");
    if (e.midOut)
        return QStringLiteral("- 中退 -");
    if (e.abandon)
        return QStringLiteral("- 弃权 -");
    return e.fault ? QStringLiteral("* 犯规 *") : QString();
}

QString unitRemark(const BookEntry& e)
{
    // Like remark, but the unit book shows no test or midOut note.
    if (e.newRecord)
        return QStringLiteral("创记录");
    if (e.abandon)
        return QStringLiteral("- 弃权 -");
    return e.fault ? QStringLiteral("* 犯规 *") : QString();
}

QString componentRemark(const BookComponentResult& r)
{
    if (r.abandon)
        return QStringLiteral("- 弃权 -");
    return r.fault ? QStringLiteral("* 犯规 *") : QString();
}

using Flag = bool BookEntry::*;

using HeatEntrants = QList<const BookEntry*>;

// Each heat's entrants by the heat's own order of the status flags, then
// place; the book's order (ending in the mark) stays among equals.
std::map<QString, HeatEntrants> entrantsByHeat(const BookEvent& event)
{
    // The map orders heats by their text, but the layout walks event.heats and only looks heats up
    // here, so that order never shows.
    std::map<QString, HeatEntrants> byHeat;
    for (const BookEntry& e : event.entries)
        byHeat[e.heat].append(&e);
    // The sort keys in order: within a heat, entrants without isTest go first, then those without
    // fault, midOut and abandon; the first flag that differs decides.
    static constexpr Flag flags[] = {&BookEntry::isTest, &BookEntry::fault, &BookEntry::midOut,
                                     &BookEntry::abandon};
    for (auto& [heat, entrants] : byHeat)
        std::stable_sort(entrants.begin(), entrants.end(), [](const BookEntry* a, const BookEntry* b) {
            for (const Flag flag : flags)
                if (a->*flag != b->*flag)
                    return b->*flag;
            return a->placeNumber < b->placeNumber;
        });
    return byHeat;
}

class ResultsBookLayout {
public:
    // Both are held by reference: the layout must not outlive the data and callback passed in,
    // which the public functions ensure by using it as a temporary.
    ResultsBookLayout(const BookData& data, const std::function<void(int, int)>& progress)
        : data_(data), progress_(progress)
    {
    }

    Sheet ageGroupBook(const QString& title, const ResultsBookOptions& options)
    {
        writeHead(title);
        forEachEvent([&](const BookEvent& event) {
            for (const BookComponent& c : event.components)
                writeBlock(componentTitle(event, c), componentHeader(), HeaderStyle::Centred,
                           ageGroupComponentRows(c), true);
            // Heat blocks come only when asked, for events not of the field kind, and with at
            // least two heats; a single heat would only repeat the overall block.
            const bool heatBlocks = options.byHeat && event.kind != kField && event.heats.size() > 1;
            if (heatBlocks) {
                const std::map<QString, HeatEntrants> byHeat = entrantsByHeat(event);
                for (const QString& heat : event.heats) {
                    // A heat listed for the event but without entrants here still gets its title
                    // and header, with no rows.
                    const auto entrants = byHeat.find(heat);
                    writeBlock(withWind(heatTitle(event, heat, options.showTime), windsLine(event.winds, heat)),
                               heatHeader(event), HeaderStyle::CentredBold,
                               entrants == byHeat.end() ? QList<BookRow>() : heatRows(event, entrants->second),
                               true);
                }
            }
            // Heat blocks carry their own wind; the overall title names them all.
            writeBlock(withWind(overallTitle(event, options.showTime), heatBlocks ? QString() : windsLine(event.winds)),
                       overallHeader(event), HeaderStyle::Bold, overallRows(event, options.oneFewer), true);
        });
        // A layout writes one book: the sheet leaves with it, uncopied.
        return std::move(sheet_);
    }

    Sheet unitBook(const QString& title)
    {
        writeHead(title);
        forEachEvent([&](const BookEvent& event) {
            for (const BookComponent& c : event.components)
                writeBlock(componentTitle(event, c), unitComponentHeader(), HeaderStyle::Centred,
                           unitComponentRows(c), true);
            // The unit block's title always carries the event time, after eleven spaces, and no
            // empty row follows it, so the unit's events sit back to back.
            writeBlock(withWind(event.label() + QString(11, QLatin1Char(' ')) + timeText(event), unitWinds(event)),
                       unitHeader(event), HeaderStyle::Bold, unitRows(event), false);
        });
        return std::move(sheet_);
    }

private:
    template <typename Write>
    void forEachEvent(Write write)
    {
        for (int i = 0; i < data_.events.size(); ++i) {
            write(data_.events[i]);
            // Called after each event with the count done, so the last call reports the total of
            // the total.
            if (progress_)
                progress_(i + 1, int(data_.events.size()));
        }
    }

    void writeHead(const QString& title)
    {
        // Row 1 holds the title and row 2 stays an empty merged row; the row cursor starts at 3,
        // below them.
        sheet_.setSheetAlignment(Horizontal::Centre, Vertical::Centre);
        sheet_.setCell(1, 1, title);
        sheet_.setAlignment("A1", Horizontal::Centre);
        sheet_.setFont("A1", {.size = 14, .bold = true});
        sheet_.merge("A1:H1");
        sheet_.setRowHeight("A1", 25);
        sheet_.merge("A2:H2");
        sheet_.setRowHeight("A2", 20);
    }

    // A title row, a header row, the result rows and, when asked, an empty row.
    void writeBlock(const QString& title, const QStringList& header, HeaderStyle style,
                    const QList<BookRow>& rows, bool emptyRowAfter)
    {
        const CellRange titleRow = rowRange(row_, 1, kLastColumn);
        sheet_.setCell(row_, 1, title);
        // Merged across A to H before styling, so the whole title sits in one cell.
        sheet_.merge(titleRow);
        sheet_.setAlignment(titleRow, Horizontal::Left);
        sheet_.setEdgeColour(titleRow, Edge::Left, rgb(255, 255, 255));
        sheet_.setEdgeColour(titleRow, Edge::Right, rgb(255, 255, 255));
        sheet_.drawOutline(titleRow);
        ++row_;
        const CellRange headerRow = rowRange(row_, 1, kLastColumn);
        // Header cells start at column 1; a shorter header leaves the rest empty, while the
        // styling below still spans A to H.
        for (int c = 0; c < header.size(); ++c)
            sheet_.setCell(row_, c + 1, header[c]);
        // Centred and CentredBold centre the header; CentredBold and Bold make it bold.
        if (style != HeaderStyle::Bold)
            sheet_.setAlignment(headerRow, Horizontal::Centre);
        if (style != HeaderStyle::Centred)
            sheet_.setFont(headerRow, {.bold = true});
        ++row_;
        for (const BookRow& cells : rows) {
            for (int c = 0; c < cells.size(); ++c)
                setValue(row_, c + 1, cells[c]);
            ++row_;
        }
        if (emptyRowAfter)
            ++row_;
    }

    // Result rows are fresh: an empty text needs no cell.
    void setValue(int row, int column, const CellValue& value)
    {
        // Empty texts are skipped and a double is written as a number; a CellValue holding
        // anything else writes nothing.
        if (const auto* text = std::get_if<QString>(&value); text && !text->isEmpty())
            sheet_.setCell(row, column, *text);
        else if (const auto* number = std::get_if<double>(&value))
            sheet_.setCell(row, column, *number);
    }

    static QString timeText(const BookEvent& event)
    {
        // Date and time to the minute.
        return event.runDate.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    }

    static QString withWind(const QString& title, const QString& winds)
    {
        return winds.isEmpty() ? title : title + kSpacing + winds;
    }

    // The winds of the heats the unit's entrants ran in.
    static QString unitWinds(const BookEvent& event)
    {
        // Only the winds of heats that one of the listed entrants ran in; in a unit's book the
        // entries are the unit's, so other heats' winds are left out.
        std::vector<HeatWind> ran;
        for (const HeatWind& w : event.winds)
            if (std::any_of(event.entries.begin(), event.entries.end(),
                            [&w](const BookEntry& e) { return w.isHeat(e.heat); }))
                ran.push_back(w);
        return windsLine(ran);
    }

    static QString componentTitle(const BookEvent& event, const BookComponent& c)
    {
        // The event label, then the component's numeral and its item: orderIndex 2 gives the
        // numeral for two.
        return event.label() + QStringLiteral("   之") + numeral(c.orderIndex) + QStringLiteral("   ")
            + c.item;
    }

    static QString heatTitle(const BookEvent& event, const QString& heat, bool showTime)
    {
        const QString title = event.label() + kSpacing + QStringLiteral("第") + heat + QStringLiteral("组");
        return showTime ? title + kSpacing + timeText(event) : title;
    }

    static QString overallTitle(const BookEvent& event, bool showTime)
    {
        // Begins with the event's OrderIndex, so event 3 reads "3. " and then its label.
        const QString title = QString::number(event.orderIndex) + QStringLiteral(". ") + event.label()
            + kSpacing + QStringLiteral("综合成绩");
        return showTime ? title + kSpacing + timeText(event) : title;
    }

    static QStringList componentHeader()
    {
        return {"名  次", "组  道", "编  号", "姓  名", "单  位", "成  绩", "分  值", "备  注"};
    }

    static QStringList unitComponentHeader()
    {
        return {"名  次", "道  次", "比赛号", "姓  名", "成  绩", "分  数", "备  注"};
    }

    static QStringList heatHeader(const BookEvent& event)
    {
        if (event.payItem)
            return {"名  次", "组  道", "比赛号", "姓  名", "单  位", "成  绩", "得  分", "备  注"};
        return {"道  次", "编  号", "姓  名", "单  位", "成  绩", "备  注"};
    }

    static QStringList overallHeader(const BookEvent& event)
    {
        const QStringList header{"组/道", "编  号", "姓  名", "单  位", "成  绩", "备  注"};
        if (!event.payItem)
            return header;
        // Scoring events lead with the place and put points before the remark: the first five
        // columns, then points and remark, eight in all.
        return QStringList{"名  次"} + header.mid(0, 5) + QStringList{"得  分", "备  注"};
    }

    static QStringList unitHeader(const BookEvent& event)
    {
        if (event.payItem)
            return {"名  次", "道  次", "比赛号", "姓  名", "成  绩", "得  分", "备  注"};
        return {"道  次", "比赛号", "姓  名", "成  绩", "备  注"};
    }

    static QList<BookRow> ageGroupComponentRows(const BookComponent& c)
    {
        QList<BookRow> rows;
        for (const BookComponentResult& r : c.results)
            rows.append({r.place, heatAndLane(r.kind, r.heat, r.lane), r.playerNo, r.name, r.unit,
                         workbookText(compactMark(r.record)), r.points, componentRemark(r)});
        return rows;
    }

    static QList<BookRow> unitComponentRows(const BookComponent& c)
    {
        QList<BookRow> rows;
        for (const BookComponentResult& r : c.results)
            rows.append({r.place, isRace(r.kind) ? r.lane : QString(), r.playerNo, r.name,
                         compactMark(r.record), pointsText(r.points), componentRemark(r)});
        return rows;
    }

    QString nameOf(const BookEvent& event, const BookEntry& e) const
    {
        if (!event.team)
            return e.name;
        // Team events show the members from data_.members, keyed by entry id; an entry without
        // members gets an empty name.
        const auto found = data_.members.find(e.id);
        return found == data_.members.end() ? QString() : teamNamesText(found->second);
    }

    static QString numberOf(const BookEvent& event, const BookEntry& e)
    {
        // A team entry has no player number of its own.
        return event.team ? QString() : e.playerNo;
    }

    QList<BookRow> heatRows(const BookEvent& event, const HeatEntrants& entrants) const
    {
        QList<BookRow> rows;
        rows.reserve(entrants.size());
        for (const BookEntry* entrant : entrants) {
            const BookEntry& e = *entrant;
            const QString mark = workbookText(compactMark(e.record));
            // Scoring events fill heatHeader's eight columns, others its six; the row must make
            // the same choice as the header.
            if (event.payItem)
                rows.append({e.place, heatAndLane(event.kind, e.heat, e.lane), numberOf(event, e),
                             nameOf(event, e), e.unit, mark, pointsText(e.points), remark(e)});
            else
                rows.append({isRace(event.kind) ? e.lane : QString(), numberOf(event, e),
                             nameOf(event, e), e.unit, mark, remark(e)});
        }
        return rows;
    }

    // Places up to the event's Config are printed; with oneFewer the last
    // of them is not either.
    static QString shownPlace(const BookEvent& event, const BookEntry& e, bool oneFewer)
    {
        // Empty places and places beyond Config are blanked, and with oneFewer the place equal to
        // Config too: with Config 8 and oneFewer, places 1 to 7 print.
        if (e.place.isEmpty() || e.placeNumber > event.places
            || (oneFewer && e.placeNumber == event.places))
            return {};
        return e.place;
    }

    QList<BookRow> overallRows(const BookEvent& event, bool oneFewer) const
    {
        QList<BookRow> rows;
        rows.reserve(event.entries.size());
        for (const BookEntry& e : event.entries) {
            BookRow row;
            row.reserve(8);
            if (event.payItem)
                row << shownPlace(event, e, oneFewer);
            // The player number gets the same leading apostrophe as heat and lane; team events
            // leave it empty.
            row << heatAndLane(event.kind, e.heat, e.lane)
                << (event.team ? QString() : QString(QLatin1Char('\'') % e.playerNo)) << nameOf(event, e)
                << e.unit << workbookText(compactMark(e.record));
            if (event.payItem)
                row << pointsText(e.points);
            row << remark(e);
            rows.append(std::move(row));
        }
        return rows;
    }

    QList<BookRow> unitRows(const BookEvent& event) const
    {
        QList<BookRow> rows;
        for (const BookEntry& e : event.entries) {
            // The lane only for races; unit rows use unitRemark and a mark without workbookText.
            const QString lane = isRace(event.kind) ? e.lane : QString();
            const QString mark = compactMark(e.record);
            if (event.payItem)
                rows.append({e.place, lane, numberOf(event, e), nameOf(event, e), mark,
                             pointsText(e.points), unitRemark(e)});
            else
                rows.append({lane, numberOf(event, e), nameOf(event, e), mark, unitRemark(e)});
        }
        return rows;
    }

    const BookData& data_;
    const std::function<void(int, int)>& progress_;
    Sheet sheet_;
    // The next sheet row to write; rows 1 and 2 belong to writeHead.
    int row_ = 3;
};

QString unitShortName(Db& db, int unitId)
{
    return db.scalar(QStringLiteral("SELECT ShortName FROM School WHERE SchoolID=?"), {unitId})
        .toString();
}

} // namespace

Sheet ageGroupResultsBook(Db& db, int meetId, const QString& ageGroup,
                          const ResultsBookOptions& options,
                          const std::function<void(int, int)>& progress)
{
    const BookData data = ageGroupBookData(db, meetId, ageGroup);
    // Checked before the meet is loaded, so an empty book never reaches the layout.
    if (data.events.isEmpty())
        throw Error(QStringLiteral("该比赛暂时没有设置比赛项目 ..."));
    const QString meetName = loadMeet(db, meetId).name;
    // The layout is a temporary, so its references to data and progress stay valid for its whole
    // life.
    Sheet book = ResultsBookLayout(data, progress).ageGroupBook(meetName + QStringLiteral("总成绩册"), options);
    book.setPrintSetup({ageGroup + QStringLiteral("总成绩册"), meetName, 1});
    return book;
}

Sheet unitResultsBook(Db& db, int meetId, int unitId, const std::function<void(int, int)>& progress)
{
    const BookData data = unitBookData(db, meetId, unitId);
    if (data.events.isEmpty())
        throw Error(QStringLiteral("该单位没有参与任何比赛项目 ..."));
    const QString meetName = loadMeet(db, meetId).name;
    const QString unitBook = unitShortName(db, unitId) + QStringLiteral("成绩册");
    // The unit title takes two lines: the meet name, then the unit's short name with the book
    // word.
    Sheet book = ResultsBookLayout(data, progress).unitBook(meetName + QLatin1Char('\n') + unitBook);
    book.setPrintSetup({unitBook, meetName, 1});
    return book;
}

QList<BookUnit> bookUnits(Db& db, int meetId)
{
    QList<BookUnit> units;
    // DISTINCT over short name and id lists each unit with players in the meet once, ordered by
    // id.
    const Rows rows = db.query(
        QStringLiteral("SELECT DISTINCT School.ShortName, School.SchoolID FROM Player "
                       "INNER JOIN School ON Player.SchoolID = School.SchoolID "
                       "WHERE Player.GameID=? ORDER BY School.SchoolID"),
        {meetId});
    for (const Row& r : rows)
        units.append({r.toInt(QStringLiteral("SchoolID")), r.text(QStringLiteral("ShortName"))});
    return units;
}

} // namespace velmora
