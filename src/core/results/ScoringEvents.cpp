/*
 * Lists a meet's points-earning events in a chosen sort order, and names the sort fields both for
 * SQL and for grid titles. The order is a list of EventSortField values. fieldName turns each
 * value into a GameItems column, and scoringEvents joins those columns into the ORDER BY clause
 * with GameItemsID always last.
 */
#include "core/results/ScoringEvents.h"

#include "core/data/Db.h"

namespace velmora {

EventOrder defaultEventOrder()
{
    return {EventSortField::Kind, EventSortField::AgeGroup, EventSortField::Sex,
            EventSortField::OrderIndex, EventSortField::RunDate};
}

QString fieldName(EventSortField field)
{
    // RunDate breaks out to the shared return so that every path returns a name, and any value
    // outside the five enumerators also maps to RunDate. fieldTitle follows the same pattern.
    switch (field) {
    case EventSortField::Kind:
        return QStringLiteral("Kind");
    case EventSortField::AgeGroup:
        return QStringLiteral("AgeGroup");
    case EventSortField::Sex:
        return QStringLiteral("Sex");
    case EventSortField::OrderIndex:
        return QStringLiteral("OrderIndex");
    case EventSortField::RunDate:
        break;
    }
    return QStringLiteral("RunDate");
}

QString fieldTitle(EventSortField field)
{
    switch (field) {
    case EventSortField::Kind:
        return QStringLiteral("类别");
    case EventSortField::AgeGroup:
        return QStringLiteral("组别");
    case EventSortField::Sex:
        return QStringLiteral("性别");
    case EventSortField::OrderIndex:
        return QStringLiteral("显示次序");
    case EventSortField::RunDate:
        break;
    }
    return QStringLiteral("比赛时间");
}

QList<ScoringEvent> scoringEvents(Db& db, int meetId, const EventOrder& order)
{
    QStringList sortList;
    for (EventSortField field : order)
        sortList << fieldName(field);
    // The ORDER BY text is built only from fieldName's fixed column names and this key, never from
    // caller-supplied text. A field listed twice simply repeats.
    sortList << QStringLiteral("GameItemsID");
    QList<ScoringEvent> events;
    const Rows rows = db.query(
        QStringLiteral("SELECT GameItemsID, Kind, AgeGroup, Sex, PlayItem, RecordUnit, OrderIndex, "
                       "RunDate FROM GameItems WHERE IsPayItem=1 AND GameID=? ORDER BY ")
            + sortList.join(QLatin1Char(',')),
        {meetId});
    for (const Row& r : rows)
        events.append({r.toInt(QStringLiteral("GameItemsID")), r.text(QStringLiteral("Kind")),
                       r.text(QStringLiteral("AgeGroup")), r.text(QStringLiteral("Sex")),
                       r.text(QStringLiteral("PlayItem")), r.text(QStringLiteral("RecordUnit")),
                       r.toInt(QStringLiteral("OrderIndex")), r.dateTime(QStringLiteral("RunDate"))});
    return events;
}

} // namespace velmora
