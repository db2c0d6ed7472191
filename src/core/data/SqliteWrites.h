#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class QSqlDatabase;

namespace velmora {

// Parameterised writes on an embedded database, straight through SQLite on
// the connection Qt opened: Qt's binding costs more per value than SQLite
// spends on the whole row, which dominates bulk writes. Statements are
// prepared once and kept, like the connection's other prepared statements.
class SqliteWrites {
public:
    // None when the connection is not an SQLite one Qt hands out.
    static std::unique_ptr<SqliteWrites> on(const QSqlDatabase& db);
    explicit SqliteWrites(sqlite3* handle) : handle_(handle) {}
    ~SqliteWrites();
    SqliteWrites(const SqliteWrites&) = delete;
    SqliteWrites& operator=(const SqliteWrites&) = delete;

    struct Outcome {
        int code = 0;   // SQLite's primary result code; 0 when done
        QString text;   // SQLite's message when not done
        int affected = 0;
    };
    // Runs the statement with the values bound in order (values already in
    // their stored form: numbers, text, byte arrays or null).
    Outcome exec(const QString& sql, const QVariantList& values);
    // Drops every kept statement (after a schema change).
    void clear();

private:
    sqlite3_stmt* prepared(const QString& sql, Outcome& failure);

    sqlite3* handle_;
    QHash<QString, sqlite3_stmt*> statements_;
};

} // namespace velmora
