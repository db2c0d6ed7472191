#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace velmora {

class Db;

// The fields the workbook windows sort the scoring events by, in the
// order of their grid's titles.
enum class EventSortField { Kind, AgeGroup, Sex, OrderIndex, RunDate };
using EventOrder = QList<EventSortField>;

// "类别", "组别", "性别", "显示次序", "比赛时间".
EventOrder defaultEventOrder();
// The column of GameItems: "Kind", "AgeGroup", …
QString fieldName(EventSortField field);
// The grid title: "类别", "组别", …
QString fieldTitle(EventSortField field);

// A meet event that earns points (IsPayItem).
struct ScoringEvent {
    int id = 0;
    QString kind;
    QString ageGroup;
    QString sex;
    QString playItem;
    QString recordUnit;
    int orderIndex = 0;
    QDateTime runDate;

    // Age group, sex and event run together, as the workbooks name it.
    QString label() const { return ageGroup + sex + playItem; }
};

// The meet's scoring events in the given order (the event's key last, so
// equal events keep one order). An empty order sorts by key alone.
QList<ScoringEvent> scoringEvents(Db& db, int meetId, const EventOrder& order);

} // namespace velmora
