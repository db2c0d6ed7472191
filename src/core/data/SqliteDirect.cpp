/*
 * Runs SQL straight on the sqlite3 handle behind a Qt connection, keeping each prepared statement
 * in statements_ keyed by its exact text until clear or destruction. Each run goes through
 * prepared, then bindAll, then stepping, while a scope guard from keptForNextRun resets the
 * statement and clears its bindings however the run ends. exec builds Rows whose field shape comes
 * from resultShape on the first row and whose values come from columnValue; each hands the raw
 * statement to a callback instead. copyInto steps a query on this connection inside the bindNext
 * callback of the target's insertEach, so rows pass value by value without leaving SQLite.
 */
#include "core/data/SqliteDirect.h"

#include "core/data/BindMarks.h"

#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>
#include <sqlite3.h>

namespace velmora {

namespace {

// As many as the connection's other prepared statements keep.
constexpr int kMostStatements = 200;

// Text is bound in place: its UTF-8 form is kept in texts until the run ends.
int bind(sqlite3_stmt* statement, int index, const QVariant& v, std::vector<QByteArray>& texts)
{
    if (bindsAsNull(v))
        return sqlite3_bind_null(statement, index);
    // The common types are read in place, not through QVariant's conversions.
    switch (v.metaType().id()) {
    case QMetaType::Int:
        return sqlite3_bind_int64(statement, index, *static_cast<const int*>(v.constData()));
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, *static_cast<const qlonglong*>(v.constData()));
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, index, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, *static_cast<const double*>(v.constData()));
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, v.toDouble());
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(v.constData());
        // SQLITE_TRANSIENT makes SQLite copy the bytes at bind time, so the blob need not outlive
        // this call.
        return sqlite3_bind_blob(statement, index, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
    }
    // Every other type, QString included, is bound as UTF-8 text; a QString is converted directly
    // and anything else goes through toString first.
    default: {
        // The file holds UTF-8: converted here, SQLite need not do it again.
        const QByteArray& text = texts.emplace_back(v.metaType().id() == QMetaType::QString
                                                        ? static_cast<const QString*>(v.constData())->toUtf8()
                                                        : v.toString().toUtf8());
        // SQLITE_STATIC binds without a copy, so the text must stay alive until the statement is
        // reset and its bindings cleared. That is why callers declare texts before the
        // keptForNextRun guard: locals die in reverse order, so the guard runs first.
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_STATIC);
    }
    }
}

// Binds the run's values in order: SQLITE_OK, or SQLite's code for the
// first that fails.
int bindAll(sqlite3_stmt* statement, const QVariantList& values, std::vector<QByteArray>& texts)
{
    // Reserving one slot per value means texts needs a single allocation for the run.
    texts.reserve(size_t(values.size()));
    // SQLite's parameter indexes start at 1, so values[0] goes to ?1. The loop stops at the first
    // failure and leaves later values unbound.
    for (int i = 0; i < values.size(); ++i)
        if (const int code = bind(statement, i + 1, values[i], texts); code != SQLITE_OK)
            return code;
    return SQLITE_OK;
}

// A run that stopped on SQLite's code, with the connection's message.
SqliteDirect::Outcome stopped(sqlite3* handle, int code, int affected = 0)
{
    // Masking with 0xff keeps the primary code of an extended one: SQLITE_CONSTRAINT_UNIQUE (2067)
    // becomes SQLITE_CONSTRAINT (19). The message is the connection's latest, so this has to be
    // called before another call on the handle replaces it.
    return {code & 0xff, QString::fromUtf8(sqlite3_errmsg(handle)), affected};
}

// After a run, whatever ended it: the statement reset for the next, and the
// values bound for this one let go before the texts they point into are.
auto keptForNextRun(sqlite3_stmt* statement)
{
    // The lambda runs when the returned guard is destroyed at the end of the caller's scope,
    // including the early return after a failed bind.
    return qScopeGuard([statement] {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    });
}

// A declared column type as Qt's driver reads it.
QMetaType declaredType(const QString& declared)
{
    // Matching is case-insensitive and exact, except that any type starting with numeric, such as
    // numeric(10,2), reads as Double. varchar, text, date and anything unlisted fall to QString.
    const QString type = declared.toLower();
    if (type == QLatin1String("integer") || type == QLatin1String("int"))
        return QMetaType(QMetaType::Int);
    if (type == QLatin1String("double") || type == QLatin1String("float") || type == QLatin1String("real")
        || type.startsWith(QLatin1String("numeric")))
        return QMetaType(QMetaType::Double);
    if (type == QLatin1String("blob"))
        return QMetaType(QMetaType::QByteArray);
    if (type == QLatin1String("boolean") || type == QLatin1String("bool"))
        return QMetaType(QMetaType::Bool);
    return QMetaType(QMetaType::QString);
}

