#pragma once

#include "core/data/ConnectionTarget.h"

#include <QString>

#include <optional>

namespace velmora {

// What the connection settings window collects.
struct ConnectionSettings {
    Backend backend = Backend::Sqlite;
    QString file;     // embedded database file
    QString server;   // "(local)", "host" or "host:port"
    QString database;
    QString login;
    QString password; // goes only to the client's password file
};

// The settings of a first start: the embedded default database.
ConnectionSettings defaultConnectionSettings();
// What the connection file and the data-source list hold now, the password
// left out; nothing when they name no usable data source.
std::optional<ConnectionSettings> recordedConnectionSettings(const QString& connectionFilePath);

// The database the settings reach.
ConnectionTarget targetOf(const ConnectionSettings& settings);
// How the operator knows a database: "本机数据库 <file>" or
// "服务器 <host>:<port> 上的数据库 <name>".
QString dataSourceLabel(const ConnectionTarget& target);
// Whether both reach the same database (login and password aside).
bool sameDatabase(const ConnectionTarget& a, const ConnectionTarget& b);

// The operator's message when something required is missing.
void validateConnectionSettings(const ConnectionSettings& settings);

// Validates, then records the settings: the data source "VozeRID" in the data-source list, the
// connection file with the login (never the password), and a non-empty
// server password in the PostgreSQL password file.
void saveConnectionSettings(const ConnectionSettings& settings, const QString& connectionFilePath);

} // namespace velmora
