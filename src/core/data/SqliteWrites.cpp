/*
 * Runs parameterised writes straight on the sqlite3 handle behind a Qt connection, keeping each
 * prepared statement in statements_ by its exact text until clear or destruction. exec takes a
 * statement from prepared, binds the values with bind, and steps it to the end, discarding any
 * rows. It then resets the statement and clears its bindings for the next run.
 */
#include "core/data/SqliteWrites.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include <memory>
#include <sqlite3.h>

namespace velmora {

namespace {

// As many as the connection's other prepared statements keep.
constexpr int kMostStatements = 200;

// What Qt's own binding stores as NULL: no value, and null text or bytes.
bool storesNull(const QVariant& v)
{
    // Besides an invalid or null QVariant, a QString or QByteArray that is null, not merely empty,
    // binds as NULL; an empty but non-null "" stays empty text.
    if (v.isNull())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    default:
        return false;
    }
}

int bind(sqlite3_stmt* statement, int index, const QVariant& v)
{
    if (storesNull(v))
        return sqlite3_bind_null(statement, index);
    // Every whole-number type and Bool binds as a 64-bit integer, with true as 1; Double and Float
    // bind as a double.
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        // Blob and text are both bound with SQLITE_TRANSIENT, so SQLite copies them at once and
        // the local bytes or text may be destroyed on return.
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QString text = v.toString();
        // Text goes in as UTF-16 with its length in bytes, so 5 characters give 10.
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(char16_t)),
                                   SQLITE_TRANSIENT);
    }
    }
}

} // namespace

std::unique_ptr<SqliteWrites> SqliteWrites::on(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    sqlite3* lite = *static_cast<sqlite3* const*>(handle.constData());
    return lite ? std::make_unique<SqliteWrites>(lite) : nullptr;
}

SqliteWrites::~SqliteWrites()
{
    clear();
}

void SqliteWrites::clear()
{
    for (sqlite3_stmt* statement : std::as_const(statements_))
        sqlite3_finalize(statement);
    statements_.clear();
}

sqlite3_stmt* SqliteWrites::prepared(const QString& sql, Outcome& failure)
{
    if (sqlite3_stmt* kept = statements_.value(sql))
        return kept;
    if (statements_.size() >= kMostStatements) {
        sqlite3_finalize(statements_.begin().value());
        statements_.erase(statements_.begin());
    }
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare16_v2(handle_, sql.utf16(), int(sql.size() * sizeof(char16_t)), &statement,
                                          nullptr);
    if (code != SQLITE_OK) {
        // Masking with 0xff keeps the primary code of an extended one, turning
        // SQLITE_CONSTRAINT_UNIQUE (2067) into SQLITE_CONSTRAINT (19).
        failure = {code & 0xff, QString::fromUtf8(sqlite3_errmsg(handle_)), 0};
        sqlite3_finalize(statement);
        return nullptr;
    }
    statements_.insert(sql, statement);
    return statement;
}

SqliteWrites::Outcome SqliteWrites::exec(const QString& sql, const QVariantList& values)
{
    Outcome outcome;
    sqlite3_stmt* statement = prepared(sql, outcome);
    if (!statement)
        return outcome;
    for (int i = 0; i < values.size(); ++i) {
        const int code = bind(statement, i + 1, values[i]);
        // A failed bind clears what was bound so far and returns before any step; the statement
        // stays in statements_ for the next run.
        if (code != SQLITE_OK) {
            outcome = {code & 0xff, QString::fromUtf8(sqlite3_errmsg(handle_)), 0};
            sqlite3_clear_bindings(statement);
            return outcome;
        }
    }
    int code;
    // Stepping runs until SQLITE_DONE or an error, and any rows the statement returns are passed
    // over.
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    // affected comes from sqlite3_changes, the rows of the connection's latest completed write; on
    // failure it is 0.
    if (code == SQLITE_DONE)
        outcome.affected = sqlite3_changes(handle_);
    else
        outcome = {code & 0xff, QString::fromUtf8(sqlite3_errmsg(handle_)), 0};
    // Reset and clear run after success and failure alike, so the kept statement starts its next
    // run unbound and at its beginning.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return outcome;
}

} // namespace velmora
