#pragma once

#include "core/data/Row.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class QSqlDatabase;

namespace velmora {

// Parameterised statements on an embedded database, straight through SQLite
// on the connection Qt opened: Qt's binding and fetching cost more per value
// than SQLite spends on the whole row, which dominates bulk writes and the
// reads of every list. Rows come back exactly as Qt's driver gives them.
// Statements are prepared once and kept, like the connection's other
// prepared statements.
class SqliteDirect {
public:
    // None when the connection is not an SQLite one Qt hands out.
    static std::unique_ptr<SqliteDirect> on(const QSqlDatabase& db);
    explicit SqliteDirect(sqlite3* handle) : handle_(handle) {}
    ~SqliteDirect();
    SqliteDirect(const SqliteDirect&) = delete;
    SqliteDirect& operator=(const SqliteDirect&) = delete;

    struct Outcome {
        int code = 0;   // SQLite's primary result code; 0 when done
        QString text;   // SQLite's message when not done
        int affected = 0;
    };
    // Runs the statement with the values bound in order (values already in
    // their stored form: numbers, text, byte arrays or null). The rows it
    // returns go to rows when given: all of them, or the first only.
    Outcome exec(const QString& sql, const QVariantList& values, Rows* rows = nullptr, bool allRows = true);
    // Runs the statement as exec does and hands each row it returns, as the
    // statement stands on it, to row.
    Outcome each(const QString& sql, const QVariantList& values, const std::function<void(sqlite3_stmt*)>& row);
    // Runs the query here and inserts every row it returns into target with
    // insertSql, each value bound as SQLite holds it: nothing is converted on
    // the way. copied(rows so far) is called after every `every` rows.
    // Outcome.affected counts the rows copied.
    Outcome copyInto(SqliteDirect& target, const QString& querySql, const QVariantList& values,
                     const QString& insertSql, int every, const std::function<void(int)>& copied);
    // Inserts rows with insertSql, one run a row, while bindNext(statement)
    // binds the next row and returns SQLITE_ROW; it returns SQLITE_DONE when
    // there are no more, or SQLite's code of a failure. Outcome.affected
    // counts the rows written; copied as for copyInto.
    Outcome insertEach(const QString& insertSql, const std::function<int(sqlite3_stmt*)>& bindNext, int every,
                       const std::function<void(int)>& copied);
    // The value of the row's column as the driver would give it: stored text
    // read as UTF-8, whole numbers as qlonglong, NULL as a null text.
    static QVariant columnValue(sqlite3_stmt* statement, int column);

    // Drops every kept statement (after a schema change).
    void clear();

private:
    sqlite3_stmt* prepared(const QString& sql, Outcome& failure);

    sqlite3* handle_;
    QHash<QString, sqlite3_stmt*> statements_;
};

} // namespace velmora
