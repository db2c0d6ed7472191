/*
 * Moves connection settings between the form, the data-source registry and the files. Settings
 * become a DataSource and then a ConnectionTarget. Reading starts from defaults and overlays what
 * the connection file's DSN resolves to. Saving validates, stores the source under the single
 * default name and writes the connection file. For PostgreSQL with a password it also adds a
 * password-file entry.
 */
#include "core/data/ConnectionSettings.h"

#include "core/Error.h"
#include "core/data/ConnectionFile.h"
#include "core/data/DataSources.h"
#include "core/data/PgPassFile.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

DataSource sourceOf(const ConnectionSettings& s)
{
    DataSource source;
    source.backend = s.backend;
    // Only the file path is trimmed; server and database pass through as typed.
    source.file = s.file.trimmed();
    source.server = s.server;
    source.database = s.database;
    return source;
}

} // namespace

ConnectionSettings defaultConnectionSettings()
{
    ConnectionSettings s;
    s.file = DataSources::defaultDatabaseFile();
    s.server = QStringLiteral("(local)");
    s.database = QString::fromLatin1(DataSources::kDefaultName);
    s.login = QStringLiteral("sa");
    return s;
}

std::optional<ConnectionSettings> recordedConnectionSettings(const QString& connectionFilePath)
{
    ConnectionSettings s = defaultConnectionSettings();
    // Any Error, from an unreadable file or an unknown DSN, gives nullopt rather than partial
    // settings.
    try {
        const ConnectionFile conn = ConnectionFile::read(connectionFilePath);
        const DataSource source = DataSources::find(conn.dsn);
        s.backend = source.backend;
        if (source.backend == Backend::Sqlite) {
            // An SQLite source with no file keeps the default file; any other backend takes
            // server, database and the connection file's login.
            if (!source.file.isEmpty())
                s.file = source.file;
        } else {
            s.server = source.server;
            s.database = source.database;
            s.login = conn.userName;
        }
    } catch (const Error&) {
        return std::nullopt;
    }
    return s;
}

ConnectionTarget targetOf(const ConnectionSettings& settings)
{
    return DataSources::targetOf(sourceOf(settings), settings.login);
}

QString dataSourceLabel(const ConnectionTarget& t)
{
    if (t.backend == Backend::Sqlite)
        return QStringLiteral("本机数据库 %1").arg(QDir::toNativeSeparators(t.file));
    return QStringLiteral("服务器 %1:%2 上的数据库 %3").arg(t.host).arg(t.port).arg(t.database);
}

bool sameDatabase(const ConnectionTarget& a, const ConnectionTarget& b)
{
    if (a.backend != b.backend)
        return false;
    if (a.backend == Backend::Sqlite)
        return QFileInfo(a.file).absoluteFilePath() == QFileInfo(b.file).absoluteFilePath();
    return a.host == b.host && a.port == b.port && a.database == b.database;
}

void validateConnectionSettings(const ConnectionSettings& s)
{
    if (s.backend == Backend::Sqlite) {
        // SQLite needs only a file; the server fields go unchecked.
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
    // Validation runs before any write, so bad settings change neither the registry nor the files.
    // SQLite records an empty user name.
    validateConnectionSettings(s);
    const QString name = QString::fromLatin1(DataSources::kDefaultName);
    DataSources::save(name, sourceOf(s));
    ConnectionFile::write(connectionFilePath, name, s.backend == Backend::Sqlite ? QString() : s.login);
    if (s.backend == Backend::Postgres && !s.password.isEmpty()) {
        // Resolved by the name just saved, so the password entry carries the host, port, database
        // and user that name resolves to.
        const ConnectionTarget spec = DataSources::resolve(name, s.login);
        PgPassFile::store(spec.host, spec.port, spec.database, spec.user, s.password);
    }
}

} // namespace velmora
