#include "core/data/DataSources.h"

#include "core/Error.h"
#include "core/data/Paths.h"

#include <QSettings>

namespace velmora::DataSources {

namespace {
const QString kSqlite = QStringLiteral("SQLite");
const QString kPostgres = QStringLiteral("PostgreSQL");
} // namespace

QString listPath()
{
    return dataFile(QStringLiteral("DataSources.ini"));
}

QString defaultDatabaseFile()
{
    return dataFile(QStringLiteral("velmora.db"));
}

DataSource find(const QString& name)
{
    QSettings ini(listPath(), QSettings::IniFormat);
    if (name.isEmpty() || !ini.childGroups().contains(name))
        throw Error(QStringLiteral("数据源“%1”不存在。").arg(name),
                    QStringLiteral("SQL Server链接失败"));
    ini.beginGroup(name);
    DataSource s;
    s.backend = ini.value(QStringLiteral("Driver")).toString() == kPostgres ? Backend::Postgres
                                                                            : Backend::Sqlite;
    s.file = ini.value(QStringLiteral("File")).toString();
    s.server = ini.value(QStringLiteral("Server")).toString();
    s.database = ini.value(QStringLiteral("Database")).toString();
    return s;
}

void save(const QString& name, const DataSource& source)
{
    QSettings ini(listPath(), QSettings::IniFormat);
    ini.remove(name);
    ini.beginGroup(name);
    ini.setValue(QStringLiteral("Driver"), source.backend == Backend::Postgres ? kPostgres : kSqlite);
    if (source.backend == Backend::Postgres) {
        ini.setValue(QStringLiteral("Server"), source.server);
        ini.setValue(QStringLiteral("Database"), source.database);
    } else {
        ini.setValue(QStringLiteral("File"), source.file);
    }
    ini.endGroup();
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw Error(QStringLiteral("无法保存数据源设置：%1").arg(listPath()));
}

ConnectionTarget resolve(const QString& name, const QString& userName)
{
    const DataSource s = find(name);
    ConnectionTarget spec;
    spec.backend = s.backend;
    if (s.backend == Backend::Sqlite) {
        spec.file = s.file.isEmpty() ? defaultDatabaseFile() : s.file;
        return spec;
    }
    QString host = s.server.trimmed();
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const int port = colon > 0 ? host.mid(colon + 1).toInt(&portOk) : 0;
    if (portOk) {
        spec.port = port;
        host = host.left(colon);
    }
    spec.host = (host.isEmpty() || host == QLatin1String("(local)")) ? QStringLiteral("localhost")
                                                                      : host;
    spec.database = s.database;
    spec.user = userName;
    return spec;
}

} // namespace velmora::DataSources