// An expression's column takes the type of its value in the first row.
QMetaType storedType(int storage)
{
    // SQLITE_NULL and any unlisted code give an invalid QMetaType, so an expression column whose
    // first value is NULL has no type.
    switch (storage) {
    case SQLITE_INTEGER:
        return QMetaType(QMetaType::Int);
    case SQLITE_FLOAT:
        return QMetaType(QMetaType::Double);
    case SQLITE_BLOB:
        return QMetaType(QMetaType::QByteArray);
    case SQLITE_TEXT:
        return QMetaType(QMetaType::QString);
    default:
        return QMetaType();
    }
}

QString text16(const void* text)
{
    // SQLite's column name and type functions return NUL-terminated UTF-16, or null when there is
    // none, which gives a null QString.
    return text ? QString(reinterpret_cast<const QChar*>(text)) : QString();
}

// The fields of the statement's result, named and typed as Qt's driver does,
// read while the first row is current.
QSqlRecord resultShape(sqlite3_stmt* statement)
{
    QSqlRecord shape;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const QString declared = text16(sqlite3_column_decltype16(statement, i));
        // A declared type wins; only columns without one, such as expressions, are typed from this
        // row's value. Double quotes are then stripped from the column and table names, and
        // setSqlType records this row's storage class.
        const QMetaType type = declared.isEmpty() ? storedType(sqlite3_column_type(statement, i))
                                                  : declaredType(declared);
        QSqlField field(text16(sqlite3_column_name16(statement, i)).remove(QLatin1Char('"')), type,
                        text16(sqlite3_column_table_name16(statement, i)).remove(QLatin1Char('"')));
        field.setSqlType(sqlite3_column_type(statement, i));
        shape.append(field);
    }
    return shape;
}

} // namespace

QVariant SqliteDirect::columnValue(sqlite3_stmt* statement, int i)
{
    // Each value follows its storage class in this row, not the column's declared type: an INTEGER
    // column holding 3.5 gives a double.
    switch (sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, i);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, i)),
                          sqlite3_column_bytes(statement, i));
    case SQLITE_NULL:
        // NULL comes back as a null QVariant of type QString, whatever the column holds.
        return QVariant(QMetaType(QMetaType::QString));
    default:
        // Stored as UTF-8: read as it is, not through SQLite's own conversion.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                                 sqlite3_column_bytes(statement, i));
    }
}

std::unique_ptr<SqliteDirect> SqliteDirect::on(const QSqlDatabase& db)
{
    // Qt's SQLite driver exposes its connection as a QVariant whose type is named sqlite3*. Any
    // other driver, no driver, or a null handle yields nullptr here.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    sqlite3* lite = *static_cast<sqlite3* const*>(handle.constData());
    return lite ? std::make_unique<SqliteDirect>(lite) : nullptr;
}

SqliteDirect::~SqliteDirect()
{
    // The handle is borrowed, not owned: only the kept statements are finalized here.
    clear();
}

void SqliteDirect::clear()
{
    for (sqlite3_stmt* statement : std::as_const(statements_))
        sqlite3_finalize(statement);
    statements_.clear();
}

sqlite3_stmt* SqliteDirect::prepared(const QString& sql, Outcome& failure)
{
    // QHash::value returns nullptr for a missing key, so a miss falls through to preparing. A hit
    // reuses the compiled statement for identical text only, so the same query with different
    // spacing is prepared again.
    if (sqlite3_stmt* kept = statements_.value(sql))
        return kept;
    // At 200 kept statements, one is finalized to make room. QHash order is unspecified, so which
    // one goes is arbitrary.
    if (statements_.size() >= kMostStatements) {
        sqlite3_finalize(statements_.begin().value());
        statements_.erase(statements_.begin());
    }
    sqlite3_stmt* statement = nullptr;
    // The length is in bytes, so a 10-character query passes 20.
    const int code = sqlite3_prepare16_v2(handle_, sql.utf16(), int(sql.size() * sizeof(char16_t)), &statement,
                                          nullptr);
    if (code != SQLITE_OK) {
        failure = stopped(handle_, code);
        // On failure SQLite leaves statement null, and finalizing a null pointer does nothing.
        sqlite3_finalize(statement);
        return nullptr;
    }
    statements_.insert(sql, statement);
    return statement;
}

