#pragma once

#include <QString>

namespace velmora {

// The PostgreSQL client's password file (PGPASSFILE, else ~/.pgpass, mode
// 0600): the only place a server password is kept.
namespace PgPassFile {

QString path();
// One line of the file: host, port, database, user and password.
QString entry(const QString& host, int port, const QString& database, const QString& user,
              const QString& password);
// Adds or replaces the line for host, port, database and user.
void store(const QString& host, int port, const QString& database, const QString& user,
           const QString& password);

} // namespace PgPassFile
} // namespace velmora
