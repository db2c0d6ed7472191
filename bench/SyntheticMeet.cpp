#include "SyntheticMeet.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <QDateTime>
#include <QStringList>

namespace velmora {

namespace {

struct EventKind {
    const char* kind;
    const char* item;
    const char* unit;
    bool largerIsBetter;
    const char* mask;
    const char* empty;
};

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
int gScale = 1;
} // namespace

MeetSize requestedMeetSize()
{
    return MeetSize::scaled(gScale);
}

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

SyntheticMeet generateSyntheticMeet(Db& db, const MeetSize& size)
{
    Transaction tx(db);
    SyntheticMeet meet;
    meet.gameId = Ids::allocate(db, QLatin1Char('B'));
    const QDateTime day(QDate(2026, 5, 4), QTime(8, 0));
    db.exec(QStringLiteral("INSERT INTO Game(GameID,GameName,FromDate,ToDate,IsLock,GameStatus,"
                           "Limit1,Limit2,Limit3) VALUES(?,?,?,?,0,0,2,2,2)"),
            {meet.gameId, QStringLiteral("全区中小学生田径运动会"), day, day.addDays(2)});

    meet.firstUnitId = Ids::allocateBlock(db, QLatin1Char('D'), size.units);
    for (int u = 0; u < size.units; ++u) {
        const int id = meet.firstUnitId + u;
        db.exec(QStringLiteral("INSERT INTO School(SchoolID,SchoolNO,Name,ShortName) VALUES(?,?,?,?)"),
                {id, QStringLiteral("%1").arg(u + 1, 3, 10, QLatin1Char('0')),
                 QStringLiteral("第%1中学").arg(u + 1), QStringLiteral("%1中").arg(u + 1)});
        db.exec(QStringLiteral("INSERT INTO GameSchool VALUES(?,?,0,0,0,0,0,0,0,0,0,0,0,0,0)"),
                {meet.gameId, id});
    }

    const int firstPlayer = Ids::allocateBlock(db, QLatin1Char('E'), size.athletes);
    for (int a = 0; a < size.athletes; ++a)
        db.exec(QStringLiteral("INSERT INTO Player VALUES(?,?,?,?,?,?,'','','',0,'')"),
                {firstPlayer + a, meet.gameId, QStringLiteral("%1").arg(a + 1, 5, 10, QLatin1Char('0')),
                 meet.firstUnitId + a % size.units, QStringLiteral("运动员%1").arg(a + 1),
                 QString::fromUtf8(kSexes[a % 2])});

    meet.firstEventId = Ids::allocateBlock(db, QLatin1Char('F'), size.events);
    for (int e = 0; e < size.events; ++e) {
        const EventKind& k = kEventKinds[e % std::size(kEventKinds)];
        db.exec(QStringLiteral(
                    "INSERT INTO GameItems(GameItemsID,GameID,GameGroupID,OldItemID,PlayItemKey,Kind,"
                    "AgeGroup,PlayItem,Sex,IsTeam,IsAlmightiness,RunDate,RunWay,RecordUnit,NewRecord,"
                    "GameUnitID,OrderType,Config,Remark,HasOrder,IsPayItem,IsPlayOver,OrderIndex,"
                    "MaskString,DefaultValue) VALUES(?,?,-1,0,0,?,?,?,?,0,0,?,8,?,0,-1,?,8,'',0,1,0,999,?,?)"),
                {meet.firstEventId + e, meet.gameId, QString::fromUtf8(k.kind),
                 QStringLiteral("%1组").arg(QChar(u'甲' + (e / 8) % 4)), QString::fromUtf8(k.item),
                 QString::fromUtf8(kSexes[(e / 4) % 2]), day.addSecs(600 * e), QString::fromUtf8(k.unit),
                 k.largerIsBetter, QString::fromUtf8(k.mask), QString::fromUtf8(k.empty)});
    }

    const int firstEntry = Ids::allocateBlock(db, QLatin1Char('I'), size.entries);
    for (int n = 0; n < size.entries; ++n) {
        const int event = n % size.events;
        const int athlete = (n * 7) % size.athletes;
        const EventKind& k = kEventKinds[event % std::size(kEventKinds)];
        db.exec(QStringLiteral("INSERT INTO GameUnit VALUES(?,?,?,?,?,?,?,'','',?,?,'','',0,0,0,0,0,0,0,'')"),
                {firstEntry + n, meet.gameId, meet.firstEventId + event,
                 meet.firstUnitId + athlete % size.units, firstPlayer + athlete,
                 QStringLiteral("运动员%1").arg(athlete + 1),
                 QStringLiteral("%1").arg(athlete + 1, 5, 10, QLatin1Char('0')),
                 QString::fromUtf8(k.unit), QString::fromUtf8(k.empty)});
    }
    tx.commit();
    return meet;
}

} // namespace velmora
