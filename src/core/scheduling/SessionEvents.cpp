/*
 * Holds the SQL texts and the one write used by the sessions window: its category tabs, a
 * session's events, the meet's placed events as a subquery, removal of places, open meets and
 * unplaced events.
 */
#include "core/scheduling/SessionEvents.h"

#include "core/data/BindMarks.h"
#include "core/data/Db.h"

namespace velmora {

const QStringList& sessionCategories()
{
    // The order here is also the order of the categories in the schedule workbook.
    static const QStringList kinds
        = {QStringLiteral("径赛"), QStringLiteral("田赛"), QStringLiteral("游泳")};
    return kinds;
}

QString sessionEventsSql()
{
    return QStringLiteral(
        "SELECT SceneItems.SceneID, SceneItems.BeginTime, SceneItems.OverTime, SceneItems.ItemID, "
        "GameItems.Kind, GameItems.AgeGroup, GameItems.Sex, Game.GameName, GameItems.PlayItem, "
        "GameItems.RunDate, GameItems.IsPayItem "
        "FROM SceneItems INNER JOIN GameItems ON SceneItems.ItemID = GameItems.GameItemsID "
        "INNER JOIN Game ON GameItems.GameID = Game.GameID "
        "WHERE SceneItems.SceneID=? AND GameItems.Kind=? ORDER BY SceneItems.BeginTime");
}

QString meetSessionItemsSql()
{
    return QStringLiteral("SELECT SceneItems.ItemID FROM SceneItems INNER JOIN Scene "
                          "ON SceneItems.SceneID = Scene.SceneID WHERE Scene.GameID=?");
}

int removeSessionEvents(Db& db, int sceneId, const QList<int>& itemIds)
{
    // Returns before any transaction is opened.
    if (itemIds.isEmpty())
        return 0;
    // The bound values follow the statement's marks: the session first, then the ids in the order
    // given.
    Params params{sceneId};
    for (const int id : itemIds)
        params << id;
    Transaction tx(db);
    const int removed
        = db.exec(QStringLiteral("DELETE FROM SceneItems WHERE SceneID=? AND ItemID IN (%1)")
                      .arg(bindMarks(itemIds.size())),
                  params);
    tx.commit();
    return removed;
}

QString schedulableMeetsSql()
{
    return QStringLiteral("SELECT * FROM Game WHERE GameStatus=0 ORDER BY GameID DESC");
}

QString unscheduledEventsSql()
{
    // NULL ItemIDs are filtered out because a NULL in a NOT IN subquery would make it match no
    // rows at all.
    return QStringLiteral("SELECT * FROM VGameItems WHERE GameItemsID NOT IN "
                          "(SELECT ItemID FROM SceneItems WHERE ItemID IS NOT NULL) "
                          "AND GameID=? ORDER BY PlayItem, Kind, Sex, AgeGroup");
}

} // namespace velmora
