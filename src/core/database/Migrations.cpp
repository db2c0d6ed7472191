#include "core/database/Migrations.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/InsertionOrder.h"
#include "core/data/Schema.h"
#include "core/database/InitialContent.h"

#include <QDateTime>

#include <functional>

namespace velmora {

namespace {

void recordVersion(Db& db, int version)
{
    db.exec(QStringLiteral("DELETE FROM UpdateInfo"));
    db.exec(QStringLiteral("INSERT INTO UpdateInfo VALUES(?,?)"),
            {version, QDateTime::currentDateTime()});
}

// Version 4: session times become date-times with an order, events in a
// session get planned start and end, components get an order, and the event
// dictionary's rights move to its current menu caption. Each change is
// guarded, so a database that already has part of it is brought up all the
// same.
void upgradeTo4(Db& db)
{
    const Dialect& d = db.dialect();
    if (!d.columnExists(db, QStringLiteral("SceneItems"), QStringLiteral("BeginTime")))
        d.addColumn(db, QStringLiteral("SceneItems"), QStringLiteral("BeginTime"), ColType::DateTime);
    if (!d.columnExists(db, QStringLiteral("SceneItems"), QStringLiteral("OverTime")))
        d.addColumn(db, QStringLiteral("SceneItems"), QStringLiteral("OverTime"), ColType::DateTime);
    db.exec(QStringLiteral("UPDATE SystemModel SET ParentMenu='竞赛项目及最高纪录' "
                           "WHERE ParentMenu='田径项目基础数据'"));
    // The old text times cannot be read as dates; they are cleared.
    const bool textTimes = !d.isDateTimeColumn(db, QStringLiteral("Scene"), QStringLiteral("RunTime"));
    if (textTimes)
        db.exec(QStringLiteral("UPDATE Scene SET RunTime=NULL"));
    if (d.columnExists(db, QStringLiteral("Scene"), QStringLiteral("GameGroup")))
        d.dropColumn(db, QStringLiteral("Scene"), QStringLiteral("GameGroup"));
    if (textTimes)
        d.makeDateTimeColumn(db, QStringLiteral("Scene"), QStringLiteral("RunTime"));
    if (!d.columnExists(db, QStringLiteral("Scene"), QStringLiteral("OrderIndex")))
        d.addColumn(db, QStringLiteral("Scene"), QStringLiteral("OrderIndex"), ColType::Int);
    if (!d.columnExists(db, QStringLiteral("SetAlmightinessItems"), QStringLiteral("OrderIndex")))
        d.addColumn(db, QStringLiteral("SetAlmightinessItems"), QStringLiteral("OrderIndex"),
                    ColType::Int);
}

// Version 5: an event is in at most one session. Places left twice by two
// workstations scheduling at once are reduced to the earliest planned one
// (then the lowest session) before the unique index is built.
void upgradeTo5(Db& db)
{
    const Rows doubled = db.query(QStringLiteral(
        "SELECT ItemID FROM SceneItems WHERE ItemID IS NOT NULL GROUP BY ItemID HAVING COUNT(*) > 1"));
    for (const Row& r : doubled) {
        const Params item{r.value(QStringLiteral("ItemID"))};
        const Row kept = db.first(
            QStringLiteral("SELECT SceneID, ItemID, BeginTime, OverTime FROM SceneItems WHERE ItemID=? "
                           "ORDER BY CASE WHEN BeginTime IS NULL THEN 1 ELSE 0 END, BeginTime, SceneID"),
            item);
        db.exec(QStringLiteral("DELETE FROM SceneItems WHERE ItemID=?"), item);
        db.exec(QStringLiteral("INSERT INTO SceneItems(SceneID, ItemID, BeginTime, OverTime) "
                               "VALUES(?,?,?,?)"),
                {kept.value(QStringLiteral("SceneID")), kept.value(QStringLiteral("ItemID")),
                 kept.value(QStringLiteral("BeginTime")), kept.value(QStringLiteral("OverTime"))});
    }
    db.exec(sessionPlaceIndexSql());
}

// Version 6: the index of an event's entries covers the meet as well.
void upgradeTo6(Db& db)
{
    db.exec(QStringLiteral("DROP INDEX IF EXISTS IX_GameUnit_Item"));
    db.exec(eventEntriesIndexSql());
}

// Version 7: the web sites' addresses among the settings.
void upgradeTo7(Db& db)
{
    writeMissingSettings(db);
}

// Version 8: display lines keep their order in a column of their own. The
// lines already published are numbered in the order the database holds
// them now, the only order they had. Grade standards get their index.
void upgradeTo8(Db& db)
{
    db.exec(gradeStandardsIndexSql());
    const Dialect& d = db.dialect();
    if (d.columnExists(db, QStringLiteral("LCDDisplay"), QStringLiteral("LineNO")))
        return;
    d.addColumn(db, QStringLiteral("LCDDisplay"), QStringLiteral("LineNO"), ColType::Int);
    db.exec(QStringLiteral("UPDATE LCDDisplay SET LineNO=n.LineNumber FROM (SELECT %1 AS Place, "
                           "ROW_NUMBER() OVER (PARTITION BY LCDTitleID ORDER BY %1) AS LineNumber "
                           "FROM LCDDisplay) n WHERE LCDDisplay.%1=n.Place")
                .arg(insertionOrder(db)));
}

// Version 9: the exact times and heat winds the photo-finish files bring.
void upgradeTo9(Db& db)
{
    for (const char* name : {"FinishTime", "HeatWind"})
        if (!db.dialect().tableExists(db, QString::fromLatin1(name)))
            db.exec(createTableSql(db.dialect(), schemaTable(QString::fromLatin1(name))));
}

struct UpgradeStep {
    int version;
    std::function<void(Db&)> apply;
};

const std::vector<UpgradeStep>& upgradeSteps()
{
    static const std::vector<UpgradeStep> steps = {{4, upgradeTo4}, {5, upgradeTo5}, {6, upgradeTo6}, {7, upgradeTo7}, {8, upgradeTo8}, {9, upgradeTo9}};
    return steps;
}

} // namespace

int schemaVersion(Db& db)
{
    return db.scalar(QStringLiteral("SELECT MAX(CopyInfo) AS CopyInfo FROM UpdateInfo")).toInt();
}

bool hasSchema(Db& db)
{
    return db.dialect().tableExists(db, QStringLiteral("UpdateInfo"));
}

bool upgradeDatabase(Db& db)
{
    bool ran = false;
    for (const UpgradeStep& step : upgradeSteps()) {
        Transaction tx(db);
        // Checked inside the transaction: another workstation may have
        // upgraded meanwhile.
        if (schemaVersion(db) >= step.version) {
            tx.commit();
            continue;
        }
        step.apply(db);
        recordVersion(db, step.version);
        tx.commit();
        ran = true;
    }
    return ran;
}

InitOutcome initializeDatabase(Db& db, InitialDictionary dictionary)
{
    if (!hasSchema(db)) {
        Transaction tx(db);
        createSchemaObjects(db);
        writeInitialContent(db);
        if (dictionary == InitialDictionary::Standard)
            writeStandardDictionary(db);
        recordVersion(db, kSchemaVersion);
        tx.commit();
        return InitOutcome::Created;
    }
    return upgradeDatabase(db) ? InitOutcome::Upgraded : InitOutcome::UpToDate;
}

} // namespace velmora
