#include "core/database/BackupMessages.h"

#include "core/Error.h"

#include <QDir>

namespace velmora {

void refuseNotABackup(const QString& file, const QString& detail)
{
    throw Error(QStringLiteral("文件 %1 不是本系统的数据库备份，数据库没有任何改动。")
                    .arg(QDir::toNativeSeparators(file)),
                QStringLiteral("提示"), detail);
}

} // namespace velmora
