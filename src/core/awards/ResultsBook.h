#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace velmora {

class Db;
class Sheet;

// The check boxes of the age-group book, with the window's defaults.
struct ResultsBookOptions {
    bool byHeat = false;  // "分组成绩"
    bool showTime = false; // "显示时间"
    bool oneFewer = true; // "减一录取": the last scoring place goes unprinted too
};

// The overall results book ("总成绩册") of the events whose age group holds
// the text (every event for an empty one): for each event its components,
// with "分组成绩" its heats (track and swimming events with more than one),
// and always its overall result, entrants by status, place and mark.
// Refuses a meet without such events with "该比赛暂时没有设置比赛项目 ...".
// progress follows the events.
Sheet ageGroupResultsBook(Db& db, int meetId, const QString& ageGroup,
                          const ResultsBookOptions& options,
                          const std::function<void(int done, int total)>& progress = {});

// The results book of one unit ("成绩册"): its entrants in every event it
// entered. Refuses a unit without entries with "该单位没有参与任何比赛项目 ...".
Sheet unitResultsBook(Db& db, int meetId, int unitId,
                      const std::function<void(int done, int total)>& progress = {});

// The units with athletes in the meet, as the book's unit list offers them.
struct BookUnit {
    int id = 0;
    QString shortName;
};
QList<BookUnit> bookUnits(Db& db, int meetId);

} // namespace velmora
