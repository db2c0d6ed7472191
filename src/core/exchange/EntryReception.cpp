/*
 * Replaces the database's meets and everything hanging on them with a received set, in one
 * transaction. planReception counts the local rows and what would arrive, so describe can show the
 * operator both sides before agreeing. receiveEntries first locks the tables it writes and records
 * the old dictionary's identities. It then empties every table of kReplaced and refills meets,
 * events, entries, athletes, units and entry-athlete links, with progress steps 5 down to 1. After
 * that it moves the component definitions, resynchronises the key counters, enrols units in meets,
 * corrects record units and writes the points tables, then commits.
 */
#include "core/exchange/EntryReception.h"

#include "core/data/BulkInsert.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/data/KeyedTables.h"
#include "core/data/TableLock.h"
#include "core/exchange/ReceivedEntries.h"
#include "core/exchange/RecordUnitCorrections.h"
#include "core/setup/PointsTable.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <utility>

namespace velmora {

namespace {

// Receiving sets every event to this many places, as a new meet event gets.
constexpr int kReceivedPlaces = 8;
constexpr int kReceivedLanes = 8;

// Where each received table's values sit in its rows (the layout's order).
enum GameItemsColumn { EvId, EvMeet, EvKind, EvAgeGroup, EvName, EvSex, EvTeam, EvCombined, EvUnit, EvOrder,
                       EvMask, EvTemplate };
// EnEvent is the entry's event key, checked against the received events; the record unit appended
// in receiveEventEntries sits one place past the last layout column.
enum GameUnitColumn { EnId, EnMeet, EnUnit, EnAthlete, EnEvent, EnUnitName, EnCallRecord };

// Names in layout order, so they line up by position with each received row's values when passed
// to insertRows.
QStringList localColumns(const ReceivedRows& table)
{
    QStringList names;
    for (const ReceivedColumn& c : table.layout->columns)
        names << c.local;
    return names;
}

// Used by planReception for the local side of the plan, the rows a reception would remove.
int count(Db& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// The four values are joined with the 0x1f unit separator, so "a"+"bc" and "ab"+"c" give different
// keys; null values turn into empty strings and so match empty ones.
QString dictionaryIdentity(const QVariant& kind, const QVariant& ageGroup, const QVariant& name, const QVariant& sex)
{
    return QStringList{kind.toString(), ageGroup.toString(), name.toString(), sex.toString()}.join(QChar(0x1f));
}

// The tables a reception empties and refills, in the order it empties them.
// Exact finish times and heat winds come in no file; kept, they would hang on
// whatever received entry or event takes their key.
constexpr const char* kReplaced[] = {"Game", "GameItems", "GameUnit", "GameSchool", "Player", "School",
                                     "GameUnitPlayer", "SetItems", "Pay", "Scene", "SceneItems",
                                     "GameAlmightinessItems", "GameUnitAlmightiness", "FinishTime", "HeatWind"};

// Other workstations' writes to what the reception writes wait until it
// ends, instead of slipping a row in between its emptying and refilling (an
// athlete under a key the file brings). The key counters go first: a
// command takes its key before it writes its row, so it waits before it
// holds anything the reception needs.
void holdWrittenTables(Db& db)
{
    lockTableAgainstWriters(db, QStringLiteral("SysParameter"));
    for (const char* table : kReplaced)
        lockTableAgainstWriters(db, QLatin1String(table));
    // Not emptied, but carryComponentDefinitions rewrites its keys, so it is held as well.
    lockTableAgainstWriters(db, QStringLiteral("SetAlmightinessItems"));
}

void removeReplaced(Db& db)
{
    for (const char* table : kReplaced)
        db.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
}

void receiveMeets(Db& db, const ReceivedRows& meets)
{
    // Every received meet is written unlocked and with GameStatus 0, added as fixed columns to
    // each row.
    insertRows(db, QStringLiteral("Game"), localColumns(meets), meets.rows,
               {{QStringLiteral("IsLock"), 0}, {QStringLiteral("GameStatus"), 0}});
}

// The dictionary is rebuilt from the received events, numbered 1…n.
void receiveEvents(Db& db, const ReceivedRows& events, const ExchangeProgress& progress)
{
    // One timestamp for every event's RunDate, so all events of one reception share it.
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<QVariantList> dictionary;
    std::vector<QVariantList> meetEvents;
    // n is the event's position: the first received event gets dictionary key 1 and OldItemID 1.
    // Duplicate events each get their own dictionary row.
    int n = 0;
    for (const QVariantList& e : events.rows) {
        ++n;
        dictionary.push_back({n, e[EvKind], e[EvAgeGroup], e[EvName], e[EvSex], e[EvTeam], e[EvCombined],
                              e[EvUnit], e[EvOrder]});
        meetEvents.push_back({e[EvId], e[EvMeet], n, e[EvKind], e[EvAgeGroup], e[EvName], e[EvSex], e[EvTeam],
                              e[EvCombined], e[EvUnit], e[EvOrder], e[EvMask], e[EvTemplate], now});
    }
    // The dictionary is written without progress; only the meet events below report, as step 5.
    insertRows(db, QStringLiteral("SetItems"),
               {"SetItemsID", "Kind", "AgeGroup", "PlayItem", "Sex", "IsTeam", "IsAlmightiness", "RecordUnit",
                "OrderType"},
               std::move(dictionary));
    // Each event keeps its received key and points to its dictionary row through OldItemID; the
    // fixed columns give every event the same starting state, with kReceivedLanes as RunWay and
    // kReceivedPlaces as Config.
    insertReporting(db, QStringLiteral("GameItems"),
                    {"GameItemsID", "GameID", "OldItemID", "Kind", "AgeGroup", "PlayItem", "Sex", "IsTeam",
                     "IsAlmightiness", "RecordUnit", "OrderType", "MaskString", "DefaultValue", "RunDate"},
                    std::move(meetEvents), 5, progress,
                    {{QStringLiteral("GameGroupID"), -1}, {QStringLiteral("PlayItemKey"), 0},
                     {QStringLiteral("RunWay"), kReceivedLanes}, {QStringLiteral("Config"), kReceivedPlaces},
                     {QStringLiteral("NewRecord"), 0}, {QStringLiteral("HasOrder"), 0},
                     {QStringLiteral("IsPayItem"), 1}, {QStringLiteral("IsPlayOver"), 0},
                     {QStringLiteral("OrderIndex"), 999}});
}

// Entries take their event's record unit; an entry naming no received
// event is not received.
void receiveEventEntries(Db& db, ReceivedRows&& entries, const ReceivedRows& events,
                         const ExchangeProgress& progress)
{
    // Event key to record unit, looked up for each entry below.
    QHash<int, QVariant> unitOfEvent;
    for (const QVariantList& e : events.rows)
        unitOfEvent.insert(e[EvId].toInt(), e[EvUnit]);
    std::vector<QVariantList> rows;
    rows.reserve(entries.rows.size());
    for (QVariantList& entry : entries.rows) {
        const auto unit = unitOfEvent.constFind(entry[EnEvent].toInt());
        // The null check is separate because a null event converts to 0 by toInt(), which would
        // match a received event keyed 0.
        if (entry[EnEvent].isNull() || unit == unitOfEvent.cend())
            continue;
        // The row grows by one value, matching the RecordUnit column appended to the column list
        // below.
        entry << *unit;
        rows.push_back(std::move(entry));
    }
    // Result flags start at 0 for every received entry.
    FixedColumns cleared;
    for (const char* column : {"NewRecord", "PlayAgain", "Abandon", "Fault", "MidOut", "IsTest", "GetPay"})
        cleared.push_back({QLatin1String(column), 0});
    insertReporting(db, QStringLiteral("GameUnit"), localColumns(entries) + QStringList{"RecordUnit"},
                    std::move(rows), 4, progress, cleared);
}

// The table is written under its layout's local name, values in received order.
void receivePlain(Db& db, ReceivedRows&& table, int step, const ExchangeProgress& progress)
{
    insertReporting(db, table.layout->local, localColumns(table), std::move(table.rows), step, progress);
}

// Component definitions of the old dictionary move to the received event
// that is the same event; the others would attach to whatever event now
// has their old key, so they go.
void carryComponentDefinitions(Db& db, const QHash<int, QString>& oldDictionary, const ReceivedRows& events)
{
    QHash<QString, int> newKeys;
    int n = 0;
    for (const QVariantList& e : events.rows) {
        ++n;
        const QString identity = dictionaryIdentity(e[EvKind], e[EvAgeGroup], e[EvName], e[EvSex]);
        // Only the first event with an identity is kept, so duplicates all lead to the lowest
        // dictionary key, the same one receiveEvents gave that first event.
        if (!newKeys.contains(identity))
            newKeys.insert(identity, n);
    }
    // Negating every key first puts the old definitions out of the new range 1…n. Then a moved
    // definition cannot be moved again. For example, old 3→5 and old 5→2 would otherwise send both
    // to 2.
    db.exec(QStringLiteral("UPDATE SetAlmightinessItems SET SetItemsID=-SetItemsID"));
    for (auto old = oldDictionary.cbegin(); old != oldDictionary.cend(); ++old) {
        const auto key = newKeys.constFind(old.value());
        if (key != newKeys.cend())
            db.exec(QStringLiteral("UPDATE SetAlmightinessItems SET SetItemsID=? WHERE SetItemsID=?"),
                    {*key, -old.key()});
    }
    // Definitions whose identity found no received event are still negative here and are dropped.
    db.exec(QStringLiteral("DELETE FROM SetAlmightinessItems WHERE SetItemsID<=0"));
}

// Read by receiveEntries before removeReplaced empties SetItems; afterwards the old identities are
// gone.
QHash<int, QString> dictionaryIdentities(Db& db)
{
    QHash<int, QString> identities;
    for (const Row& r : db.query(QStringLiteral("SELECT SetItemsID, Kind, AgeGroup, PlayItem, Sex FROM SetItems")))
        identities.insert(r.toInt(QStringLiteral("SetItemsID")),
                          dictionaryIdentity(r.value(QStringLiteral("Kind")), r.value(QStringLiteral("AgeGroup")),
                                             r.value(QStringLiteral("PlayItem")), r.value(QStringLiteral("Sex"))));
    return identities;
}

// A cross join of Game and School: each unit is entered in each meet with zero totals; 2 meets and
// 30 units give 60 rows.
void enterEveryUnitInEveryMeet(Db& db)
{
    db.exec(QStringLiteral("INSERT INTO GameSchool (GameID, SchoolID, RunTotal, MixTotal, MaleTotal, FemaleTotal, "
                           "Breaks, NO1, NO2, NO3, NO4, NO5, NO6, NO7, NO8) "
                           "SELECT GameID, SchoolID, 0,0,0,0,0,0,0,0,0,0,0,0,0 FROM Game, School"));
}

// For each received event a default table of kReceivedPlaces places, doubled by pointsMultiplier
// for team events, with recordPoints for a record.
void writeDefaultPointsTables(Db& db, const ReceivedRows& events, int recordPoints)
{
    std::vector<ColumnValues> rows;
    for (const QVariantList& e : events.rows) {
        // Combined events are not doubled on receiving.
        const int multiplier = pointsMultiplier(e[EvTeam].toBool(), false);
        for (const PlacePoints& place : defaultPointsTable(kReceivedPlaces, multiplier, recordPoints))
            rows.push_back({{QStringLiteral("GameItemID"), e[EvId]},
                            {QStringLiteral("StortNO"), place.place},
                            {QStringLiteral("Pay"), place.points}});
    }
    insertKeyedRows(db, tables::points, rows);
}

} // namespace

ReceptionPlan planReception(Db& db, const ReceivedEntries& received)
{
    ReceptionPlan plan;
    plan.localMeets = count(db, QStringLiteral("Game"));
    plan.localEvents = count(db, QStringLiteral("GameItems"));
    plan.localEntries = count(db, QStringLiteral("GameUnit"));
    plan.localAthletes = count(db, QStringLiteral("Player"));
    plan.receivedMeets = int(received.table(QStringLiteral("Game")).rows.size());
    plan.receivedEvents = int(received.table(QStringLiteral("GameItems")).rows.size());
    QSet<int> events;
    for (const QVariantList& e : received.table(QStringLiteral("GameItems")).rows)
        events.insert(e[EvId].toInt());
    // The same filter receiveEventEntries applies, so the count shown is the count written; a null
    // event is rejected before toInt() could turn it into 0.
    for (const QVariantList& entry : received.table(QStringLiteral("GameUnit")).rows)
        if (!entry[EnEvent].isNull() && events.contains(entry[EnEvent].toInt()))
            ++plan.receivedEntries;
    plan.receivedAthletes = int(received.table(QStringLiteral("Player")).rows.size());
    plan.receivedUnits = int(received.table(QStringLiteral("School")).rows.size());
    return plan;
}

// The nine counts fill %1…%9 in the order of ReceptionPlan's fields.
QString describe(const ReceptionPlan& plan)
{
    return QStringLiteral("接收将替换本地数据库中的全部运动会：%1 个运动会、%2 个比赛项目、%3 条报名、%4 名运动员，"
                          "以及全部参赛单位、竞赛项目字典、派分表和比赛场次。\n"
                          "将接收：%5 个运动会、%6 个比赛项目、%7 条报名、%8 名运动员、%9 个单位。")
        .arg(plan.localMeets)
        .arg(plan.localEvents)
        .arg(plan.localEntries)
        .arg(plan.localAthletes)
        .arg(plan.receivedMeets)
        .arg(plan.receivedEvents)
        .arg(plan.receivedEntries)
        .arg(plan.receivedAthletes)
        .arg(plan.receivedUnits);
}

void receiveEntries(Db& db, ReceivedEntries received, int recordPoints, const ExchangeProgress& progress)
{
    const ReceivedRows& events = received.table(QStringLiteral("GameItems"));
    Transaction tx(db);
    holdWrittenTables(db);
    // Must come before removeReplaced, which empties SetItems.
    const QHash<int, QString> oldDictionary = dictionaryIdentities(db);
    removeReplaced(db);
    receiveMeets(db, received.table(QStringLiteral("Game")));
    receiveEvents(db, events, progress);
    // The entries are moved, but events is a reference into the GameItems table, which is not
    // moved and stays readable for the later steps.
    receiveEventEntries(db, std::move(received.table(QStringLiteral("GameUnit"))), events, progress);
    receivePlain(db, std::move(received.table(QStringLiteral("Player"))), 3, progress);
    receivePlain(db, std::move(received.table(QStringLiteral("School"))), 2, progress);
    receivePlain(db, std::move(received.table(QStringLiteral("GameUnitPlayer"))), 1, progress);
    // Runs after SetItems is refilled, so the new keys 1…n exist.
    carryComponentDefinitions(db, oldDictionary, events);
    // Placed after every keyed table is filled and before writeDefaultPointsTables, which writes
    // through insertKeyedRows.
    Ids::resynchronise(db);
    // Needs both Game and School refilled, so it follows their inserts.
    enterEveryUnitInEveryMeet(db);
    correctRecordUnits(db);
    writeDefaultPointsTables(db, events, recordPoints);
    tx.commit();
}

} // namespace velmora
