/*
 * Fills a UnitPointsTable from the meet's name, units, scoring events in the given order and
 * points, then hands it to unitPointsSheet, which lays out the sheet and reports progress.
 */
#include "core/results/PointsByEventWorkbook.h"

#include "core/reference/Meet.h"
#include "core/results/UnitPointsTable.h"
#include "core/spreadsheet/Sheet.h"

namespace velmora {

Sheet pointsByEventWorkbook(Db& db, int meetId, const EventOrder& order,
                            const std::function<void(int, int)>& progress)
{
    UnitPointsTable table;
    table.title = loadMeet(db, meetId).name;
    table.sheetName = QStringLiteral("各项目单位得分");
    table.meetName = table.title;
    table.units = tableUnits(db, meetId);
    // Each column carries the event's key and its label.
    for (const ScoringEvent& event : scoringEvents(db, meetId, order))
        table.events.append({event.id, event.label()});
    table.points = pointsOfMeet(db, meetId);
    return unitPointsSheet(table, progress);
}

} // namespace velmora
