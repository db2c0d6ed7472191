/*
 * Runs each login's repairs on one Db inside one Transaction: the user id is read from the
 * session, each repair runs in turn, the commit follows, and only then are the working defaults
 * loaded into the session. A throw from any step skips the commit and the defaults.
 */
#include "core/database/StartupRepairs.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/database/Migrations.h"
#include "core/session/RightsCatalogue.h"
#include "core/session/SessionContext.h"

namespace velmora {

namespace {

// Marks of the form "dd.dd.dd" came from an older minutes mask; they become
// "dd:dd.dd".
void repairMinuteMarks(Db& db)
{
    // Only eight-character marks with a dot third match. For example, "01.23.45" becomes "01" +
    // ":" + the five characters from position 4 ("23.45"), giving "01:23.45".
    db.exec(QStringLiteral("UPDATE GameUnit SET Record=substr(Record,1,2) || ':' || substr(Record,4,5) "
                           "WHERE substr(Record,3,1)='.' AND length(Record)=8"));
}

void ensureFunEventCardRight(Db& db, int userId)
{
    const RightEntry& r = funEventCardRight();
    // The right is inserted only when no SystemModel row has its parent menu, so later logins add
    // nothing, not even a UserRight row for a different user.
    if (db.exists(QStringLiteral("SELECT ModelID FROM SystemModel WHERE ParentMenu=?"),
                  {r.parentMenu}))
        return;
    db.exec(QStringLiteral("INSERT INTO SystemModel VALUES(?,?,?,?)"),
            {r.modelId, r.parentMenu, r.modelName, r.buttonName});
    db.exec(QStringLiteral("INSERT INTO UserRight VALUES(?,?)"), {r.modelId, userId});
}

void ensureComponentPlaceColumn(Db& db)
{
    const Dialect& d = db.dialect();
    if (!d.columnExists(db, QStringLiteral("GameUnitAlmightiness"), QStringLiteral("StortNO")))
        d.addColumn(db, QStringLiteral("GameUnitAlmightiness"), QStringLiteral("StortNO"),
                    ColType::Text, 10);
}

// Any tenths setting of a meet lasts until the next start.
void refreshMasks(Db& db)
{
    const struct {
        const char* mask;
        const char* condition;
    } resets[] = {
        {"!90.00;1;_", "RecordUnit IN ('秒.毫秒','米')"},
        {"!90:00.00;1;_", "RecordUnit='分:秒.毫秒'"},
        {"!9999.00;1;_", "RecordUnit='(分数)'"},
        {"!90:00:00.00;1;_", "RecordUnit='小时:分:秒.毫秒'"},
    };
    for (const char* table : {"GameItems", "SetItems"})
        for (const auto& r : resets)
            db.exec(QStringLiteral("UPDATE %1 SET MaskString=? WHERE %2")
                        .arg(QLatin1String(table), QString::fromUtf8(r.condition)),
                    {QString::fromLatin1(r.mask)});
}

} // namespace

void runStartupRepairs(Db& db, SessionContext& session)
{
    bool ok = false;
    // Surrounding blanks are trimmed off. An empty or non-numeric id fails the conversion and
    // stops before the transaction opens.
    const int userId = session.CurrentUserID.trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("尚未登录，无法执行启动检查。"));
    Transaction tx(db);
    repairMinuteMarks(db);
    ensureFunEventCardRight(db, userId);
    ensureComponentPlaceColumn(db);
    upgradeDatabase(db);
    refreshMasks(db);
    Ids::resynchronise(db);
    tx.commit();
    loadDefaults(db, session);
}

} // namespace velmora
