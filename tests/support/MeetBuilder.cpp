/*
 * Inserts one row per call into Game, School, GameSchool, Player, SetItems, GameItems,
 * GameAlmightinessItems, GameUnit or GameUnitPlayer through the shared Db, and returns the key
 * used. Values are bound by position, so each parameter list must follow its column list exactly.
 * Keys come from key(). Later specs refer to the keys returned by earlier calls (meet, unit,
 * event, entry), so rows are built parent first.
 */
#include "support/MeetBuilder.h"

#include "core/data/Ids.h"

namespace velmora::test {

namespace {

QString orKey(const QString& text, int id)
{
    // A unit or athlete number left empty becomes the row's key as text; for example, id 57 stores
    // "57".
    return text.isEmpty() ? QString::number(id) : text;
}

} // namespace

int MeetBuilder::key(int fixed, char counter)
{
    // A non-zero key is used as given and is not checked against the counter. A key of 0 draws
    // from the Ids counter named by the letter, such as 'E' in athlete().
    return fixed != 0 ? fixed : Ids::allocate(db_, QLatin1Char(counter));
}

int MeetBuilder::meet(const MeetSpec& spec)
{
    const int id = key(spec.id, 'B');
    // Booleans are stored as 0 or 1 through int(). The three limits fill Limit1, Limit2 and Limit3
    // in that order.
    db_.exec(QStringLiteral("INSERT INTO Game(GameID, GameName, FromDate, ToDate, Place, IsLock, GameStatus, "
                            "Limit1, Limit2, Limit3) VALUES(?,?,?,?,?,?,?,?,?,?)"),
             {id, spec.name, spec.from, spec.to, spec.place, int(spec.locked), spec.status,
              spec.limits.perEventAndUnit, spec.limits.perAthlete, spec.limits.perAgeGroup});
    return id;
}

int MeetBuilder::unit(const UnitSpec& spec)
{
    const int id = key(spec.id, 'D');
    db_.exec(QStringLiteral("INSERT INTO School(SchoolID, SchoolNO, Name, ShortName, Master, Contact, Remark) "
                            "VALUES(?,?,?,?,?,?,?)"),
             {id, orKey(spec.number, id), spec.name, spec.shortName, spec.master, spec.contact, spec.remark});
    // A meet of 0 leaves the unit outside any meet; any other value links them at once through a
    // GameSchool row.
    if (spec.meet != 0)
        join(spec.meet, id);
    return id;
}

void MeetBuilder::join(int meet, int unit)
{
    // The totals, Breaks and NO1 to NO8 all start at 0.
    db_.exec(QStringLiteral("INSERT INTO GameSchool(GameID, SchoolID, RunTotal, MixTotal, MaleTotal, "
                            "FemaleTotal, Breaks, NO1, NO2, NO3, NO4, NO5, NO6, NO7, NO8) "
                            "VALUES(?,?,0,0,0,0,0,0,0,0,0,0,0,0,0)"),
             {meet, unit});
}

int MeetBuilder::athlete(const AthleteSpec& spec)
{
    const int id = key(spec.id, 'E');
    // Birth, Height, Weight and Remark are written as empty text rather than NULL.
    db_.exec(QStringLiteral("INSERT INTO Player(PlayerID, GameID, PlayerNO, SchoolID, Name, Sex, Birth, "
                            "Height, Weight, IsSportMan, Remark) VALUES(?,?,?,?,?,?,'','','',?,'')"),
             {id, spec.meet, orKey(spec.number, id), spec.unit, spec.name, spec.sex, int(spec.sportsman)});
    return id;
}

int MeetBuilder::dictionaryEvent(const DictionaryEventSpec& spec)
{
    const int id = key(spec.id, 'A');
    db_.exec(QStringLiteral("INSERT INTO SetItems(SetItemsID, Kind, AgeGroup, PlayItem, Sex, IsTeam, "
                            "IsAlmightiness, RecordUnit, NewRecord, NRSchool, NRKeeper, NRTime, OrderType, "
                            "Remark, MaskString, DefaultValue) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {id, spec.kind, spec.ageGroup, spec.item, spec.sex, int(spec.team), int(spec.combined),
              spec.recordUnit, spec.record, spec.holderUnit, spec.holder, spec.set, int(spec.largerIsBetter),
              spec.remark, spec.mask, spec.defaultValue});
    return id;
}

int MeetBuilder::event(const EventSpec& spec)
{
    const int id = key(spec.id, 'F');
    // GameGroupID is fixed at -1, PlayItemKey at 0 and Remark at empty text. The spec supplies
    // lanes as RunWay, places as Config, recordBroken as NewRecord and recordHolder as GameUnitID.
    db_.exec(QStringLiteral("INSERT INTO GameItems(GameItemsID, GameID, GameGroupID, OldItemID, PlayItemKey, "
                            "Kind, AgeGroup, PlayItem, Sex, IsTeam, IsAlmightiness, RunDate, RunWay, "
                            "RecordUnit, NewRecord, GameUnitID, OrderType, Config, Remark, HasOrder, "
                            "IsPayItem, IsPlayOver, OrderIndex, MaskString, DefaultValue) "
                            "VALUES(?,?,-1,?,0,?,?,?,?,?,?,?,?,?,?,?,?,?,'',?,?,?,?,?,?)"),
             {id, spec.meet, spec.dictionaryId, spec.kind, spec.ageGroup, spec.item, spec.sex,
              int(spec.team), int(spec.combined), spec.runDate, spec.lanes, spec.recordUnit,
              int(spec.recordBroken), spec.recordHolder, int(spec.largerIsBetter), spec.places,
              int(spec.drawn), int(spec.payItem), int(spec.finished), spec.orderIndex, spec.mask,
              spec.defaultValue});
    return id;
}

int MeetBuilder::component(const ComponentSpec& spec)
{
    const int id = key(spec.id, 'G');
    db_.exec(QStringLiteral("INSERT INTO GameAlmightinessItems(GameAlmightinessItemsID, GameItemsID, "
                            "PlayItem, RecordUnit, MaskString, DefaultValue, Kind, PlayItemKey, OrderIndex) "
                            "VALUES(?,?,?,?,?,?,?,?,?)"),
             {id, spec.event, spec.item, spec.recordUnit, spec.mask, spec.defaultValue, spec.kind,
              spec.standardKey, spec.orderIndex});
    return id;
}

int MeetBuilder::entry(const EntrySpec& spec)
{
    const int id = key(spec.id, 'I');
    // PlayNO starts empty and IsTest at 0. The spec's place fills StortNO and its points fill
    // GetPay.
    db_.exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID, GameID, ItemID, SchoolID, PlayerID, UnitName, "
                            "PlayNO, RunGroup, RunWay, RecordUnit, CallRecord, Record, StortNO, NewRecord, "
                            "PlayAgain, Abandon, Fault, MidOut, IsTest, GetPay, Remark) "
                            "VALUES(?,?,?,?,?,?,'',?,?,?,?,?,?,?,?,?,?,?,0,?,'')"),
             {id, spec.meet, spec.event, spec.unit, spec.player, spec.name, spec.runGroup, spec.runWay,
              spec.recordUnit, spec.callRecord, spec.record, spec.place, int(spec.newRecord),
              int(spec.again), int(spec.abandon), int(spec.fault), int(spec.midOut), spec.points});
    return id;
}

int MeetBuilder::member(int entry, const QString& name, int player)
{
    // A member's key is always drawn from the 'J' counter; no fixed key can be given.
    const int id = key(0, 'J');
    db_.exec(QStringLiteral("INSERT INTO GameUnitPlayer(GameUnitPlayerID, GameUnitID, PlayerID, PlayerName) "
                            "VALUES(?,?,?,?)"),
             {id, entry, player, name});
    return id;
}

} // namespace velmora::test
