#pragma once

#include <QString>

namespace velmora {

enum class Backend { Sqlite, Postgres };

// Where one database lives: an embedded SQLite file or a PostgreSQL database.
struct ConnectionTarget {
    Backend backend = Backend::Sqlite;
    QString file;      // SQLite
    QString host;      // PostgreSQL
    int port = 5432;
    QString database;
    QString user;
    QString password;  // only ever held in memory

    // "postgresql://user[:password]@host[:port]/dbname" or a SQLite file path.
    static ConnectionTarget parse(const QString& text);
    // Readable form without any password.
    QString describe() const;
};

} // namespace velmora
