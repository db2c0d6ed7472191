/*
 * Builds a synthetic athletics meet and writes it to the database: one game, its units and their
 * standings rows, athletes, events and individual entries. Key blocks come first from the
 * counters, then rows are built in memory table by table and handed to the bulk insert in that
 * order, all inside one transaction. A "--scale=N" argument, taken out of argv before anything
 * else reads it, sets a file-level factor that requestedMeetSize() multiplies the default size by.
 */
#include "SyntheticMeet.h"
#include "core/data/BulkInsert.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <QDateTime>
#include <QStringList>

namespace velmora {

namespace {

// One kind of event: its kind and item names, the unit its marks are kept in, whether a larger
// mark ranks higher, and the input mask with the mark that stands for no result yet.
struct EventKind {
    const char* kind;
    const char* item;
    const char* unit;
    bool largerIsBetter;
    const char* mask;
    const char* empty;
};

// Events and entries take kind e % 4, so kinds repeat every four events.
const EventKind kEventKinds[] = {
    {"径赛", "100米", "秒.毫秒", false, "!90.00;1;_", "99.99"},
    {"径赛", "800米", "分:秒.毫秒", false, "!90:00.00;1;_", "99:99.99"},
    {"田赛", "跳远", "米", true, "!90.00;1;_", "00.00"},
    {"田赛", "铅球", "米", true, "!90.00;1;_", "00.00"},
};

const char* const kSexes[] = {"男子", "女子"};

} // namespace

MeetSize MeetSize::scaled(int scale)
{
    const MeetSize one;
    return {one.units * scale, one.athletes * scale, one.events * scale, one.entries * scale};
}

namespace {
// Stays 1 unless takeScaleArgument runs before requestedMeetSize().
int gScale = 1;
} // namespace

MeetSize requestedMeetSize()
{
    return MeetSize::scaled(gScale);
}

// Removes every "--scale=" argument and shifts the rest down over it, keeping argv[0]; the last
// one given wins. "--scale=3" gives 3, and "--scale=x" or "--scale=0" gives 1, since atoi returns
// 0 and max lifts it.
void takeScaleArgument(int& argc, char** argv)
{
    int scale = 1;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--scale=", 0) == 0)
            scale = std::max(1, std::atoi(arg.c_str() + 8));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    gScale = scale;
}

// units, athletes and events are used as divisors below, so each must be nonzero.
std::vector<SyntheticTable> syntheticMeetRows(const MeetSize& size, const SyntheticKeys& keys)
{
    const QString blank = QStringLiteral(""); // '' rather than NULL
    const QDateTime day(QDate(2026, 5, 4), QTime(8, 0));
    const auto columns = [](const char* names) { return QString::fromLatin1(names).split(QLatin1Char(',')); };
    std::vector<SyntheticTable> tables;

    tables.push_back({QStringLiteral("Game"), columns("GameID,GameName,FromDate,ToDate,IsLock,GameStatus,Limit1,Limit2,Limit3"),
                      {{keys.game, QStringLiteral("全区中小学生田径运动会"), day, day.addDays(2), 0, 0, 2, 2, 2}}});

    SyntheticTable units{QStringLiteral("School"), columns("SchoolID,SchoolNO,Name,ShortName"), {}};
    SyntheticTable standings{QStringLiteral("GameSchool"),
                             columns("GameID,SchoolID,RunTotal,MixTotal,MaleTotal,FemaleTotal,Breaks,"
                                     "NO1,NO2,NO3,NO4,NO5,NO6,NO7,NO8"),
                             {}};
    // Unit u gets number u+1 padded to three digits ("007" for u=6) and one zeroed standings row
    // in this game.
    for (int u = 0; u < size.units; ++u) {
        const int id = keys.firstUnit + u;
        units.rows.push_back({id, QStringLiteral("%1").arg(u + 1, 3, 10, QLatin1Char('0')),
                              QStringLiteral("第%1中学").arg(u + 1), QStringLiteral("%1中").arg(u + 1)});
        standings.rows.push_back({keys.game, id, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    tables.push_back(std::move(units));
    tables.push_back(std::move(standings));

    SyntheticTable athletes{QStringLiteral("Player"),
                            columns("PlayerID,GameID,PlayerNO,SchoolID,Name,Sex,Birth,Height,Weight,IsSportMan,Remark"),
                            {}};
    // Athlete a belongs to unit a % units, and the sex alternates, so with 200 units athlete 205
    // is in the sixth unit.
    for (int a = 0; a < size.athletes; ++a)
        athletes.rows.push_back({keys.firstAthlete + a, keys.game, QStringLiteral("%1").arg(a + 1, 5, 10, QLatin1Char('0')),
                                 keys.firstUnit + a % size.units, QStringLiteral("运动员%1").arg(a + 1),
                                 QString::fromUtf8(kSexes[a % 2]), blank, blank, blank, 0, blank});
    tables.push_back(std::move(athletes));

    SyntheticTable events{QStringLiteral("GameItems"),
                          columns("GameItemsID,GameID,GameGroupID,OldItemID,PlayItemKey,Kind,AgeGroup,PlayItem,Sex,"
                                  "IsTeam,IsAlmightiness,RunDate,RunWay,RecordUnit,NewRecord,GameUnitID,OrderType,"
                                  "Config,Remark,HasOrder,IsPayItem,IsPlayOver,OrderIndex,MaskString,DefaultValue"),
                          {}};
    // Event e takes kind e % 4, sex (e / 4) % 2 and an age-group character that moves on every 8
    // events and repeats after 32. It starts 10 minutes after the previous one, so event 6 starts
    // at 9:00. largerIsBetter fills OrderType, and HasOrder 0 leaves the event undrawn.
    for (int e = 0; e < size.events; ++e) {
        const EventKind& k = kEventKinds[e % std::size(kEventKinds)];
        events.rows.push_back({keys.firstEvent + e, keys.game, -1, 0, 0, QString::fromUtf8(k.kind),
                               QStringLiteral("%1组").arg(QChar(u'甲' + (e / 8) % 4)), QString::fromUtf8(k.item),
                               QString::fromUtf8(kSexes[(e / 4) % 2]), 0, 0, day.addSecs(600 * e), 8,
                               QString::fromUtf8(k.unit), 0, -1, k.largerIsBetter, 8, blank, 0, 1, 0, 999,
                               QString::fromUtf8(k.mask), QString::fromUtf8(k.empty)});
    }
    tables.push_back(std::move(events));

    SyntheticTable entries{QStringLiteral("GameUnit"),
                           columns("GameUnitID,GameID,ItemID,SchoolID,PlayerID,UnitName,PlayNO,RunGroup,RunWay,"
                                   "RecordUnit,CallRecord,Record,StortNO,NewRecord,PlayAgain,Abandon,Fault,MidOut,"
                                   "IsTest,GetPay,Remark"),
                           {}};
    entries.rows.reserve(size_t(size.entries));
    // Entry n goes to event n % events and athlete (n*7) % athletes; n=3 gives event 3 and athlete
    // 21. Since 7 shares no factor with the default 6000 athletes, every 6000 consecutive entries
    // name distinct athletes. The entry's unit repeats the athlete's unit, CallRecord holds the
    // kind's empty mark, and the blank RunGroup and RunWay mean no heat or lane yet.
    for (int n = 0; n < size.entries; ++n) {
        const int event = n % size.events;
        const int athlete = (n * 7) % size.athletes;
        const EventKind& k = kEventKinds[event % std::size(kEventKinds)];
        entries.rows.push_back({keys.firstEntry + n, keys.game, keys.firstEvent + event,
                                keys.firstUnit + athlete % size.units, keys.firstAthlete + athlete,
                                QStringLiteral("运动员%1").arg(athlete + 1),
                                QStringLiteral("%1").arg(athlete + 1, 5, 10, QLatin1Char('0')), blank, blank,
                                QString::fromUtf8(k.unit), QString::fromUtf8(k.empty), blank, blank, 0, 0, 0, 0, 0,
                                0, 0, blank});
    }
    tables.push_back(std::move(entries));
    return tables;
}

// One game key and one contiguous block per table, each block as long as that table's row count,
// so first + i is row i's key.
SyntheticKeys allocateSyntheticKeys(Db& db, const MeetSize& size)
{
    SyntheticKeys keys;
    keys.game = Ids::allocate(db, QLatin1Char('B'));
    keys.firstUnit = Ids::allocateBlock(db, QLatin1Char('D'), size.units);
    keys.firstAthlete = Ids::allocateBlock(db, QLatin1Char('E'), size.athletes);
    keys.firstEvent = Ids::allocateBlock(db, QLatin1Char('F'), size.events);
    keys.firstEntry = Ids::allocateBlock(db, QLatin1Char('I'), size.entries);
    return keys;
}

void writeSyntheticTables(Db& db, std::vector<SyntheticTable> tables)
{
    // Rows go in through multi-row statements, as the program's own bulk writes do.
    for (SyntheticTable& table : tables)
        insertRows(db, table.name, table.columns, std::move(table.rows));
}

// Keys and rows go in under a single transaction that commits only after every table is written.
SyntheticMeet generateSyntheticMeet(Db& db, const MeetSize& size)
{
    Transaction tx(db);
    const SyntheticKeys keys = allocateSyntheticKeys(db, size);
    writeSyntheticTables(db, syntheticMeetRows(size, keys));
    tx.commit();
    return {keys.game, keys.firstEvent, keys.firstUnit};
}

} // namespace velmora
