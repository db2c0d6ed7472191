/*
 * Turns the connection file into an open Db through the data source it names, and sets up
 * databases on first use. Embedded files are filled when new, an empty server database is reported
 * as ready for set-up, and a missing connection file gets a default embedded database.
 */
#include "core/database/DatabaseOpener.h"

#include "core/Error.h"
#include "core/data/ConnectionFile.h"
#include "core/data/ConnectionSettings.h"
#include "core/data/DataSources.h"
#include "core/database/Migrations.h"

#include <QFileInfo>

namespace velmora {

std::unique_ptr<Db> openConfiguredDatabase(const QString& connectionFilePath)
{
    const ConnectionFile conn = ConnectionFile::read(connectionFilePath);
    ConnectionTarget spec = DataSources::resolve(conn.dsn, conn.userName);
    if (spec.backend == Backend::Postgres) {
        spec.password = conn.password; // only a hand-written file still holds one
        return std::make_unique<Db>(spec, Db::OpenMode::MustExist);
    }
    // An embedded file the operator has just chosen starts as a new database.
    const bool isNew = !QFileInfo::exists(spec.file);
    auto db = std::make_unique<Db>(spec, Db::OpenMode::CreateIfMissing);
    if (isNew)
        initializeDatabase(*db);
    return db;
}

bool serverDatabaseNeedsSetUp(Db& db)
{
    if (db.dialect().isSqlite() || hasSchema(db))
        return false;
    // Any table at all in the current schema counts as another program's, since hasSchema has
    // already found no UpdateInfo.
    if (db.exists(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema=current_schema()")))
        throw Error(QStringLiteral("%1 中已有其他程序的数据表，不是本系统的数据库，本系统不会改动它。"
                                   "请在数据库连接设置中另选一个数据库。")
                        .arg(dataSourceLabel(db.spec())));
    return true;
}

bool ensureDefaultConnection(const QString& connectionFilePath)
{
    if (QFileInfo::exists(connectionFilePath))
        return false;
    const QString name = QString::fromLatin1(DataSources::kDefaultName);
    DataSource source;
    source.backend = Backend::Sqlite;
    source.file = DataSources::defaultDatabaseFile();
    {
        ConnectionTarget spec;
        spec.file = source.file;
        Db db(spec, Db::OpenMode::CreateIfMissing);
        initializeDatabase(db);
    }
    DataSources::save(name, source);
    ConnectionFile::write(connectionFilePath, name, QString());
    return true;
}

} // namespace velmora
