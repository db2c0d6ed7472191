#include "core/data/ConnectionSettings.h"

#include "core/Error.h"
#include "core/data/ConnectionFile.h"
#include "core/data/DataSources.h"
#include "core/data/PgPassFile.h"

namespace velmora {

void validateConnectionSettings(const ConnectionSettings& s)
{
    if (s.backend == Backend::Sqlite) {
        if (s.file.trimmed().isEmpty())
            throw Error(QStringLiteral("数据库文件必须录入"));
        return;
    }
    if (s.server.isEmpty())
        throw Error(QStringLiteral("服务器名称必须录入"));
    if (s.login.isEmpty())
        throw Error(QStringLiteral("登录帐号必须录入"));
    // The password file holds one entry a line: a line break would cut the
    // password and start an entry of its own.
    for (const QString& text : {s.server, s.database, s.login, s.password})
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
            throw Error(QStringLiteral("服务器名称、数据库、登录帐号和密码中不能有换行。"));
}

void saveConnectionSettings(const ConnectionSettings& s, const QString& connectionFilePath)
{
    validateConnectionSettings(s);
    const QString name = QString::fromLatin1(DataSources::kDefaultName);
    DataSource source;
    source.backend = s.backend;
    source.file = s.file.trimmed();
    source.server = s.server;
    source.database = s.database;
    DataSources::save(name, source);
    ConnectionFile::write(connectionFilePath, name, s.backend == Backend::Sqlite ? QString() : s.login);
    if (s.backend == Backend::Postgres && !s.password.isEmpty()) {
        const ConnectionTarget spec = DataSources::resolve(name, s.login);
        PgPassFile::store(spec.host, spec.port, spec.database, spec.user, s.password);
    }
}

} // namespace velmora
