// Small meets for the meet-setup tests: meets, dictionary events with their
// component definitions, units, and the session of the current meet; rows
// as text and the message of a refused command.
#pragma once

#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/session/SessionContext.h"
#include "support/MeetBuilder.h"
#include "support/Refusal.h"

#include <QDateTime>
#include <QStringList>

namespace velmora::test {

struct DictionaryEvent {
    QString name;
    QString unit = QStringLiteral("秒.毫秒");
    bool team = false;
    bool combined = false;
    QString kind = QStringLiteral("径赛");
    QString ageGroup = QStringLiteral("初中组");
    QString sex = QStringLiteral("男子");
};

inline int addDictionaryEvent(Db& db, const DictionaryEvent& e)
{
    const bool larger = e.unit == QStringLiteral("米") || e.unit == QStringLiteral("(分数)");
    return MeetBuilder(db).dictionaryEvent(
        {.kind = e.kind,
         .ageGroup = e.ageGroup,
         .item = e.name,
         .sex = e.sex,
         .team = e.team,
         .combined = e.combined,
         .recordUnit = e.unit,
         .largerIsBetter = larger,
         .record = QStringLiteral("00.00"),
         .remark = QStringLiteral("字典备注"),
         .mask = larger ? QStringLiteral("!90.00;1;_") : QStringLiteral("!90:00.00;1;_"),
         .defaultValue = larger ? QStringLiteral("00.00") : QStringLiteral("99:99.99")});
}

inline int addComponentDefinition(Db& db, int setItemsId, const QString& name, int key, int order)
{
    const int id = Ids::allocate(db, QLatin1Char('C'));
    db.exec(QStringLiteral("INSERT INTO SetAlmightinessItems VALUES(?,?,?,'米','!90.00;1;_',"
                           "'00.00','田赛',?,?)"),
            {id, setItemsId, name, key, order});
    return id;
}

inline int addUnit(Db& db, const QString& name)
{
    return MeetBuilder(db).unit({.name = name, .shortName = name.left(2)});
}

inline SessionContext meetSession(int gameId)
{
    SessionContext s;
    s.CurrentGameID = gameId;
    s.CurrentGameName = QStringLiteral("春季运动会");
    return s;
}

inline int count(Db& db, const QString& sql, const Params& params = {})
{
    return db.scalar(sql, params).toInt();
}

// Every row of the query, its values joined by "|", to compare a table
// before and after a command.
inline QStringList rowsAsText(Db& db, const QString& sql)
{
    QStringList rows;
    for (const Row& r : db.query(sql)) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << r.value(i).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace velmora::test
