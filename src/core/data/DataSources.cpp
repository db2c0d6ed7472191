#include "core/data/DataSources.h"

#include "core/Error.h"
#include "core/OwnerOnlyFile.h"
#include "core/data/Paths.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace velmora::DataSources {

namespace {

const QString kSqlite = QStringLiteral("SQLite");
const QString kPostgres = QStringLiteral("PostgreSQL");
const QString kFailed = QStringLiteral("SQL Server链接失败");

// The 1-based line of the list that sets Driver to this text; 0 if none.
int driverLine(const QString& driver)
{
    QFile file(listPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed() == QLatin1String("Driver")
            && line.mid(eq + 1).trimmed() == driver)
            return i + 1;
    }
    return 0;
}

// A damaged list must not quietly open some other database: only the two
// known drivers are taken.
Backend backendOf(const QString& name, const QString& driver)
{
    if (driver == kPostgres)
        return Backend::Postgres;
    if (driver == kSqlite)
        return Backend::Sqlite;
    if (driver.isEmpty())
        throw Error(QStringLiteral("数据源列表 %1 中的数据源“%2”没有指定数据库类型（Driver）。")
                        .arg(QDir::toNativeSeparators(listPath()), name),
                    kFailed);
    throw Error(QStringLiteral("数据源列表 %1 第 %2 行：数据源“%3”的数据库类型“%4”无法识别（应为 SQLite 或 PostgreSQL）。")
                    .arg(QDir::toNativeSeparators(listPath()))
                    .arg(driverLine(driver))
                    .arg(name, driver),
                kFailed);
}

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
        throw Error(QStringLiteral("数据源“%1”不存在。").arg(name), kFailed);
    ini.beginGroup(name);
    DataSource s;
    s.backend = backendOf(name, ini.value(QStringLiteral("Driver")).toString());
    s.file = ini.value(QStringLiteral("File")).toString();
    s.server = ini.value(QStringLiteral("Server")).toString();
    s.database = ini.value(QStringLiteral("Database")).toString();
    return s;
}

void save(const QString& name, const DataSource& source)
{
    OwnerOnlyFile made(listPath());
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
    made.keep();
}

ConnectionTarget resolve(const QString& name, const QString& userName)
{
    return targetOf(find(name), userName);
}

ConnectionTarget targetOf(const DataSource& s, const QString& userName)
{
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
