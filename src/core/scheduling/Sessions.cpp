/*
 * Reads, row-locks, saves and deletes Scene rows, each one session of a meet, and reports a
 * missing row with messages::sessionGone(). saveSession takes the order index from the name and
 * cuts the start time down to the minute, then inserts or updates the row in one transaction.
 * deleteSession asks first, then removes the session's SceneItems rows and the Scene row together.
 * lockSession holds its lock only while a transaction that the caller opened is still running.
 */
#include "core/scheduling/Sessions.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"
#include "core/reference/Meet.h"
#include "core/scheduling/SceneNames.h"
#include "core/session/Prompter.h"

namespace velmora {

namespace {

void requireChosenMeet(Db& db, int gameId)
{
    // Only inserts call this check: an update keeps the GameID the row already has.
    if (!findMeet(db, gameId))
        throw Error(QStringLiteral("请先选择运动会。"));
}

} // namespace

QString meetSessionsSql()
{
    return QStringLiteral(
        "SELECT * FROM Scene WHERE GameID=? ORDER BY OrderIndex, RunTime, SceneID");
}

SessionRecord loadSession(Db& db, int sceneId)
{
    const Row row
        = db.first(QStringLiteral("SELECT SceneID, SceneName, GameID, RunTime, OrderIndex "
                                  "FROM Scene WHERE SceneID=?"),
                   {sceneId});
    // An empty row means no Scene row has this id.
    if (row.count() == 0)
        throw Error(messages::sessionGone());
    return {row.toInt(QStringLiteral("SceneID")), row.text(QStringLiteral("SceneName")),
            row.toInt(QStringLiteral("GameID")), row.dateTime(QStringLiteral("RunTime")),
            row.toInt(QStringLiteral("OrderIndex"))};
}

void lockSession(Db& db, int sceneId)
{
    // The dialect's forUpdate suffix makes the existence check also lock the row for the rest of
    // the caller's transaction.
    if (!db.exists(QStringLiteral("SELECT SceneID FROM Scene WHERE SceneID=?") + db.dialect().forUpdate(),
                   {sceneId}))
        throw Error(messages::sessionGone());
}

int saveSession(Db& db, int gameId, std::optional<int> sceneId, const QString& name,
                const QDateTime& runTime)
{
    // A negative index means the name is not one of the accepted session names.
    const int orderIndex = sceneOrderIndex(name);
    if (orderIndex < 0)
        throw Error(QStringLiteral("请选择场次（第一场至第二十场）。"));
    if (!runTime.isValid())
        throw Error(QStringLiteral("请选择开始时间。"));
    // Drops seconds and milliseconds, so 09:30:45.200 is stored as 09:30:00.
    const QDateTime start(runTime.date(), QTime(runTime.time().hour(), runTime.time().minute()));

    const ColumnValues columns{{QStringLiteral("SceneName"), name},
                               {QStringLiteral("RunTime"), start},
                               {QStringLiteral("OrderIndex"), orderIndex}};
    Transaction tx(db);
    int key = 0;
    if (sceneId) {
        key = *sceneId;
        updateRow(db, tables::sessions, key, columns, messages::sessionGone());
    } else {
        requireChosenMeet(db, gameId);
        // GameID is written only on insert, placed in front of the shared columns.
        key = insertRow(db, tables::sessions, ColumnValues{{QStringLiteral("GameID"), gameId}} + columns);
    }
    tx.commit();
    return key;
}

bool deleteSession(Db& db, Prompter& prompter, int sceneId)
{
    // Called only for its check, so a missing session raises an error before the operator is asked
    // anything.
    loadSession(db, sceneId);
    if (!prompter.confirm(QStringLiteral("确定要删除这一场所有信息吗？"), QString(),
                          Prompter::Buttons::OkCancel))
        return false;
    Transaction tx(db);
    // The SceneItems rows are removed before the Scene row, so no item is left pointing at a
    // deleted session.
    db.exec(QStringLiteral("DELETE FROM SceneItems WHERE SceneID=?"), {sceneId});
    db.exec(QStringLiteral("DELETE FROM Scene WHERE SceneID=?"), {sceneId});
    tx.commit();
    return true;
}

} // namespace velmora
