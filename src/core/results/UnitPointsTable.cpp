/*
 * Builds the cross table of points by event and unit. tableUnits lists the meet's units,
 * pointsOfMeet sums points per (ItemID, SchoolID), and unitPointsSheet lays a filled
 * UnitPointsTable out in a Sheet. unitPointsSheet looks up each cell with the key (event id, unit
 * id).
 */
#include "core/results/UnitPointsTable.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/spreadsheet/Sheet.h"

namespace velmora {

QList<TableUnit> tableUnits(Db& db, int meetId)
{
    QList<TableUnit> units;
    // DISTINCT keeps one row per unit when GameSchool holds several rows for it in this meet.
    const Rows rows = db.query(
        QStringLiteral("SELECT DISTINCT School.SchoolID, School.ShortName FROM GameSchool "
                       "INNER JOIN School ON GameSchool.SchoolID = School.SchoolID "
                       "WHERE GameSchool.GameID=? ORDER BY School.SchoolID"),
        {meetId});
    for (const Row& r : rows)
        units.append({r.toInt(QStringLiteral("SchoolID")), r.text(QStringLiteral("ShortName"))});
    if (units.isEmpty())
        throw Error(QStringLiteral("还没有参赛单位！"));
    return units;
}

std::map<std::pair<int, int>, double> pointsOfMeet(Db& db, int meetId)
{
    std::map<std::pair<int, int>, double> points;
    // Only the meet's scoring events (IsPayItem=1) count, and entries with Abandon or Fault set
    // are excluded before GetPay is summed.
    const Rows rows = db.query(
        QStringLiteral("SELECT ItemID, SchoolID, SUM(GetPay) AS MyTotal FROM GameUnit "
                       "WHERE Abandon=0 AND Fault=0 AND ItemID IN "
                       "(SELECT GameItemsID FROM GameItems WHERE IsPayItem=1 AND GameID=?) "
                       "GROUP BY ItemID, SchoolID"),
        {meetId});
    for (const Row& r : rows)
        points[{r.toInt(QStringLiteral("ItemID")), r.toInt(QStringLiteral("SchoolID"))}]
            = r.toDouble(QStringLiteral("MyTotal"));
    return points;
}

Sheet unitPointsSheet(const UnitPointsTable& table, const std::function<void(int, int)>& progress)
{
    const int units = int(table.units.size());
    // Column A holds event labels and units start at column B, so the last unit is in column
    // units+1 and lastColumn is one beyond it; for example, 4 units give columns A through F.
    const int lastColumn = units + 2;
    // Row 1 is the title, row 2 a merged right-aligned row, and row 3 the unit names, so events
    // fill rows 4 to 3+events.
    const int lastRow = 3 + int(table.events.size());
    Sheet sheet;
    sheet.setSheetAlignment(Horizontal::Centre, Vertical::Centre);
    sheet.setCell(1, 1, table.title);
    // The units' row heads every page with the title.
    sheet.setPrintSetup({table.sheetName, table.meetName, 3});
    sheet.setFont("A1", {.size = 14, .bold = true});
    sheet.merge(rowRange(1, 1, lastColumn));
    sheet.setRowHeight("A1", 25);
    sheet.setColumnWidth(columnRange(1, lastColumn), 10);
    sheet.merge(rowRange(2, 1, lastColumn));
    sheet.setAlignment(rowRange(2, 1, lastColumn), Horizontal::Right);
    sheet.setFont(rowRange(3, 1, lastColumn), {.bold = true});
    for (int j = 0; j < table.events.size(); ++j)
        sheet.setCell(j + 4, 1, table.events[j].label);
    for (int i = 0; i < units; ++i) {
        const TableUnit& unit = table.units[i];
        sheet.setCell(3, i + 2, unit.shortName);
        for (int j = 0; j < table.events.size(); ++j) {
            const auto found = table.points.find({table.events[j].id, unit.id});
            // A missing or non-positive total leaves the cell empty instead of writing 0.
            if (found != table.points.end() && found->second > 0)
                sheet.setCell(j + 4, i + 2, found->second);
        }
        // progress receives (units done, total units) after each unit's column is filled.
        if (progress)
            progress(i + 1, units);
    }
    const CellRange all(Cell{1, 1}, Cell{lastRow, lastColumn});
    sheet.drawInnerLines(all);
    sheet.drawOutline(all);
    return sheet;
}

} // namespace velmora
