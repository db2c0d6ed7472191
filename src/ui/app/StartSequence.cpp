/*
 * Loops until the configured database opens and holds this system's tables, or the operator
 * cancels the settings window. Each failure becomes the message showSettings shows, whether it is
 * an Error or a declined offer to set up an empty database. Accepting retries, while cancelling
 * warns and returns null.
 */
#include "ui/app/StartSequence.h"

#include "core/Error.h"
#include "core/data/ConnectionSettings.h"
#include "core/data/Db.h"
#include "core/database/DatabaseOpener.h"
#include "core/database/Migrations.h"
#include "core/session/Prompter.h"

namespace velmora {

std::unique_ptr<Db> connectWithSettings(
    const QString& connectionFilePath, Prompter& prompter,
    const std::function<bool(const QString& failure)>& showSettings)
{
    try {
        ensureDefaultConnection(connectionFilePath);
    } catch (const Error&) {
        // The settings window below offers another database.
    }
    for (;;) {
        QString failure;
        try {
            std::unique_ptr<Db> db = openConfiguredDatabase(connectionFilePath);
            // A database that opens but is still empty is set up only when the operator agrees.
            // Errors from initializeDatabase() land in the same catch and reach the settings
            // window.
            if (!serverDatabaseNeedsSetUp(*db))
                return db;
            const QString label = dataSourceLabel(db->spec());
            if (prompter.confirm(QStringLiteral("%1 还是空的，没有本系统的数据表。\n"
                                                "是否现在在其中建立数据表和初始数据？")
                                     .arg(label),
                                 QStringLiteral("建立数据库"))) {
                initializeDatabase(*db);
                return db;
            }
            failure = QStringLiteral("%1 还是空的，没有建立本系统的数据表。").arg(label);
        } catch (const Error& e) {
            failure = e.fullText();
        }
        if (!showSettings(failure)) {
            prompter.warning(QStringLiteral("链接数据库服务器失败，请与数据库管理员联系，"
                                            "确保用户名和密码正确再登录系统。"),
                             QStringLiteral("SQL Server链接失败"));
            return nullptr;
        }
    }
}

} // namespace velmora
