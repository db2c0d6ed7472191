// A small meet for the entry tests: two units with athletes, an individual
// event, a team event and a combined event with five components, and a
// second meet with an athlete and an event of its own.
#pragma once

#include "core/data/Db.h"
#include "core/data/Ids.h"

namespace velmora::test {

struct EntriesMeet {
    static constexpr int kMeet = 1;
    static constexpr int kOtherMeet = 2;
    static constexpr int kEmptyMeet = 3;
    // Units.
    static constexpr int kNorth = 11;
    static constexpr int kSouth = 12;
    // Athletes of the meet, and one of the other meet.
    static constexpr int kLi = 21;
    static constexpr int kWang = 22;
    static constexpr int kZhao = 23;
    static constexpr int kStranger = 29;
    // Events.
    static constexpr int kSprint = 31;   // men's 100 m, seconds
    static constexpr int kRelay = 32;    // men's relay, team
    static constexpr int kPentathlon = 33; // combined, five components
    static constexpr int kOtherEvent = 39; // of the other meet

    Db& db;

    explicit EntriesMeet(Db& database) : db(database)
    {
        for (auto [id, name] : {std::pair{kMeet, "春季运动会"}, std::pair{kOtherMeet, "秋季运动会"},
                                std::pair{kEmptyMeet, "冬季运动会"}})
            db.exec(QStringLiteral("INSERT INTO Game(GameID, GameName, GameStatus) VALUES(?,?,0)"),
                    {id, QString::fromUtf8(name)});
        addUnit(kNorth, QStringLiteral("北城一中"), QStringLiteral("北城"));
        addUnit(kSouth, QStringLiteral("南湖中学"), QStringLiteral("南湖"));
        addAthlete(kLi, kMeet, QStringLiteral("001"), kNorth, QStringLiteral("李明"), QStringLiteral("男子"));
        addAthlete(kWang, kMeet, QStringLiteral("002"), kNorth, QStringLiteral("王强"), QStringLiteral("男子"));
        addAthlete(kZhao, kMeet, QStringLiteral("101"), kSouth, QStringLiteral("赵红"), QStringLiteral("女子"));
        addAthlete(kStranger, kOtherMeet, QStringLiteral("900"), kSouth, QStringLiteral("外人"),
                   QStringLiteral("男子"));
        addEvent(kSprint, kMeet, QStringLiteral("100米"), false, false, 1);
        addEvent(kRelay, kMeet, QStringLiteral("4X100米接力"), true, false, 2);
        addEvent(kPentathlon, kMeet, QStringLiteral("五项全能"), false, true, 3);
        addEvent(kOtherEvent, kOtherMeet, QStringLiteral("跳远"), false, false, 1);
        // Inserted out of order: component rows follow OrderIndex.
        const QList<std::tuple<int, QString, QString, int, int>> components = {
            {45, QStringLiteral("男子1500米"), QStringLiteral("分:秒.毫秒"), 5, 5},
            {41, QStringLiteral("男子100米"), QStringLiteral("秒.毫秒"), 1, 1},
            {43, QStringLiteral("男子铅球"), QStringLiteral("米"), 10, 3},
            {42, QStringLiteral("男子跳远"), QStringLiteral("米"), 9, 2},
            {44, QStringLiteral("男子跳高"), QStringLiteral("米"), 8, 4},
        };
        for (const auto& [id, name, unit, key, order] : components)
            db.exec(QStringLiteral("INSERT INTO GameAlmightinessItems(GameAlmightinessItemsID, "
                                   "GameItemsID, PlayItem, RecordUnit, MaskString, DefaultValue, "
                                   "Kind, PlayItemKey, OrderIndex) VALUES(?,?,?,?,?,?,?,?,?)"),
                    {id, kPentathlon, name, unit,
                     unit == QStringLiteral("分:秒.毫秒") ? QStringLiteral("!90:00.00;1;_")
                                                          : QStringLiteral("!90.00;1;_"),
                     unit == QStringLiteral("米") ? QStringLiteral("00.00") : QStringLiteral("99.99"),
                     unit == QStringLiteral("米") ? QStringLiteral("田赛") : QStringLiteral("径赛"),
                     key, order});
        Ids::resynchronise(db);
    }

    void addUnit(int id, const QString& name, const QString& shortName)
    {
        db.exec(QStringLiteral("INSERT INTO School(SchoolID, SchoolNO, Name, ShortName) VALUES(?,?,?,?)"),
                {id, QString::number(id), name, shortName});
    }

    void addAthlete(int id, int meet, const QString& number, int unit, const QString& name,
                    const QString& sex)
    {
        db.exec(QStringLiteral("INSERT INTO Player(PlayerID, GameID, PlayerNO, SchoolID, Name, Sex, "
                               "Birth, Height, Weight, IsSportMan, Remark) "
                               "VALUES(?,?,?,?,?,?,'','','',0,'')"),
                {id, meet, number, unit, name, sex});
    }

    void addEvent(int id, int meet, const QString& name, bool team, bool combined, int order)
    {
        db.exec(QStringLiteral("INSERT INTO GameItems(GameItemsID, GameID, GameGroupID, OldItemID, "
                               "PlayItemKey, Kind, AgeGroup, PlayItem, Sex, IsTeam, IsAlmightiness, "
                               "RunWay, RecordUnit, NewRecord, GameUnitID, OrderType, Config, Remark, "
                               "HasOrder, IsPayItem, IsPlayOver, OrderIndex, MaskString, DefaultValue) "
                               "VALUES(?,?,-1,-1,0,?,?,?,?,?,?,8,?,0,-1,?,8,'',0,1,0,?,?,?)"),
                {id, meet, combined ? QStringLiteral("全能") : QStringLiteral("径赛"),
                 QStringLiteral("初中组"), name, QStringLiteral("男子"), int(team), int(combined),
                 combined ? QStringLiteral("(分数)") : QStringLiteral("秒.毫秒"), int(combined), order,
                 combined ? QStringLiteral("!990.00;1;_") : QStringLiteral("!90.00;1;_"),
                 combined ? QStringLiteral("000.00") : QStringLiteral("99.99")});
    }

    int count(const QString& sql, const Params& params = {})
    {
        return db.scalar(sql, params).toInt();
    }
};

} // namespace velmora::test
