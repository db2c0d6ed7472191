#pragma once

#include "core/data/ConnectionTarget.h"

#include <QString>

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

// The operator's message when something required is missing.
void validateConnectionSettings(const ConnectionSettings& settings);

// Validates, then records the settings: the data source "VozeRID" in the data-source list, the
// connection file with the login (never the password), and a non-empty
// server password in the PostgreSQL password file.
void saveConnectionSettings(const ConnectionSettings& settings, const QString& connectionFilePath);

} // namespace velmora
