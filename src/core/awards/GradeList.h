#pragma once

#include "core/marks/Direction.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmora {

class Db;

// The athlete grades, in the order the window offers them; each names its
// standard column of SporterClass.
struct Grade {
    QString name;   // "国际健将", "运动健将", "一级", "二级", "三级", "少年级"
    QString column; // IntExSporter, ExSporter, C1, C2, C3, CY
};
const std::vector<Grade>& grades();
// Refuses a name that is no grade.
Grade gradeByName(const QString& name);

enum class Timing { Hand, Electronic };

// One qualifying entrant, as the list shows it and the certificate prints it.
struct GradeRow {
    QString itemKind; // the event's Kind, or "全能" for a combined event
    QString pShort;   // the event name without "决赛"
    QString pSex;
    QString runDate; // "2026年05月04日"
    QString playItem; // age group, sex and event name
    QString unitName;
    QString shortName;
    QString record; // shortened as certificates print it
    QString place;
    QString heat;
    QString lane;
    QString standard; // the grade standard met
};

// Every competition session of every meet, in their order.
struct SessionChoice {
    int id = 0;
    QString name;
};
std::vector<SessionChoice> allSessions(Db& db);

// Whether the mark reaches the standard: at least as good, both read as
// numbers of the event's unit whatever their padding or minutes part. An
// empty standard or mark never does.
bool meetsStandard(const QString& record, const QString& standard, Direction direction);

// The event name a standard is filed under: every "决赛" removed.
QString standardEventName(const QString& playItem);

// The entrants of the session's finished events whose marks reach the
// grade's standard for their event name, sex and timing, event by event.
// Non-starters, fouls, retirements and entries without a mark never
// qualify; an event without a standard lists nobody.
std::vector<GradeRow> gradeRows(Db& db, int sceneId, const Grade& grade, Timing timing);

} // namespace velmora
