#pragma once

#include <QString>

namespace velmora {

// Program settings kept in "Velmora.ini" in the data folder, section
// [Settings]. Built-in secrets live here with their documented defaults.
class Settings {
public:
    static QString defaultAdminPassword();
    static void setDefaultAdminPassword(const QString& value);
    // The database password of the Access files produced for the web sites;
    // an organiser whose site uses another changes it here.
    static QString exchangePassword();
    static void setExchangePassword(const QString& value);
};

} // namespace velmora
