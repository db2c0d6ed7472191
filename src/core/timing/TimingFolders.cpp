#include "core/timing/TimingFolders.h"

#include "core/data/ConnectionTarget.h"
#include "core/data/Paths.h"

#include <QCryptographicHash>
#include <QSettings>

namespace velmora {

namespace {

// One key per database and folder; the database's description (never a
// password) hashed, as INI keys cannot hold a path or an address.
QString keyOf(const ConnectionTarget& database, TimingFolder which)
{
    const QByteArray id = QCryptographicHash::hash(database.describe().toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("Timing/%1-%2")
        .arg(which == TimingFolder::StartFiles ? QStringLiteral("StartFiles") : QStringLiteral("ResultFiles"),
             QString::fromLatin1(id.left(16)));
}

QSettings iniFile()
{
    return QSettings(dataFile(QStringLiteral("Velmora.ini")), QSettings::IniFormat);
}

} // namespace

QString rememberedTimingFolder(const ConnectionTarget& database, TimingFolder which)
{
    return iniFile().value(keyOf(database, which)).toString();
}

void rememberTimingFolder(const ConnectionTarget& database, TimingFolder which, const QString& folder)
{
    QSettings ini = iniFile();
    ini.setValue(keyOf(database, which), folder);
}

} // namespace velmora
