#pragma once

#include "core/data/ConnectionTarget.h"

#include <QString>

namespace velmora {

// The per-user list of data sources ("DataSources.ini" in the data folder):
// each name resolves to the embedded SQLite file or to a PostgreSQL server
// and database. Passwords are never kept here.
struct DataSource {
    Backend backend = Backend::Sqlite;
    QString file;     // SQLite
    QString server;   // PostgreSQL, "host" or "host:port"; "(local)" is this machine
    QString database;
};

namespace DataSources {

constexpr const char* kDefaultName = "VozeRID";

QString listPath();
// Error when the name is not registered.
DataSource find(const QString& name);
void save(const QString& name, const DataSource& source);
// The connection a data source and login reach (no password).
ConnectionTarget targetOf(const DataSource& source, const QString& userName);
// The connection the name and login reach (password left empty: the client
// library finds it in the user's password file).
ConnectionTarget resolve(const QString& name, const QString& userName);
QString defaultDatabaseFile();

} // namespace DataSources
} // namespace velmora
