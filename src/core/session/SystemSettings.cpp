/*
 * Lists, reads and updates the SystemSetting key/value table. The batch save writes every edited
 * value in one transaction, then reloads the session's working defaults from the stored rows.
 */
#include "core/session/SystemSettings.h"

#include "core/data/Db.h"
#include "core/session/SessionContext.h"

namespace velmora {

std::vector<SystemSettingRow> systemSettings(Db& db)
{
    std::vector<SystemSettingRow> rows;
    for (const Row& r : db.query(QStringLiteral("SELECT * FROM SystemSetting ORDER BY TheKey")))
        rows.push_back({r.text(QStringLiteral("TheKey")), r.text(QStringLiteral("ChineseKeyName")),
                        r.text(QStringLiteral("TheValue"))});
    return rows;
}

QString systemSetting(Db& db, const QString& key)
{
    return db.scalar(QStringLiteral("SELECT TheValue FROM SystemSetting WHERE TheKey=?"), {key}).toString().trimmed();
}

void saveSystemSettings(Db& db, SessionContext& session, const QMap<QString, QString>& valuesByKey)
{
    Transaction tx(db);
    for (auto it = valuesByKey.cbegin(); it != valuesByKey.cend(); ++it)
        db.exec(QStringLiteral("UPDATE SystemSetting SET TheValue=? WHERE TheKey=?"),
                {it.value(), it.key()});
    tx.commit();
    // The reload runs after the commit, so the session's defaults come from what is now stored; a
    // key with no matching row is updated nowhere.
    loadDefaults(db, session);
}

} // namespace velmora
