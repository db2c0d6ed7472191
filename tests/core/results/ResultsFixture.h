#pragma once

// A small meet for the results tests: units, events, entries, points tables
// and standing records, written with INSERTs naming their columns.
#include "core/data/Db.h"
#include "core/data/Ids.h"

#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

namespace velmora::test {

struct EventSpec {
    QString item = QStringLiteral("跳远");
    QString recordUnit = QStringLiteral("米");
    bool largerIsBetter = true;
    int places = 8;
    bool team = false;
    bool combined = false;
    bool payItem = true;
    int dictionaryId = 0;
    QString ageGroup = QStringLiteral("甲组");
    QString sex = QStringLiteral("男子");
    QDateTime runDate = QDateTime(QDate(2026, 5, 4), QTime(9, 30));
};

struct EntrySpec {
    QString record;
    QString place;
    double points = 0;
    bool newRecord = false;
    QString runGroup;
    QString runWay;
};

class ResultsFixture {
public:
    explicit ResultsFixture(Db& db) : db_(db)
    {
        meet = Ids::allocate(db, QLatin1Char('B'));
        db.exec(QStringLiteral("INSERT INTO Game(GameID, GameName, FromDate, ToDate, IsLock, GameStatus, "
                               "Limit1, Limit2, Limit3) VALUES(?,?,?,?,0,0,2,2,2)"),
                {meet, QStringLiteral("区运动会"), QDateTime(QDate(2026, 5, 4), QTime(8, 0)),
                 QDateTime(QDate(2026, 5, 6), QTime(8, 0))});
    }

    int meet = 0;

    // A unit taking part in the meet.
    int unit(const QString& shortName)
    {
        const int id = Ids::allocate(db_, QLatin1Char('D'));
        db_.exec(QStringLiteral("INSERT INTO School(SchoolID, SchoolNO, Name, ShortName, Master, Contact) "
                                "VALUES(?,?,?,?,?,?)"),
                 {id, QString::number(id), shortName + QStringLiteral("学校"), shortName,
                  shortName + QStringLiteral("领队"), shortName + QStringLiteral("教练")});
        db_.exec(QStringLiteral("INSERT INTO GameSchool(GameID, SchoolID, RunTotal, MixTotal, MaleTotal, "
                                "FemaleTotal, Breaks, NO1, NO2, NO3, NO4, NO5, NO6, NO7, NO8) "
                                "VALUES(?,?,0,0,0,0,0,0,0,0,0,0,0,0,0)"),
                 {meet, id});
        return id;
    }

    // A dictionary event holding a standing record.
    int dictionaryEvent(const QString& standingRecord)
    {
        const int id = Ids::allocate(db_, QLatin1Char('A'));
        db_.exec(QStringLiteral("INSERT INTO SetItems(SetItemsID, Kind, AgeGroup, PlayItem, Sex, IsTeam, "
                                "IsAlmightiness, RecordUnit, NewRecord, NRSchool, NRKeeper, OrderType) "
                                "VALUES(?,'田赛','甲组','跳远','男子',0,0,'米',?,'','',1)"),
                 {id, standingRecord});
        return id;
    }

    int event(const EventSpec& spec = {})
    {
        const int id = Ids::allocate(db_, QLatin1Char('F'));
        db_.exec(QStringLiteral(
                     "INSERT INTO GameItems(GameItemsID, GameID, GameGroupID, OldItemID, PlayItemKey, Kind, "
                     "AgeGroup, PlayItem, Sex, IsTeam, IsAlmightiness, RunDate, RunWay, RecordUnit, "
                     "NewRecord, GameUnitID, OrderType, Config, Remark, HasOrder, IsPayItem, IsPlayOver, "
                     "OrderIndex, MaskString, DefaultValue) "
                     "VALUES(?,?,-1,?,0,'田赛',?,?,?,?,?,?,8,?,0,-1,?,?,'',0,?,0,999,'','')"),
                 {id, meet, spec.dictionaryId, spec.ageGroup, spec.item, spec.sex, spec.team ? 1 : 0,
                  spec.combined ? 1 : 0, spec.runDate, spec.recordUnit, spec.largerIsBetter ? 1 : 0,
                  spec.places, spec.payItem ? 1 : 0});
        return id;
    }

    int athlete(int unit, const QString& name)
    {
        const int id = Ids::allocate(db_, QLatin1Char('E'));
        db_.exec(QStringLiteral("INSERT INTO Player(PlayerID, GameID, PlayerNO, SchoolID, Name, Sex, "
                                "IsSportMan) VALUES(?,?,?,?,?,'男子',0)"),
                 {id, meet, QString::number(id), unit, name});
        return id;
    }

    // An entry of an athlete of the unit (made for the entry), or of the unit
    // itself when player is -1.
    int entry(int event, int unit, const EntrySpec& spec = {}, int player = 0)
    {
        const int id = Ids::allocate(db_, QLatin1Char('I'));
        const QString name = QStringLiteral("运动员%1").arg(id);
        if (player == 0)
            player = athlete(unit, name);
        db_.exec(QStringLiteral(
                     "INSERT INTO GameUnit(GameUnitID, GameID, ItemID, SchoolID, PlayerID, UnitName, PlayNO, "
                     "RunGroup, RunWay, RecordUnit, CallRecord, Record, StortNO, NewRecord, PlayAgain, "
                     "Abandon, Fault, MidOut, IsTest, GetPay, Remark) "
                     "VALUES(?,?,?,?,?,?,'',?,?,'','',?,?,?,0,0,0,0,0,?,'')"),
                 {id, meet, event, unit, player, name, spec.runGroup, spec.runWay, spec.record,
                  spec.place, spec.newRecord ? 1 : 0, spec.points});
        return id;
    }

    void setFlag(int entry, const QString& flag)
    {
        static const QStringList known{QStringLiteral("Abandon"), QStringLiteral("Fault"),
                                       QStringLiteral("MidOut"), QStringLiteral("IsTest")};
        Q_ASSERT(known.contains(flag));
        db_.exec(QStringLiteral("UPDATE GameUnit SET %1=1 WHERE GameUnitID=?").arg(flag), {entry});
    }

    void setMark(int entry, const QString& record)
    {
        db_.exec(QStringLiteral("UPDATE GameUnit SET Record=? WHERE GameUnitID=?"), {record, entry});
    }

    // Points table rows: place 0 is the record bonus.
    void pointsTable(int event, const std::vector<std::pair<int, double>>& rows)
    {
        for (const auto& [place, points] : rows)
            db_.exec(QStringLiteral("INSERT INTO Pay(PayID, GameItemID, StortNO, Pay) VALUES(?,?,?,?)"),
                     {Ids::allocate(db_, QLatin1Char('H')), event, place, points});
    }

    QString text(const QString& sql, const Params& params) { return db_.scalar(sql, params).toString(); }
    QString place(int entry)
    {
        return text(QStringLiteral("SELECT StortNO FROM GameUnit WHERE GameUnitID=?"), {entry});
    }
    double points(int entry)
    {
        return db_.scalar(QStringLiteral("SELECT GetPay FROM GameUnit WHERE GameUnitID=?"), {entry})
            .toDouble();
    }
    bool brokeRecord(int entry)
    {
        return db_.scalar(QStringLiteral("SELECT NewRecord FROM GameUnit WHERE GameUnitID=?"), {entry})
            .toBool();
    }
    QString mark(int entry)
    {
        return text(QStringLiteral("SELECT Record FROM GameUnit WHERE GameUnitID=?"), {entry});
    }

private:
    Db& db_;
};

} // namespace velmora::test
