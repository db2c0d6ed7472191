#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora {

class Db;
class Prompter;

// One competition session ("场次") of a meet.
struct SessionRecord {
    int sceneId = 0;
    QString name;
    int gameId = 0;
    QDateTime runTime; // invalid when never set
    int orderIndex = 0;
};

// The sessions list of a meet, in programme order. One bound parameter: the meet.
QString meetSessionsSql();

// Raises velmora::Error when the session does not exist.
SessionRecord loadSession(Db& db, int sceneId);

// Inside a transaction: holds the session's row until it ends, so commands
// changing the session's events run one after the other. Raises
// velmora::Error when the session does not exist.
void lockSession(Db& db, int sceneId);

// The session editor's save: a new session (no id) gets its key from the
// counter and belongs to gameId; an existing one takes the new name and
// start. The name must be one of "第一场" to "第二十场" and decides the
// order index. One transaction; returns the key.
int saveSession(Db& db, int gameId, std::optional<int> sceneId, const QString& name,
                const QDateTime& runTime);

// Asks "确定要删除这一场所有信息吗？"; on OK removes the session and its
// places for events in one transaction (the events' own times stay).
// False when the operator cancels; raises velmora::Error when there is no
// such session.
bool deleteSession(Db& db, Prompter& prompter, int sceneId);

} // namespace velmora
