#include "core/data/Settings.h"

#include "core/data/Paths.h"

#include <QSettings>

namespace velmora {

namespace {
const QString kKey = QStringLiteral("Settings/DefaultAdminPassword");
const QString kDefault = QStringLiteral("admin");

QSettings iniFile()
{
    return QSettings(dataFile(QStringLiteral("Velmora.ini")), QSettings::IniFormat);
}
} // namespace

QString Settings::defaultAdminPassword()
{
    return iniFile().value(kKey, kDefault).toString();
}

void Settings::setDefaultAdminPassword(const QString& value)
{
    QSettings ini = iniFile();
    ini.setValue(kKey, value);
}

} // namespace velmora
