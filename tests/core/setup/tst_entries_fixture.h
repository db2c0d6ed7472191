// A small meet for the entry tests: two units with athletes, an individual
// event, a team event and a combined event with five components, and a
// second meet with an athlete and an event of its own.
#pragma once

#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "support/MeetBuilder.h"

namespace velmora::test {

// EntriesMeet builds its whole meet in the constructor against the Db it is given, and exposes
// fixed ids so that tests can name rows without querying for them.
struct EntriesMeet {
    static constexpr int kMeet = 1;
    static constexpr int kOtherMeet = 2;
    // kEmptyMeet is created with no events and no athletes, so any event lookup in it meets the
    // "no events yet" refusal rather than the "not of this meet" one.
    static constexpr int kEmptyMeet = 3;
    // Units.
    static constexpr int kNorth = 11;
    static constexpr int kSouth = 12;
    // Athletes of the meet, and one of the other meet.
    static constexpr int kLi = 21;
    static constexpr int kWang = 22;
    static constexpr int kZhao = 23;
    // kStranger is in unit kSouth like kZhao, but belongs to kOtherMeet, so it exists in the
    // database without being an athlete of kMeet.
    static constexpr int kStranger = 29;
    // Events.
    static constexpr int kSprint = 31;   // men's 100 m, seconds
    static constexpr int kRelay = 32;    // men's relay, team
    static constexpr int kPentathlon = 33; // combined, five components
    // kOtherEvent is a real event of kOtherMeet; asking kMeet for it must be refused even though
    // the key exists.
    static constexpr int kOtherEvent = 39; // of the other meet

    // The fixture keeps only a reference, so the Db must outlive it; tests declare the Db member
    // before the fixture so it is destroyed after.
    Db& db;

    explicit EntriesMeet(Db& database) : db(database)
    {
        MeetBuilder build(db);
        // The braced list deduces pairs of int and const char*, which is why each name goes
        // through QString::fromUtf8 rather than QStringLiteral.
        for (auto [id, name] : {std::pair{kMeet, "春季运动会"}, std::pair{kOtherMeet, "秋季运动会"},
                                std::pair{kEmptyMeet, "冬季运动会"}})
            build.meet({.id = id, .name = QString::fromUtf8(name)});
        build.unit({.id = kNorth, .name = QStringLiteral("北城一中"), .shortName = QStringLiteral("北城")});
        build.unit({.id = kSouth, .name = QStringLiteral("南湖中学"), .shortName = QStringLiteral("南湖")});
        // The lambda captures the builder by reference and turns each UTF-8 C string into a
        // QString, keeping the four athlete calls to one line each.
        const auto athlete = [&build](int id, int meet, const char* number, int unit, const char* name,
                                      const char* sex) {
            build.athlete({.id = id, .meet = meet, .number = QString::fromUtf8(number), .unit = unit,
                           .name = QString::fromUtf8(name), .sex = QString::fromUtf8(sex)});
        };
        athlete(kLi, kMeet, "001", kNorth, "李明", "男子");
        athlete(kWang, kMeet, "002", kNorth, "王强", "男子");
        athlete(kZhao, kMeet, "101", kSouth, "赵红", "女子");
        athlete(kStranger, kOtherMeet, "900", kSouth, "外人", "男子");
        // The two flags are team then combined, and the last argument is the order, so kSprint is
        // individual (1), kRelay is team (2) and kPentathlon is combined (3).
        addEvent(build, kSprint, kMeet, QStringLiteral("100米"), false, false, 1);
        addEvent(build, kRelay, kMeet, QStringLiteral("4X100米接力"), true, false, 2);
        addEvent(build, kPentathlon, kMeet, QStringLiteral("五项全能"), false, true, 3);
        addEvent(build, kOtherEvent, kOtherMeet, QStringLiteral("跳远"), false, false, 1);
        // Inserted out of order: component rows follow OrderIndex.
        const QList<std::tuple<int, QString, QString, int, int>> components = {
            {45, QStringLiteral("男子1500米"), QStringLiteral("分:秒.毫秒"), 5, 5},
            {41, QStringLiteral("男子100米"), QStringLiteral("秒.毫秒"), 1, 1},
            {43, QStringLiteral("男子铅球"), QStringLiteral("米"), 10, 3},
            {42, QStringLiteral("男子跳远"), QStringLiteral("米"), 9, 2},
            {44, QStringLiteral("男子跳高"), QStringLiteral("米"), 8, 4},
        };
        // Each tuple is id, item name, record unit, standard key and order; for example 45 is the
        // 1500 m with key 5 and order 5.
        for (const auto& [id, name, unit, key, order] : components) {
            // Metres decide the default and the kind: the three metre components get "00.00" and
            // 田赛, while the 100 m and 1500 m get "99.99" and 径赛; only the 分:秒.毫秒 unit takes the
            // longer mask.
            const bool metres = unit == QStringLiteral("米");
            build.component({.id = id,
                             .event = kPentathlon,
                             .item = name,
                             .recordUnit = unit,
                             .mask = unit == QStringLiteral("分:秒.毫秒") ? QStringLiteral("!90:00.00;1;_")
                                                                          : QStringLiteral("!90.00;1;_"),
                             .defaultValue = metres ? QStringLiteral("00.00") : QStringLiteral("99.99"),
                             .kind = metres ? QStringLiteral("田赛") : QStringLiteral("径赛"),
                             .standardKey = key,
                             .orderIndex = order});
        }
        // Runs once after every row is written, so that Ids is brought in line with the finished
        // tables rather than a partial set.
        Ids::resynchronise(db);
    }

    // Only the combined flag changes kind, unit, direction, mask and default; for example
    // kPentathlon gets 全能, (分数), larger-is-better and "000.00", while kSprint gets 径赛, 秒.毫秒 and
    // "99.99". Every event has dictionary id -1 and age group 初中组.
    static void addEvent(MeetBuilder& build, int id, int meet, const QString& name, bool team,
                         bool combined, int order)
    {
        build.event({.id = id,
                     .meet = meet,
                     .kind = combined ? QStringLiteral("全能") : QStringLiteral("径赛"),
                     .item = name,
                     .recordUnit = combined ? QStringLiteral("(分数)") : QStringLiteral("秒.毫秒"),
                     .largerIsBetter = combined,
                     .team = team,
                     .combined = combined,
                     .dictionaryId = -1,
                     .ageGroup = QStringLiteral("初中组"),
                     .orderIndex = order,
                     .mask = combined ? QStringLiteral("!990.00;1;_") : QStringLiteral("!90.00;1;_"),
                     .defaultValue = combined ? QStringLiteral("000.00") : QStringLiteral("99.99")});
    }

    // Returns the query's scalar as an int; intended for SELECT count(*) queries in tests.
    int count(const QString& sql, const Params& params = {})
    {
        return db.scalar(sql, params).toInt();
    }
};

} // namespace velmora::test
