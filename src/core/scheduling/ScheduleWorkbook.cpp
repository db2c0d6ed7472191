/*
 * Builds the meet's schedule sheet. readSchedule gathers the entrant and heat counts, the events
 * placed in the meet's sessions grouped by session, and the sessions themselves in three queries.
 * scheduleWorkbook then writes a merged title in row 1 and an empty merged row 2. From row 3 on it
 * writes one block per session: a centred banner, then for each category with events a
 * left-aligned banner, the headings and one numbered row per event. A blank row separates blocks.
 */
#include "core/scheduling/ScheduleWorkbook.h"

#include "core/data/Db.h"
#include "core/reference/Meet.h"
#include "core/scheduling/SessionEventCounts.h"
#include "core/scheduling/SessionEvents.h"
#include "core/scheduling/Sessions.h"
#include "core/spreadsheet/Sheet.h"

#include <map>

namespace velmora {

namespace {

// The eight columns A to H match the eight headings.
constexpr int kLastColumn = 8; // H

struct ScheduledEvent {
    QDateTime begin;
    QString kind;
    QString ageGroup;
    QString sex;
    QString playItem;
    bool payItem = false;
    EventCounts counts; // groups: the highest heat number, in every category
};

struct ScheduledSession {
    QString name;
    QDateTime runTime;
    QList<ScheduledEvent> events; // by planned start
};

// The entrants and the highest heat number of every event in the meet's
// sessions, in one query.
std::map<int, EventCounts> countsOfEvents(Db& db, int meetId)
{
    // Events that have no GameUnit rows get no entry here.
    std::map<int, EventCounts> counts;
    const Rows rows = db.query(
        QStringLiteral("SELECT ItemID, COUNT(*) AS ManCount, MAX(to_num(RunGroup)) AS GCount "
                       "FROM GameUnit WHERE ItemID IN (")
            + meetSessionItemsSql() + QStringLiteral(") GROUP BY ItemID"),
        {meetId});
    for (const Row& r : rows)
        counts[r.toInt(QStringLiteral("ItemID"))]
            = {r.toInt(QStringLiteral("ManCount")), static_cast<int>(r.toDouble(QStringLiteral("GCount")))};
    return counts;
}

// Three queries: the sessions, the events placed in them, their counts.
QList<ScheduledSession> readSchedule(Db& db, int meetId)
{
    const std::map<int, EventCounts> counts = countsOfEvents(db, meetId);
    // Keyed by SceneID. The query's ordering keeps each session's events by planned start, then
    // event id.
    std::map<int, QList<ScheduledEvent>> bySession;
    const Rows events = db.query(
        QStringLiteral("SELECT SceneItems.SceneID, SceneItems.BeginTime, GameItems.GameItemsID, "
                       "GameItems.Kind, GameItems.AgeGroup, GameItems.Sex, GameItems.PlayItem, "
                       "GameItems.IsPayItem FROM Scene "
                       "INNER JOIN SceneItems ON SceneItems.SceneID = Scene.SceneID "
                       "INNER JOIN GameItems ON SceneItems.ItemID = GameItems.GameItemsID "
                       "WHERE Scene.GameID=? ORDER BY SceneItems.SceneID, SceneItems.BeginTime, "
                       "GameItems.GameItemsID"),
        {meetId});
    for (const Row& r : events) {
        // An event with no entrants gets zero counts.
        const auto c = counts.find(r.toInt(QStringLiteral("GameItemsID")));
        bySession[r.toInt(QStringLiteral("SceneID"))].append(
            {r.dateTime(QStringLiteral("BeginTime")), r.text(QStringLiteral("Kind")),
             r.text(QStringLiteral("AgeGroup")), r.text(QStringLiteral("Sex")),
             r.text(QStringLiteral("PlayItem")), r.toBool(QStringLiteral("IsPayItem")),
             c == counts.end() ? EventCounts{} : c->second});
    }

    QList<ScheduledSession> sessions;
    // The order of sessions is that of meetSessionsSql. operator[] gives an empty list to a
    // session with no events, which then writes only its banner.
    for (const Row& r : db.query(meetSessionsSql(), {meetId}))
        sessions.append({r.text(QStringLiteral("SceneName")), r.dateTime(QStringLiteral("RunTime")),
                         bySession[r.toInt(QStringLiteral("SceneID"))]});
    return sessions;
}

CellRange wholeRow(int row)
{
    return rowRange(row, 1, kLastColumn);
}

// A merged row of bold 12-point text, 20 points high.
void writeBanner(Sheet& sheet, int row, const QString& text, Horizontal alignment)
{
    sheet.setCell(row, 1, text);
    sheet.merge(wholeRow(row));
    sheet.setAlignment(wholeRow(row), alignment);
    sheet.setFont(wholeRow(row), {.size = 12, .bold = true});
    sheet.setRowHeight(wholeRow(row), 20);
}

void writeHeadings(Sheet& sheet, int row)
{
    const QStringList headings{
        QStringLiteral("次 序"), QStringLiteral("参考时间"), QStringLiteral("组 别"),
        QStringLiteral("性 别"), QStringLiteral("项 目"),    QStringLiteral("组 数"),
        QStringLiteral("人 数"), QStringLiteral("赛 别")};
    for (int c = 0; c < headings.size(); ++c)
        sheet.setCell(row, c + 1, headings[c]);
    sheet.setFont(wholeRow(row), {.bold = true});
}

void writeEvent(Sheet& sheet, int row, int number, const ScheduledEvent& event)
{
    sheet.setCell(row, 1, number);
    sheet.setCell(row, 2, event.begin.toString(QStringLiteral("HH:mm")));
    sheet.setCell(row, 3, event.ageGroup);
    sheet.setCell(row, 4, event.sex);
    sheet.setCell(row, 5, event.playItem);
    sheet.setCell(row, 6, event.counts.groups);
    sheet.setCell(row, 7, event.counts.entrants);
    // A pay item is listed as the final (决赛), anything else as a preliminary (预赛).
    sheet.setCell(row, 8, event.payItem ? QStringLiteral("决赛") : QStringLiteral("预赛"));
}

// Returns the last row of the block.
int writeSession(Sheet& sheet, int row, const ScheduledSession& session)
{
    writeBanner(sheet, row,
                session.name + QStringLiteral("   ")
                    + session.runTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                Horizontal::Centre);
    // Categories appear in sessionCategories order, and events of any other kind are left out. The
    // numbering restarts at 1 in each category.
    for (const QString& kind : sessionCategories()) {
        QList<ScheduledEvent> ofKind;
        for (const ScheduledEvent& event : session.events)
            if (event.kind == kind)
                ofKind.append(event);
        if (ofKind.isEmpty())
            continue;
        writeBanner(sheet, ++row, kind, Horizontal::Left);
        writeHeadings(sheet, ++row);
        for (int i = 0; i < ofKind.size(); ++i)
            writeEvent(sheet, ++row, i + 1, ofKind[i]);
    }
    return row;
}

} // namespace

std::optional<Sheet> scheduleWorkbook(Db& db, int meetId)
{
    const QList<ScheduledSession> sessions = readSchedule(db, meetId);
    if (sessions.isEmpty())
        return std::nullopt;
    const Meet meet = loadMeet(db, meetId);
    Sheet sheet;
    sheet.setSheetAlignment(Horizontal::Centre, Vertical::Centre);
    sheet.setCell(1, 1, meet.name + QStringLiteral("竞赛日程"));
    sheet.setPrintSetup({QStringLiteral("竞赛日程"), meet.name, 1});
    sheet.setFont("A1", {.size = 14, .bold = true});
    sheet.merge("A1:H1");
    sheet.setRowHeight("A1:H1", 25);
    sheet.merge("A2:H2");
    sheet.setRowHeight("A2:H2", 20);
    int row = 3;
    for (const ScheduledSession& session : sessions)
        row = writeSession(sheet, row, session) + 2;
    return sheet;
}

} // namespace velmora
