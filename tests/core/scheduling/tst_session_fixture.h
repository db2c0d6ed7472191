#pragma once

// A small meet for the session tests: events with one entry per heat text
// given.
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "support/MeetBuilder.h"
#include "support/RefuseWrites.h"
#include "support/TestDb.h"

#include <QDateTime>
#include <QStringList>

namespace velmora::test {

// The event with one entry in each heat listed ("1", "2", … or any text).
inline void addEvent(Db& db, int itemId, int gameId, const QString& kind, const QString& playItem,
                     const QStringList& heats, const QString& ageGroup = QStringLiteral("初中"),
                     const QString& sex = QStringLiteral("男子"))
{
    MeetBuilder build(db);
    build.event({.id = itemId,
                 .meet = gameId,
                 .kind = kind,
                 .item = playItem,
                 .ageGroup = ageGroup,
                 .sex = sex,
                 .runDate = QDateTime(QDate(2024, 5, 1), QTime(8, 0))});
    for (int i = 0; i < heats.size(); ++i)
        build.entry({.id = itemId * 1000 + i,
                     .meet = gameId,
                     .event = itemId,
                     .runGroup = heats[i],
                     .runWay = QString::number(i + 1)});
}

// Heats "1" to "count".
inline QStringList heats(int count)
{
    QStringList h;
    for (int i = 1; i <= count; ++i)
        h << QString::number(i);
    return h;
}

inline QDateTime at(int hour, int minute, int day = 1)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute));
}

} // namespace velmora::test
