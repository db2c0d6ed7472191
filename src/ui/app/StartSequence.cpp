#include "ui/app/StartSequence.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/database/DatabaseOpener.h"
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
            return openConfiguredDatabase(connectionFilePath);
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
