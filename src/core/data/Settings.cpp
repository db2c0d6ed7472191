/*
 * Each accessor opens Velmora.ini in the data folder afresh. A getter returns the built-in default
 * when its key is absent. A setter writes the key, which QSettings saves to the file once its
 * local object goes out of scope.
 */
#include "core/data/Settings.h"

#include "core/data/Paths.h"

#include <QSettings>

namespace velmora {

namespace {
const QString kKey = QStringLiteral("Settings/DefaultAdminPassword");
const QString kDefault = QStringLiteral("admin");
const QString kExchangeKey = QStringLiteral("Settings/ExchangePassword");
const QString kExchangeDefault = QStringLiteral("B1F47C08E2A5D39F");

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

QString Settings::exchangePassword()
{
    return iniFile().value(kExchangeKey, kExchangeDefault).toString();
}

void Settings::setExchangePassword(const QString& value)
{
    QSettings ini = iniFile();
    ini.setValue(kExchangeKey, value);
}

} // namespace velmora
