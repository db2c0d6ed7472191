#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

class Db;

// One entry's result as the results window lists it.
struct ResultLine {
    int entryId = 0;
    QString heat;
    QString lane;
    QString number; // the athlete's, or the unit's for a team entry
    QString name;
    QString unit;   // the unit's short name
    QString mark;   // as stored
    QStringList flags; // the captions of the flags set: "弃权", "犯规", "中退", "测试"
    QString place;
    double points = 0;
};

// The event's entries in the results window's order: valid entries first,
// then by place, heat and lane. Refuses an unknown event.
std::vector<ResultLine> resultLines(Db& db, int eventId);

} // namespace velmora
