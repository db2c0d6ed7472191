#pragma once

#include "core/data/ConnectionTarget.h"
#include "core/data/Dialect.h"
#include "core/data/Row.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <memory>

namespace velmora {

class PgDirect;
class ReadWatchdog;
class RowCursor;
class SqliteDirect;

using Params = QVariantList;

// How long the server lets one search run before cancelling it.
inline constexpr std::chrono::seconds kSearchTimeout{30};

// The one database connection of a run. Values always travel as bound
// parameters; every failure is raised as velmora::Error with the server's text.
class Db {
public:
    enum class OpenMode { MustExist, CreateIfMissing };

    explicit Db(const ConnectionTarget& spec, OpenMode mode = OpenMode::MustExist);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    const ConnectionTarget& spec() const { return spec_; }
    Backend backend() const { return spec_.backend; }
    const Dialect& dialect() const { return dialect_; }
    QSqlDatabase& handle() { return db_; }

    Rows query(const QString& sql, const Params& params = {});
    // First row, or an empty Row with no fields when there is none.
    Row first(const QString& sql, const Params& params = {});
    bool exists(const QString& sql, const Params& params = {});
    // First column of the first row; a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Returns the number of rows affected.
    int exec(const QString& sql, const Params& params = {});
    // Runs the query and hands its rows to row one at a time, each value
    // read by its position: for long reads, where building rows of values
    // costs more than the database spends on them. row may run other
    // statements, but not this same one while it reads.
    void forEach(const QString& sql, const Params& params, const std::function<void(const RowCursor&)>& row);
    // Runs operator-supplied SELECT text (a search): one statement, executed
    // with the connection in read-only mode, so it can show data but never
    // change it. On PostgreSQL the server cancels it after `timeout`.
    Rows queryReadOnly(const QString& sql, std::chrono::milliseconds timeout = kSearchTimeout);

    bool inTransaction() const { return depth_ > 0; }
    // The server connection broke (restart, network). The next statement
    // outside a transaction connects again by itself, trying a few times
    // over a few seconds; reconnect() does that now and throws when the
    // server stays away, tryReconnect() tries once.
    bool connectionLost() const { return lost_; }
    void reconnect();
    bool tryReconnect();
    // Reads outside a transaction (a window's lists and lookups) wait at
    // most `bound` on a server that hangs; the read is then refused as
    // unanswered (zero: unbounded again). Server connections only; batch
    // tools leave reads unbounded.
    void boundReads(std::chrono::milliseconds bound);

private:
    friend class Transaction;
    void begin();
    void commit();
    void rollback();

    struct Result;
    Result run(const QString& sql, const Params& params, bool wantRows);
    // Runs once(), connecting again and repeating it once when the server
    // connection broke under a statement that is safe to repeat.
    void repeatOnLoss(const QString& sql, const std::function<void()>& once);
    // On the server a transaction opens at its first statement that is not a
    // plain read: under read committed each read sees fresh data either way,
    // and a transaction that only reads costs no BEGIN and COMMIT.
    void openPendingTransaction(const QString& sql);
    bool serverTransactionOpen() const { return depth_ > 0 && !beginPending_; }
    Result runOnce(const QString& sql, const Params& params, bool wantRows);
    // Raised inside run() when the server connection broke under a statement.
    struct ConnectionLoss {
        QString serverText;
    };
    [[noreturn]] void failStatement(const QSqlError& error, const QString& sql) const;
    // A failed statement by the engine's own error code and text.
    [[noreturn]] void failCoded(const QString& code, const QString& text, const QString& sql) const;
    // A statement with values, straight through SQLite or libpq; its rows go
    // to rows when given (all, or the first only), or one by one to each.
    int runDirect(const QString& sql, const Params& params, Rows* rows, bool allRows,
                  const std::function<void(const RowCursor&)>* each = nullptr);
    [[noreturn]] void fail(const QString& serverText, const QString& sql) const;
    [[noreturn]] void failLost(const QString& serverText) const;
    [[noreturn]] void failUnanswered(const QString& serverText) const;
    int serverSocket() const;
    void setUpServerSession();
    bool tryReconnect(QString* serverText);
    QSqlQuery& prepared(const QString& sql);
    Rows searchOnServer(const QString& sql);

    // Statements with parameters are prepared once per connection; a server
    // round trip per PREPARE would dominate bulk work otherwise.
    QHash<QString, std::shared_ptr<QSqlQuery>> prepared_;
    // Statements with values, past Qt's binding and fetching: one of the two
    // is set, by the backend.
    std::unique_ptr<SqliteDirect> liteDirect_;
    std::unique_ptr<PgDirect> pgDirect_;
    std::unique_ptr<ReadWatchdog> readWatchdog_;

    ConnectionTarget spec_;
    Dialect dialect_;
    QString connectionName_;
    QSqlDatabase db_;
    int depth_ = 0;
    bool beginPending_ = false; // in a transaction whose BEGIN is not yet sent
    bool rollbackOnly_ = false;
    bool readOnly_ = false; // an embedded file this user cannot change
    bool lost_ = false;     // the server connection broke and is not yet made again
};

// RAII transaction: commits only when commit() is called, rolls back when it
// goes out of scope otherwise. Nested ones join the outermost; a nested one
// left uncommitted dooms the whole transaction.
class Transaction {
public:
    explicit Transaction(Db& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Db& db_;
    bool done_ = false;
};

} // namespace velmora
