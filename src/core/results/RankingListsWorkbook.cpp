/*
 * Builds the ranking-lists sheet. placedEntrants reads every placed entrant of the meet in one
 * query, grouped by event. RankingListsLayout then writes a title and header, followed by one
 * block for each event that has entrants, in the caller's event order. Entrants land in the column
 * of their place, so tied entrants share cells.
 */
#include "core/results/RankingListsWorkbook.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/marks/MarkDisplay.h"
#include "core/reference/Meet.h"
#include "core/spreadsheet/Sheet.h"

#include <map>

namespace velmora {

namespace {

struct PlacedEntrant {
    int place = 0;
    QString name;
    QString unit;
    QString mark;
    bool newRecord = false;
};

using EntrantsByEvent = std::map<int, QList<PlacedEntrant>>;

// One query for every event: the entrants placed 1 to places, by place.
EntrantsByEvent placedEntrants(Db& db, int meetId, int places)
{
    EntrantsByEvent byEvent;
    // Only places 1 to places are read, from entries neither abandoned nor fouled, in the meet's
    // events with IsPayItem=1. Ordering by GameUnitID within a place fixes the order in which tied
    // names are joined.
    const Rows rows = db.query(
        QStringLiteral("SELECT a.ItemID, to_num(a.StortNO) AS Place, a.UnitName, a.Record, "
                       "a.NewRecord, b.ShortName FROM GameUnit a "
                       "INNER JOIN School b ON a.SchoolID = b.SchoolID "
                       "WHERE to_num(a.StortNO) > 0 AND to_num(a.StortNO) <= ? "
                       "AND a.Abandon=0 AND a.Fault=0 AND a.ItemID IN "
                       "(SELECT GameItemsID FROM GameItems WHERE IsPayItem=1 AND GameID=?) "
                       "ORDER BY a.ItemID, to_num(a.StortNO), a.GameUnitID"),
        {places, meetId});
    // Place comes back from to_num as a number and is cut to a whole number for the column.
    for (const Row& r : rows)
        byEvent[r.toInt(QStringLiteral("ItemID"))].append(
            {static_cast<int>(r.toDouble(QStringLiteral("Place"))), r.text(QStringLiteral("UnitName")),
             r.text(QStringLiteral("ShortName")), r.text(QStringLiteral("Record")),
             r.toBool(QStringLiteral("NewRecord"))});
    return byEvent;
}

QString markText(const PlacedEntrant& entrant)
{
    // A record-breaking mark gets a second line reading "(破纪录)"; any other mark is padded with a
    // space on each side.
    return entrant.newRecord
        ? workbookText(entrant.mark + QStringLiteral("\n(破纪录)"))
        : workbookText(QLatin1Char(' ') + entrant.mark + QLatin1Char(' '));
}

class RankingListsLayout {
public:
    explicit RankingListsLayout(int places) : places_(places) {}

    Sheet write(const QString& meetName, const QList<ScoringEvent>& events,
                const EntrantsByEvent& entrants,
                const std::function<void(int, int)>& progress)
    {
        writeHead(meetName);
        // Rows 1 to 3 hold the title, a merged right-aligned row and the header. Each event block
        // takes three rows plus one left blank, so blocks start at rows 4, 8, 12 and so on.
        int row = 4;
        for (int i = 0; i < events.size(); ++i) {
            const auto found = entrants.find(events[i].id);
            if (found != entrants.end()) {
                writeEvent(row, events[i], found->second);
                row += 4;
            }
            // Called for every event, including those without entrants, so done always reaches
            // total.
            if (progress)
                progress(i + 1, int(events.size()));
        }
        return sheet_;
    }

private:
    // The place columns and the column after them.
    int lastColumn() const { return places_ + 2; }
    // The label column plus the place columns: with 8 places this is columns 1 to 9, and
    // lastColumn is 10, the width the title row is merged over.
    CellRange placesRow(int row) const { return rowRange(row, 1, places_ + 1); }

    void frame(const CellRange& range)
    {
        sheet_.drawInnerLines(range);
        sheet_.drawOutline(range);
    }

    void writeHead(const QString& meetName)
    {
        sheet_.setSheetAlignment(Horizontal::Centre, Vertical::Centre);
        sheet_.setCell(1, 1, meetName + QStringLiteral("各项目前 %1 名列表").arg(places_));
        sheet_.setPrintSetup({QStringLiteral("各项目前%1名").arg(places_), meetName, 1});
        sheet_.setAlignment("A1", Horizontal::Centre);
        sheet_.setFont("A1", {.size = 14, .bold = true});
        sheet_.merge(rowRange(1, 1, lastColumn()));
        sheet_.setRowHeight("A1", 25);
        sheet_.setColumnWidth(columnRange(1, lastColumn()), 10);
        sheet_.merge(rowRange(2, 1, lastColumn()));
        sheet_.setAlignment(rowRange(2, 1, lastColumn()), Horizontal::Right);
        sheet_.setFont(rowRange(3, 1, lastColumn()), {.bold = true});
        sheet_.setCell(3, 1, QStringLiteral("项目名称"));
        for (int place = 1; place <= places_; ++place)
            sheet_.setCell(3, place + 1, QStringLiteral("第 %1 名").arg(place));
        frame(placesRow(3));
    }

    // Names, units and marks on rows r, r + 1 and r + 2.
    void writeEvent(int r, const ScoringEvent& event, const QList<PlacedEntrant>& entrants)
    {
        sheet_.setCell(r, 1, event.label());
        sheet_.setCell(r + 2, 1, QStringLiteral("(") + event.recordUnit + QStringLiteral(")"));
        for (const PlacedEntrant& entrant : entrants) {
            // Column 1 holds the event label, so place 1 goes in column 2.
            const int column = entrant.place + 1;
            append(r, column, entrant.name);
            append(r + 1, column, QStringLiteral("[") + entrant.unit + QStringLiteral("]"));
            // Of tied entrants the mark of the last one stays.
            sheet_.setCell(r + 2, column, markText(entrant));
        }
        // Each of the three rows is framed on its own; the block's fourth row stays blank and
        // unframed.
        for (int row = r; row <= r + 2; ++row)
            frame(placesRow(row));
    }

    // A tie on a place lists its entrants in one cell.
    void append(int row, int column, const QString& text)
    {
        // With two entrants tied on place 3, the second call finds the first name already in the
        // cell and writes "first,second".
        const QString held = sheet_.cellText(row, column);
        sheet_.setCell(row, column, held.isEmpty() ? text : held + QLatin1Char(',') + text);
    }

    int places_;
    Sheet sheet_;
};

} // namespace

Sheet rankingListsWorkbook(Db& db, int meetId, int places, const EventOrder& order,
                           const std::function<void(int, int)>& progress)
{
    // Checked before any query, so an out-of-range count reads nothing.
    if (places < 1 || places > kMaxRankingPlaces)
        throw Error(QStringLiteral("导出的名次数必须在 1 到 %1 之间。").arg(kMaxRankingPlaces));
    const QList<ScoringEvent> events = scoringEvents(db, meetId, order);
    if (events.isEmpty())
        throw Error(QStringLiteral("该比赛暂时没有设置比赛项目 ..."));
    return RankingListsLayout(places).write(loadMeet(db, meetId).name, events,
                                            placedEntrants(db, meetId, places), progress);
}

} // namespace velmora