SqliteDirect::Outcome SqliteDirect::copyInto(SqliteDirect& target, const QString& querySql,
                                             const QVariantList& values, const QString& insertSql, int every,
                                             const std::function<void(int)>& copied)
{
    Outcome outcome;
    sqlite3_stmt* query = prepared(querySql, outcome);
    if (!query)
        return outcome;
    std::vector<QByteArray> texts;
    // The guard is declared after texts, so the query is reset and unbound before the UTF-8 copies
    // it points into are freed.
    const auto done = keptForNextRun(query);
    if (const int code = bindAll(query, values, texts); code != SQLITE_OK)
        return stopped(handle_, code);
    std::optional<Outcome> readFailure;
    // Each call of the lambda steps the query once and binds the row's columns to the insert's
    // parameters 1..n with sqlite3_bind_value, which copies each value with its storage class.
    // insertSql therefore needs one marker per selected column. SQLITE_ROW tells insertEach to
    // write the row, and SQLITE_DONE ends the copy.
    outcome = target.insertEach(
        insertSql,
        [&](sqlite3_stmt* insert) {
            const int code = sqlite3_step(query);
            if (code == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(query); ++c)
                    sqlite3_bind_value(insert, c + 1, sqlite3_column_value(query, c));
            else if (code != SQLITE_DONE)
                readFailure = stopped(handle_, code);
            return code;
        },
        every, copied);
    // When reading failed, the read message wins and affected is 0, not the number of rows already
    // written.
    return readFailure ? *readFailure : outcome;
}

SqliteDirect::Outcome SqliteDirect::insertEach(const QString& insertSql,
                                               const std::function<int(sqlite3_stmt*)>& bindNext, int every,
                                               const std::function<void(int)>& copied)
{
    Outcome outcome;
    sqlite3_stmt* insert = prepared(insertSql, outcome);
    if (!insert)
        return outcome;
    int code;
    // Each turn, bindNext binds a row, step writes it, and reset readies the statement. Any code
    // other than SQLITE_ROW from bindNext, or other than SQLITE_DONE from step, ends the loop with
    // that code left in code.
    while ((code = bindNext(insert)) == SQLITE_ROW) {
        code = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (code != SQLITE_DONE)
            break;
        // An every of 0 or less counts as 1. With every set to 500, copied runs at 500, 1000 and
        // so on, but not for the rows past the last multiple. An empty copied is skipped.
        if (++outcome.affected % std::max(1, every) == 0 && copied)
            copied(outcome.affected);
    }
    // A bindNext that returns SQLITE_DONE ends the run cleanly; any other stop keeps the count of
    // rows written before it.
    if (code != SQLITE_DONE)
        outcome = stopped(handle_, code, outcome.affected);
    // No value bound in place outlives the rows it came from.
    sqlite3_clear_bindings(insert);
    return outcome;
}

SqliteDirect::Outcome SqliteDirect::exec(const QString& sql, const QVariantList& values, Rows* rows,
                                         bool allRows)
{
    std::shared_ptr<const ResultFields> fields;
    return each(sql, values, [&](sqlite3_stmt* statement) {
        // Rows are appended, never cleared. With allRows false, a row is added only while rows is
        // still empty, yet the statement is still stepped to its end.
        if (!rows || (!allRows && !rows->empty()))
            return;
        // The shape is read once, from the first row, and shared by every Row of the run, so later
        // rows keep the first row's types for expression columns.
        if (!fields)
            fields = std::make_shared<const ResultFields>(resultShape(statement));
        QVariantList rowValues;
        rowValues.reserve(fields->count());
        for (int i = 0; i < fields->count(); ++i)
            rowValues << columnValue(statement, i);
        rows->emplace_back(fields, std::move(rowValues));
    });
}

SqliteDirect::Outcome SqliteDirect::each(const QString& sql, const QVariantList& values,
                                         const std::function<void(sqlite3_stmt*)>& row)
{
    Outcome outcome;
    sqlite3_stmt* statement = prepared(sql, outcome);
    if (!statement)
        return outcome;
    std::vector<QByteArray> texts;
    const auto done = keptForNextRun(statement);
    if (const int code = bindAll(statement, values, texts); code != SQLITE_OK)
        return stopped(handle_, code);
    int code;
    // row sees the statement positioned on each row in turn and must read its columns during the
    // call, since the next step moves on.
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        row(statement);
    // sqlite3_changes counts the rows changed by the connection's most recently completed INSERT,
    // UPDATE or DELETE; after a query it is whatever that earlier write left.
    if (code == SQLITE_DONE)
        outcome.affected = sqlite3_changes(handle_);
    else
        outcome = stopped(handle_, code);
    return outcome;
}

} // namespace velmora
