/*
 * Builds the results posting sheet of one event. placeCells makes one cell per place and runs one
 * query for each place. heatCells makes one cell per lane of a single heat from one query. Both
 * turn their rows into PostingCell texts through the same helpers for names and marks. The caller
 * pairs the cells with a matching title from placesTitle or heatTitle, then passes them with a
 * PostingSheetHead to postingSheetReport. That function sets the head band as the report title and
 * adds one detail band per cell, flowed kAcross columns wide.
 */
#include "core/documents/PostingSheet.h"

#include "core/data/Db.h"
#include "core/marks/MarkDisplay.h"

namespace velmora {

using namespace report;

namespace {

// Cells per printed row; kCellWidth works out to 200 / 8 = 25 mm.
constexpr int kAcross = 8;
constexpr double kWidth = 200; // 210 less 5 mm each side
constexpr double kCellWidth = kWidth / kAcross;
// PlayerID value that marks a team entry, which prints only its bracketed unit.
constexpr int kTeam = -1;

// Ends on the event filter with a trailing space, so callers can append "AND ..." conditions and
// an ORDER BY; the event id is always the first bound value.
const QString kEntrantsSql = QStringLiteral(
    "SELECT u.UnitName, u.PlayerID, u.Record, u.NewRecord, u.Abandon, u.Fault, u.RunWay, s.ShortName "
    "FROM GameUnit u INNER JOIN School s ON u.SchoolID=s.SchoolID WHERE u.ItemID=? ");

// An athlete gets two lines, the name and then "[unit]"; a team entry gets only the bracketed
// unit.
QString entrantName(const Row& r)
{
    const QString unit = QLatin1Char('[') + r.text(QStringLiteral("ShortName")) + QLatin1Char(']');
    if (r.toInt(QStringLiteral("PlayerID")) == kTeam)
        return unit;
    return r.text(QStringLiteral("UnitName")) + QLatin1Char('\n') + unit;
}

// The second line is added only when NewRecord is set; otherwise the mark is just the posted
// Record text.
QString flaggedMark(const Row& r)
{
    QString mark = postedMark(r.text(QStringLiteral("Record")));
    if (r.toBool(QStringLiteral("NewRecord")))
        mark += QStringLiteral("\n(破记录)");
    return mark;
}

// Abandon is checked first, so an entrant flagged both ways shows only the abandon text and no
// mark; a fault keeps its mark under the fault line.
QString laneMark(const Row& r)
{
    if (r.toBool(QStringLiteral("Abandon")))
        return QStringLiteral("- 弃权 -");
    if (r.toBool(QStringLiteral("Fault")))
        return QStringLiteral("* 犯规 *\n") + flaggedMark(r);
    return flaggedMark(r);
}

// Base height 34 mm covers the name (0–10), title (11–23) and the unit/print-time line (25–31).
Band headBand(const PostingSheetHead& head, const QDateTime& printed)
{
    const Font small{QStringLiteral("宋体"), 10, false};
    Band band{34,
              {TextItem{{0, 0, kWidth, 10}, head.meetName, Font{QStringLiteral("宋体"), 16, true}, Qt::AlignCenter},
               TextItem{{0, 11, kWidth, 12}, head.title, Font{QStringLiteral("宋体"), 20, false}, Qt::AlignCenter},
               TextItem{{0, 25, kWidth / 2, 6}, QStringLiteral("成绩单位：") + head.recordUnit, small},
               TextItem{{kWidth / 2, 25, kWidth / 2, 6},
                        QStringLiteral("打印时间：") + printed.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), small,
                        Qt::AlignRight | Qt::AlignVCenter}}};
    // The wind line sits at 32–38 mm, so the band grows from 34 to 41 mm only when there is wind
    // text.
    if (!head.winds.isEmpty()) {
        band.items.push_back(TextItem{{0, 32, kWidth, 6}, head.winds, small});
        band.height += 7;
    }
    return band;
}

// Each cell is 42 mm high: heading 1–8 mm, a rule at 9 mm, names 10–30 mm and mark 31–41 mm; the
// text boxes are inset 0.5 mm, giving 24 mm inside a 25 mm cell.
Band cellBand(const PostingCell& c)
{
    const double inset = 0.5;
    return {42,
            {TextItem{{0, 1, kCellWidth, 7}, c.heading, Font{QStringLiteral("宋体"), 12, false}, Qt::AlignCenter},
             LineItem{{1, 9}, {kCellWidth - 1, 9}},
             TextItem{{inset, 10, kCellWidth - 2 * inset, 20}, c.names, Font{QStringLiteral("宋体"), 9, true},
                      Qt::AlignCenter},
             TextItem{{inset, 31, kCellWidth - 2 * inset, 10}, c.mark, Font{QStringLiteral("宋体"), 10, false},
                      Qt::AlignCenter}}};
}

} // namespace

std::vector<PostingCell> placeCells(Db& db, int eventId, int places)
{
    std::vector<PostingCell> cells;
    // One query per place from 1 to places; places below 1 gives no cells.
    for (int place = 1; place <= places; ++place) {
        // Fouled and abandoned entrants are filtered out here. StortNO is matched against the
        // place passed as text. GameUnitID order decides which tied row is first and so supplies
        // the mark.
        const Rows rows = db.query(kEntrantsSql + QStringLiteral("AND u.Abandon=0 AND u.Fault=0 AND u.StortNO=? "
                                                                 "ORDER BY u.GameUnitID"),
                                   {eventId, QString::number(place)});
        PostingCell cell{QStringLiteral("第 %1 名").arg(place), {}, {}};
        QStringList names;
        for (const Row& r : rows)
            names << entrantName(r);
        cell.names = names.join(QLatin1Char('\n'));
        // A place with no rows keeps empty names and mark but still gets its heading cell.
        if (!rows.empty())
            cell.mark = flaggedMark(rows.front());
        cells.push_back(cell);
    }
    return cells;
}

std::vector<PostingCell> heatCells(Db& db, int eventId, const QString& heat)
{
    std::vector<PostingCell> cells;
    // Lanes sort numerically through to_num, then by entry id; the heat is compared with RunGroup
    // as text.
    for (const Row& r : db.query(kEntrantsSql + QStringLiteral("AND u.RunGroup=? ORDER BY to_num(u.RunWay), "
                                                               "u.GameUnitID"),
                                 {eventId, heat}))
        cells.push_back({QStringLiteral("第 %1 道").arg(r.text(QStringLiteral("RunWay"))), entrantName(r),
                         laneMark(r)});
    return cells;
}

QString placesTitle(const QString& eventTitle)
{
    return eventTitle + QStringLiteral("成绩排名表");
}

QString heatTitle(const QString& eventTitle, const QString& heat)
{
    return eventTitle + QStringLiteral("第") + heat + QStringLiteral("组成绩表");
}

// The 5 mm margins leave the 200 mm kWidth that every band is laid out to.
Report postingSheetReport(const PostingSheetHead& head, const std::vector<PostingCell>& cells,
                          const QDateTime& printed)
{
    Report report;
    report.page.margins = QMarginsF(5, 5, 5, 5);
    report.page.columns = kAcross;
    report.title = headBand(head, printed);
    for (const PostingCell& c : cells)
        report.body.push_back({BodyKind::Detail, cellBand(c)});
    return report;
}

} // namespace velmora
