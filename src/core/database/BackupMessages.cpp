/*
 * Throws the operator's Error for each way a file offered as a backup is refused. Each names the
 * file with native separators and passes on any detail the reader gave.
 */
#include "core/database/BackupMessages.h"

#include "core/Error.h"
#include "core/database/Migrations.h"

#include <QDir>

namespace velmora {

void refuseNotABackup(const QString& file, const QString& detail)
{
    throw Error(QStringLiteral("文件 %1 不是本系统的数据库备份，数据库没有任何改动。")
                    .arg(QDir::toNativeSeparators(file)),
                QStringLiteral("提示"), detail);
}

void refuseDamagedBackup(const QString& file, const QString& detail)
{
    throw Error(QStringLiteral("备份文件 %1 已损坏，不能用来恢复，数据库没有任何改动。")
                    .arg(QDir::toNativeSeparators(file)),
                QStringLiteral("提示"), detail);
}

void refuseIncompleteBackup(const QString& file, const QString& table)
{
    throw Error(QStringLiteral("备份文件 %1 不完整（缺少数据表 %2），不能用来恢复，数据库没有任何改动。")
                    .arg(QDir::toNativeSeparators(file), table));
}

void checkBackupVersion(const QString& file, int version)
{
    // A version of 0, which versionInDump returns when the file holds no version row, is refused
    // as not a backup at all.
    if (version <= 0)
        refuseNotABackup(file);
    // A file recording 10 against kSchemaVersion 9 is refused here, while 9 or below passes.
    if (version > kSchemaVersion)
        throw Error(QStringLiteral("备份文件 %1 来自较新版本的程序（数据库版本 %2），本程序只能使用版本 %3 "
                                   "及以前的备份，数据库没有任何改动。")
                        .arg(QDir::toNativeSeparators(file))
                        .arg(version)
                        .arg(kSchemaVersion));
}

} // namespace velmora
