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

namespace {

// Rows of one table written a few hundred at a time through the program's
// multi-row inserts, so the values built stay few and warm in the cache.
class TableWriter {
public:
    TableWriter(Db& db, const char* table, const char* columns)
        : db_(db), table_(QString::fromLatin1(table)),
          columns_(QString::fromLatin1(columns).split(QLatin1Char(',')))
    {
    }
    ~TableWriter() { flush(); }
    void add(QVariantList row)
    {
        rows_.push_back(std::move(row));
        if (rows_.size() == kBatch)
            flush();
    }

private:
    static constexpr std::size_t kBatch = 400;
    void flush()
    {
        insertRows(db_, table_, columns_, std::move(rows_));
        rows_.clear();
    }
    Db& db_;
    QString table_;
    QStringList columns_;
    std::vector<QVariantList> rows_;
};

} // namespace

SyntheticMeet generateSyntheticMeet(Db& db, const MeetSize& size)
{
    Transaction tx(db);
    SyntheticMeet meet;
    meet.gameId = Ids::allocate(db, QLatin1Char('B'));
    const QDateTime day(QDate(2026, 5, 4), QTime(8, 0));
    db.exec(QStringLiteral("INSERT INTO Game(GameID,GameName,FromDate,ToDate,IsLock,GameStatus,"
                           "Limit1,Limit2,Limit3) VALUES(?,?,?,?,0,0,2,2,2)"),
            {meet.gameId, QStringLiteral("全区中小学生田径运动会"), day, day.addDays(2)});
    const QString blank = QStringLiteral(""); // '' rather than NULL

    meet.firstUnitId = Ids::allocateBlock(db, QLatin1Char('D'), size.units);
    {
        TableWriter units(db, "School", "SchoolID,SchoolNO,Name,ShortName");
        TableWriter standings(db, "GameSchool",
                              "GameID,SchoolID,RunTotal,MixTotal,MaleTotal,FemaleTotal,Breaks,"
                              "NO1,NO2,NO3,NO4,NO5,NO6,NO7,NO8");
        for (int u = 0; u < size.units; ++u) {
            const int id = meet.firstUnitId + u;
            units.add({id, QStringLiteral("%1").arg(u + 1, 3, 10, QLatin1Char('0')),
                       QStringLiteral("第%1中学").arg(u + 1), QStringLiteral("%1中").arg(u + 1)});
            standings.add({meet.gameId, id, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        }
    }

    const int firstPlayer = Ids::allocateBlock(db, QLatin1Char('E'), size.athletes);
    {
        TableWriter athletes(db, "Player", "PlayerID,GameID,PlayerNO,SchoolID,Name,Sex,Birth,Height,Weight,"
                                           "IsSportMan,Remark");
        for (int a = 0; a < size.athletes; ++a)
            athletes.add({firstPlayer + a, meet.gameId, QStringLiteral("%1").arg(a + 1, 5, 10, QLatin1Char('0')),
                          meet.firstUnitId + a % size.units, QStringLiteral("运动员%1").arg(a + 1),
                          QString::fromUtf8(kSexes[a % 2]), blank, blank, blank, 0, blank});
    }

    meet.firstEventId = Ids::allocateBlock(db, QLatin1Char('F'), size.events);
    {
        TableWriter events(db, "GameItems",
                           "GameItemsID,GameID,GameGroupID,OldItemID,PlayItemKey,Kind,AgeGroup,PlayItem,Sex,"
                           "IsTeam,IsAlmightiness,RunDate,RunWay,RecordUnit,NewRecord,GameUnitID,OrderType,"
                           "Config,Remark,HasOrder,IsPayItem,IsPlayOver,OrderIndex,MaskString,DefaultValue");
        for (int e = 0; e < size.events; ++e) {
            const EventKind& k = kEventKinds[e % std::size(kEventKinds)];
            events.add({meet.firstEventId + e, meet.gameId, -1, 0, 0, QString::fromUtf8(k.kind),
                        QStringLiteral("%1组").arg(QChar(u'甲' + (e / 8) % 4)), QString::fromUtf8(k.item),
                        QString::fromUtf8(kSexes[(e / 4) % 2]), 0, 0, day.addSecs(600 * e), 8,
                        QString::fromUtf8(k.unit), 0, -1, k.largerIsBetter, 8, blank, 0, 1, 0, 999,
                        QString::fromUtf8(k.mask), QString::fromUtf8(k.empty)});
        }
    }

    const int firstEntry = Ids::allocateBlock(db, QLatin1Char('I'), size.entries);
    {
        TableWriter entries(db, "GameUnit",
                            "GameUnitID,GameID,ItemID,SchoolID,PlayerID,UnitName,PlayNO,RunGroup,RunWay,"
                            "RecordUnit,CallRecord,Record,StortNO,NewRecord,PlayAgain,Abandon,Fault,MidOut,"
                            "IsTest,GetPay,Remark");
        for (int n = 0; n < size.entries; ++n) {
            const int event = n % size.events;
            const int athlete = (n * 7) % size.athletes;
            const EventKind& k = kEventKinds[event % std::size(kEventKinds)];
            entries.add({firstEntry + n, meet.gameId, meet.firstEventId + event,
                         meet.firstUnitId + athlete % size.units, firstPlayer + athlete,
                         QStringLiteral("运动员%1").arg(athlete + 1),
                         QStringLiteral("%1").arg(athlete + 1, 5, 10, QLatin1Char('0')), blank, blank,
                         QString::fromUtf8(k.unit), QString::fromUtf8(k.empty), blank, blank, 0, 0, 0, 0, 0, 0,
                         0, blank});
        }
    }
    tx.commit();
    return meet;
}

} // namespace velmora
