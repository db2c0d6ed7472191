#pragma once

// A small meet for the session tests: events with one entry per heat text
// given.
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "support/MeetBuilder.h"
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

// Makes every statement of kind ("INSERT", "UPDATE", "DELETE") on table fail,
// to show that a command leaves nothing half-written.
inline void refuseWrites(Db& db, const QString& table, const QString& kind)
{
    if (isPostgres()) {
        db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_write() RETURNS trigger "
                               "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
        db.exec(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 FOR EACH ROW "
                               "EXECUTE FUNCTION refuse_write()")
                    .arg(table, kind));
    } else {
        db.exec(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(table, kind));
    }
}

} // namespace velmora::test
