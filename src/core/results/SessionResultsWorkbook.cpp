/*
 * Assembles a UnitPointsTable for one session and renders it as a sheet. The session is loaded
 * first, and its events are checked before anything else is read. The meet name, units, scoring
 * events and points are all read for the session's meet (gameId). unitPointsSheet does the layout
 * and reports progress.
 */
#include "core/results/SessionResultsWorkbook.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/reference/Meet.h"
#include "core/results/ScoringEvents.h"
#include "core/results/UnitPointsTable.h"
#include "core/scheduling/Sessions.h"
#include "core/spreadsheet/Sheet.h"

namespace velmora {

namespace {

bool hasEvents(Db& db, int sessionId)
{
    // This passes when any placed event exists in GameItems, scoring or not. So a session whose
    // events are all non-scoring passes, and then gets an empty event list.
    return db.exists(QStringLiteral("SELECT SceneItems.ItemID FROM SceneItems "
                                    "INNER JOIN GameItems ON SceneItems.ItemID = GameItems.GameItemsID "
                                    "WHERE SceneItems.SceneID=?"),
                     {sessionId});
}

// An event placed twice in the session is listed twice.
QList<TableEvent> sessionScoringEvents(Db& db, int sessionId, int meetId)
{
    QList<TableEvent> events;
    // Filtering on GameID too keeps out events of another meet, even if they are placed in this
    // session. Events sort by display order, then by id.
    const Rows rows = db.query(
        QStringLiteral("SELECT GameItems.GameItemsID, GameItems.AgeGroup, GameItems.Sex, "
                       "GameItems.PlayItem FROM SceneItems "
                       "INNER JOIN GameItems ON SceneItems.ItemID = GameItems.GameItemsID "
                       "WHERE GameItems.IsPayItem=1 AND SceneItems.SceneID=? AND GameItems.GameID=? "
                       "ORDER BY GameItems.OrderIndex, GameItems.GameItemsID"),
        {sessionId, meetId});
    for (const Row& r : rows) {
        // A ScoringEvent is built only to reuse label(). For example, "U18", "男" and "100米" give
        // "U18男100米".
        const ScoringEvent event{.id = r.toInt(QStringLiteral("GameItemsID")),
                                 .ageGroup = r.text(QStringLiteral("AgeGroup")),
                                 .sex = r.text(QStringLiteral("Sex")),
                                 .playItem = r.text(QStringLiteral("PlayItem"))};
        events.append({event.id, event.label()});
    }
    return events;
}

} // namespace

Sheet sessionResultsWorkbook(Db& db, int sessionId, const std::function<void(int, int)>& progress)
{
    const SessionRecord session = loadSession(db, sessionId);
    if (!hasEvents(db, sessionId))
        throw Error(QStringLiteral("该场次还没有任何项目，请进行场次设置"));
    UnitPointsTable table;
    table.meetName = loadMeet(db, session.gameId).name;
    // With meet "市运会" and session "第一场", the title reads "市运会第一场参赛单位得分明细表" and the sheet name
    // "第一场得分明细".
    table.title = table.meetName + session.name + QStringLiteral("参赛单位得分明细表");
    table.sheetName = session.name + QStringLiteral("得分明细");
    table.units = tableUnits(db, session.gameId);
    table.events = sessionScoringEvents(db, sessionId, session.gameId);
    table.points = pointsOfMeet(db, session.gameId);
    return unitPointsSheet(table, progress);
}

} // namespace velmora
