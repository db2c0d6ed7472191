/*
 * Picks the per-user data folder, either VELMORA_HOME or the platform's generic data location plus
 * /Velmora, and creates it owner-only when it is absent. dataFile joins a name onto that folder.
 */
#include "core/data/Paths.h"

#include "core/Error.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace velmora {

QString dataFolder()
{
    QString folder = qEnvironmentVariable("VELMORA_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/Velmora");
    // A folder that already exists is returned as it is, with its permissions left unchanged.
    if (QDir(folder).exists())
        return folder;
    // The folder holds the databases and the password file: the user's alone.
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw Error(QStringLiteral("无法创建数据文件夹：%1").arg(folder));
    return folder;
}

QString dataFile(const QString& name)
{
    return dataFolder() + QLatin1Char('/') + name;
}

} // namespace velmora
