#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <utility>

namespace velmora {

class Db;
class Sheet;

struct TableUnit {
    int id = 0;
    QString shortName;
};

struct TableEvent {
    int id = 0;
    QString label; // age group, sex and event
};

// The cross table of scoring events against units that the points-by-event
// and the session results workbooks share.
struct UnitPointsTable {
    QString title;
    QString sheetName;
    QString meetName;
    QList<TableUnit> units;
    QList<TableEvent> events;
    // Points of (event, unit) by their keys, counted without entries that
    // did not start or fouled.
    std::map<std::pair<int, int>, double> points;
};

// The units of the meet by key, each once. Refuses with "还没有参赛单位！"
// when there is none.
QList<TableUnit> tableUnits(Db& db, int meetId);

// The points of every unit in every scoring event of the meet, in one query.
std::map<std::pair<int, int>, double> pointsOfMeet(Db& db, int meetId);

// Title row, units on row 3 from column B, an event on each row after, its
// points where they are above 0; everything framed up to the column after
// the last unit. progress follows the units.
Sheet unitPointsSheet(const UnitPointsTable& table,
                      const std::function<void(int done, int total)>& progress = {});

} // namespace velmora
