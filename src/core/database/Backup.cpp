#include "core/database/Backup.h"

#include "core/Error.h"
#include "core/data/ConnectionSettings.h"
#include "core/data/Db.h"
#include "core/database/Migrations.h"
#include "core/database/PgArchive.h"
#include "core/database/SqliteCopy.h"
#include "core/session/Prompter.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

bool isEmbedded(Db& db)
{
    return db.backend() == Backend::Sqlite;
}

// The database itself is never the place for its own backup.
void refuseOwnFile(Db& db, const QString& file)
{
    if (isEmbedded(db) && QFileInfo(file).absoluteFilePath() == QFileInfo(db.spec().file).absoluteFilePath())
        throw Error(QStringLiteral("备份文件不能是数据库文件本身：%1").arg(QDir::toNativeSeparators(file)));
}

} // namespace

void backupDatabase(Db& db, const QString& file)
{
    if (file.trimmed().isEmpty())
        throw Error(QStringLiteral("请先选择备份文件。"));
    refuseOwnFile(db, file);
    if (isEmbedded(db))
        SqliteCopy::save(db.spec().file, file);
    else
        PgArchive::save(db.spec(), file);
}

bool restoreDatabase(Db& db, Prompter& prompter, const QString& file)
{
    if (file.trimmed().isEmpty())
        throw Error(QStringLiteral("请先选择备份文件。"));
    refuseOwnFile(db, file);
    const auto confirmed = [&] {
        return prompter.confirm(QStringLiteral("恢复将用备份文件 %1 替换%2 中的全部数据，现有数据将丢失。\n是否继续？")
                                    .arg(QDir::toNativeSeparators(file), dataSourceLabel(db.spec())),
                                QStringLiteral("数据库恢复"));
    };
    // Every check runs before the question, so the operator is never asked
    // about a file that would be refused.
    if (isEmbedded(db)) {
        const SqliteCopy::CheckedBackup backup(file);
        if (!confirmed())
            return false;
        backup.restoreInto(db.spec().file);
    } else {
        PgArchive::checkIsBackup(file);
        if (!confirmed())
            return false;
        PgArchive::restore(file, db.spec());
    }
    // A backup made by an earlier version is brought up to this one.
    upgradeDatabase(db);
    return true;
}

} // namespace velmora
